#pragma once

#include "plugin/database.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// Raw material that comes back from the deboning room: the box it was weighed in is read, the
// returned weight becomes a new stock lot with a new box number, and the return is recorded
// against the box read. A return is undone by deleting both rows again, unless its lot has
// already left stock.
namespace retorno {

// A typed box label shorter than 16 characters, whose length is not the box number's length
// of the barcode parameters (`qtdDigitosParametro`, 0 when there is none), is padded to 16:
// "R" and zeros before the digits, or, for a label beginning with "R" or "A", zeros after that
// letter. "PA" and labels read by the reader stay as they are.
QString completarEtiqueta(const QString &texto, int qtdDigitosParametro);
// The same, with the barcode parameters of the label's length read from the database.
QString etiquetaDigitada(Database &db, const QString &texto, bool manual);

// The box read: its stock lot, the deboning weighing it entered with and the order's table.
struct EtiquetaLida
{
    double idLoteEntrada = 0;
    double sequencialProduto = 0;
    QDate dataValidade;
    QDate dataProducao;
    QVariant tipoEmbalagem;
    QVariant origem;
    QVariant idIdioma;
    QVariant codigoSif;
    QVariant dataImpressa;
    QVariant idItemRecepcaoProduto;
    QString descricao;
    QString codigoProduto;
    QVariant idLayoutExp;
    QString descricaoLinha;
    QDate dataProgramacao;
    double pesoDesossa = 0; // what the box weighed when it entered deboning
    double idTabelaPcpProducao = 0;
    QVariant idIdiomaPcp;
};

// The newest lot of box `numeroCaixa` weighed into order `idOrdemProducao`.
std::optional<EtiquetaLida> localizarEtiqueta(Database &db, const QString &numeroCaixa, double idOrdemProducao);
// The production table is started and not finished in production control.
bool ordemAtivaNoControle(Database &db, double idTabelaPcp);
// What has been returned already against the lot read.
double pesoRetornado(Database &db, double idLoteEntradaLido);
// A typed product code as the number it is stored as; none when it is not a number.
std::optional<double> codigoNumerico(const QString &codigoProduto);
// The product code typed and its description, when the product was weighed in an order of the
// production table; the first such order comes with it.
struct ProdutoRetorno
{
    QString descricao;
    double idOrdemProducao = 0;
};
std::optional<ProdutoRetorno> localizarProduto(Database &db, double idTabelaPcp, const QString &codigoProduto);
// The product prints its production label (IMPRIMIR_ETIQUETA_PRODUCAO = 1).
bool imprimeEtiquetaProduto(Database &db, const QString &codigoProduto);

// Searches of the return screen. Their values are kept in the session's key table
// (vordo.clausula_in) under these keys, never written into the statement.
enum ChavePesquisa : int {
    ChaveTabelaRetorno = 71, // the order list's production table
    ChaveOrdemRetorno = 72,  // the current order
    ChaveProdutoRetorno = 73 // the typed product code, as a number
};
QString sqlPesquisaProdutos();
QString sqlPesquisaCaixas();

// The checks of a confirmation, in order; the first that fails stops it.
enum class Recusa { Nenhuma, TaraNegativa, SemEtiqueta, SemProduto, PesoZerado, PesoAcimaDaEtiqueta };
struct Conferencia
{
    double tara = 0;
    QString etiqueta;
    QString produto;
    double liquido = 0;
    double pesoEtiqueta = 0;
    double jaRetornado = 0;
};
Recusa conferir(const Conferencia &c);
// The refusals that also mark the label as wrong (every one but a zero weight).
inline bool marcaCodigoBarras(Recusa r)
{
    return r != Recusa::Nenhuma && r != Recusa::PesoZerado;
}

// Steady-weight rule of the return scale: after a confirmation the scale must fall back to
// zero (or to the minimum) with a steady reading before the next weight may be confirmed.
enum class AcaoPeso {
    Mostrar,   // show the weight, leave the confirmation as it is
    Aguardar,  // idle: nothing to confirm
    Liberar,   // a new steady weight: the confirmation is enabled
    Confirmar, // the same, and automatic weighing confirms it at once
};
AcaoPeso lerPeso(double bruto, bool estavel, double pesoMinimo, bool automatica, bool &novaPesagem);

// The line and terminal a return is booked on.
struct DestinoRetorno
{
    QVariant codigoEmpresa;
    QString codigoFabrica;
    QVariant tipoMovimento;    // the line's TP_MOV_ENTRADA_RETORNO_DES
    QVariant especieMovimento; // its ESPECIE_RELACIONADA
    QVariant codigoAlmoxarifado;
    QVariant idEnderecoAlmoxarifado;
    QString nomeTerminal;
};

struct NovoRetorno
{
    double idOrdemProducao = 0;
    EtiquetaLida etiqueta;
    double liquido = 0;
    int pecas = 1;
    double tara = 0;
    DestinoRetorno destino;
};

struct RetornoGravado
{
    double idEntradaDesossaRetorno = 0;
    double idLoteEntrada = 0;
    QString numeroCaixa;
};

// Writes the new lot and the return record in one transaction (joins one that is open).
// A box number that cannot be made stops the return before anything is written.
RetornoGravado gravarRetorno(Database &db, const NovoRetorno &r);

// A return of an order as its reversal shows it, newest first.
struct RetornoRegistrado
{
    double idEntradaDesossaRetorno = 0;
    double idOrdemProducao = 0;
    double pesoRetorno = 0;
    double qtdePecasRetorno = 0;
    double idLoteEntradaRetorno = 0;
    QString descricaoProduto;
    QString numeroCaixa;
    double peso = 0;
    QDate dataProducao;
    QDate dataValidade;
    double quantidade = 0;
    int expedido = 0;
    int cancelado = 0;
};
QList<RetornoRegistrado> retornosDaOrdem(Database &db, double idOrdemProducao);

enum class RecusaEstorno {
    Nenhuma,
    Expedido,    // the new lot has been taken out of stock
    Cancelado,   // the new lot was cancelled or consumed
    Inexistente, // reversed meanwhile by another station
};
// Deletes the return and the lot it created, in one transaction. The lot is locked first and
// judged as it is then, so a lot shipped meanwhile by another station is never deleted.
RecusaEstorno estornarRetorno(Database &db, const QVariant &codigoEmpresa, const RetornoRegistrado &r);

} // namespace retorno
