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
// Opens the production-order list; `modal` runs it modally after the clock check.
void Ex_F_PesagemDesossa(bool modal);
void LibExit();

// The workstation's clock may differ from the server's by at most 3 hours, both bounds inclusive.
bool relogioAceito(const QDateTime &servidor, const QDateTime &local);

} // namespace modulo
