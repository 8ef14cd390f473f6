#pragma once

#include "plugin/database.h"
#include "traceability/validacaoetiqueta.h"

#include <QDate>
#include <QString>

#include <optional>

// The smaller checks that tie the raw material to its production order: the carcass's origin
// (where the line controls it), the slaughter date of the label against the order's, the order
// chosen from the label's slaughter lot, and the reception the order's raw material came with.
// No widget: each returns what the station shows.
namespace rastreio {

// Whether the production line controls the origin of its raw material.
bool validaProcedenciaLinha(Database &db, double idLinhaProducao);
// The abbreviation of a destination (an origin is a destination row), trimmed.
QString siglaDestino(Database &db, double idDestinoAbate);
// The origins the order accepts, as comma text; a text saying there are none when it has none.
QString procedenciasPermitidas(Database &db, double idOrdemProducao);
// Refuses an origin the order does not accept (the refusal is an error box).
std::optional<Recusa> procedenciaPermitida(Database &db, double idOrdemProducao, double idDestinoProcedencia);

// The slaughter date of a record; invalid when there is no such record.
QDate dataAbateRegistro(Database &db, double idRegistroAbate);
// True when no quarter with a slaughter record exists for the box.
bool etiquetaSemQuarteioRegistro(Database &db, const QString &numeroCaixa);

// The order list's row and the station when a label's slaughter lot is looked at.
struct EntradaLoteAbate
{
    double sequencialProduto = 0;
    double idRegistroAbate = 0;
    double loteAbateEtiqueta = 0; // the order list's LOTE_ABATE_ETIQUETA: 0 turns the check off
    QDate dataAbateOrdem;         // the order list's slaughter date
    QDate dataProducao;           // the order list's production date
    double idOrdemSelecionada = 0;
    double idTabelaPcpSelecionada = 0;
    int dataAbateMercadoDestino = 0;
    int codigoEmpresa = 0;
    QString nomeTerminal;
    int versaoControleEstoque = 1;
    bool erroUSB = false; // a refusal of this read was told already
};

struct ResultadoLoteAbate
{
    bool aplicada = false;        // the check applied to this order and label
    double idOrdemEncontrada = 0; // the day's order of the label's slaughter lot and product
    std::optional<Recusa> recusa;
};

// The slaughter date of the label must be the order's; the order of the day that was given the
// label's slaughter lot is then the one to weigh for.
ResultadoLoteAbate verificarLoteAbateEtiqueta(Database &db, const EntradaLoteAbate &e);

// The slaughter date of a box read in the reader modes, compared again at the confirmation:
// nothing when the weighing may go on.
std::optional<Recusa> verificarDataAbateEtiqueta(Database &db, const QDate &dataAbateOrdem,
                                                 const std::optional<LoteEtiqueta> &lote, double idOrdemProducao,
                                                 int dataAbateMercadoDestino);

// The product must have come with one of the receptions the order's raw material is tied to.
// The order list's row (`idOrdemLista`, `idTabelaLista`) is the one the refusal names.
std::optional<Recusa> verificarProdutoRecepcao(Database &db, const QString &codigoProduto, double idOrdemProducao,
                                               double idTabelaPcp, double idOrdemLista, double idTabelaLista);

} // namespace rastreio
