#pragma once

#include <QString>

// What an order has produced and what is left, and the order's weighings.
namespace totais {

// One row: per table (OP), per product (PRODUTO) and per production day (DIA), the registered
// and remaining pieces and weights. Parameters :ID_TABELA_PCP, :CODIGO_PRODUTO,
// :CODIGO_PRODUTO_PRINCIPAL (0 = any product), :TIPO_LINHA, :DATA_PRODUCAO and :PESO_BRUTO
// (the average weight of a piece, null taken as 1).
extern const char *const kSqlTotal;
// The order's weighings, newest first; :ID_LOCAL_PRODUCAO 0 means every location. One page: at
// most kPaginaPrincipal weighings numbered below :NUMERO_ANTES (an order's numbers are unique),
// so the list costs the same on an order's ten-thousandth weighing as on its first.
#define VORDO_PAGINA_PRINCIPAL 200
extern const char *const kSqlPrincipal;
constexpr int kPaginaPrincipal = VORDO_PAGINA_PRINCIPAL;
// The weighings numbered above :CHAVE_ATE (at most a page and one more), with the count and the
// sum of ids of those now numbered from :CHAVE_DE to :CHAVE_ATE: what a list holding that range
// needs to come up to date without reading it again (what the list shows of a weighing is
// written once and deleted by a reversal, never changed).
extern const char *const kSqlPrincipalNovas;
constexpr int kNumeroAntesDoPrimeiro = 2147483647;
// The average weight of a piece of the order (:ID_ORDEM_PRODUCAO); 1 when unknown.
extern const char *const kSqlPesoMedioOP;
// The number the order's next weighing gets.
extern const char *const kSqlNumeroCarcaca;

// Through the module's session: the average weight of a piece of the order (1 when unknown),
// the number its next weighing gets, and the order marked as having pieces pending.
double pesoMedioOP(double idOrdemProducao);
double proximoNumero(double idOrdemProducao);
void marcarPendente(double idOrdemProducao);

// Display pictures of the totals and the weighings list. A value without a picture (NaN, an
// infinity, |x| ≥ 9.2e18) is shown as the empty text.
QString formatarQuantidade(double valor);  // "0000"
QString formatarPesoTotal(double valor);   // "##,###,##0.00"
QString formatarPesoPesagem(double valor); // "##,###,##0.000"

} // namespace totais
