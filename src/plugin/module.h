#pragma once

#include <QDateTime>
#include <QPointer>
#include <QSqlDatabase>

class TDataModule_Library;
class TF_Erro;
class TF_PesagemDesossa;

// Module-wide single instances, alive from load to LibExit.
extern TF_Erro *F_Erro;
extern TDataModule_Library *DataModule_Library;
// The production-order list while it is open; the station reads its state through it.
extern QPointer<TF_PesagemDesossa> F_PesagemDesossa;

namespace modulo {

// Load-time set-up: the module-wide objects and the short date format.
void carregar(const QString &hostFolder = {});
// Adopts the host's open connection and rebuilds the session parameters from its rows.
void DBSync(const QSqlDatabase &host);
// Opens the production-order list; `modal` runs it modally after the clock check. A database
// whose schema is older than the module needs is refused first.
void Ex_F_PesagemDesossa(bool modal);
void LibExit();

// The workstation's clock may differ from the server's by at most 3 hours, both bounds inclusive.
bool relogioAceito(const QDateTime &servidor, const QDateTime &local);

// The operator's refusal when the database's schema (`doBanco`) is older than the `necessaria`
// one: both versions, the module's version and the upgrade command, in the operator's language.
// Empty when the schema is new enough.
QString recusaEsquemaAntigo(int doBanco, int necessaria, const QString &banco);

} // namespace modulo
