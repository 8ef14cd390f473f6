#pragma once

#include <QString>
#include <QVariant>

class Database;

// Statements and rules of the production-order list that need no widget.
namespace ordemproducao {

extern const char *const kSqlLinha;
extern const char *const kSqlLinhaPadrao;
extern const char *const kSqlParametros;
extern const char *const kSqlProcesso;
extern const char *const kSqlParametroBalanca;
extern const char *const kSqlPesagemDesossa;
extern const char *const kSqlSituacaoTabela;
extern const char *const kSqlGravaLogEncerramento;
extern const char *const kSqlEncerramento;

// True when the company produces per production location.
bool usaProducaoPorLocal(double codigoEmpresa);
// The user's production location; -1 when none is registered, 0 when it is left empty.
int buscaLocalProducaoUsuario(double codigoEmpresa);

// Situation of a production table as the list derives it, read again from the database.
QString situacaoTabelaPcp(double idTabelaPcp);

// The situation filter of 'I' lines: a ticked box passes its text, another passes "X".
struct FiltroSituacao
{
    bool programada = false;
    bool ativa = true;
    bool desativada = true;
};
QString valorFiltro(bool marcado, const QString &texto);

// The meaning of a row's colour in the list.
enum class CorLinha { Padrao, Cinza, Preto, Verde };
CorLinha corDaLinha(const QVariant &utilizaRendimento, const QString &situacao, const QString &situacaoTabela);

// Closing an order by hand: writes the log row and sets the order to 'A'. Returns false (and
// writes nothing) when the order is already closed.
bool encerrarOrdemManual(double idOrdemProducao, const QString &situacaoAnterior);
QString descricaoEncerramento(const QString &situacaoAnterior);

// Deactivates the production entry of a production table.
void desativaEntradaProducao(double idTabelaPcp);

} // namespace ordemproducao
