#pragma once

#include "plugin/database.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the station reads and writes for pallets and loads grouped by lot: the boxes of a
// pallet still to be weighed, whether it is a tendal pallet, the open stock of a grouped load,
// dismantling, recording a whole pallet, and the re-split of a grouped load's stock. No widget.
namespace rastreio {

// One box of a pallet (the station's Q_Pallet).
struct CaixaPallet
{
    QString numeroCaixa;
    double idPallet = 0;
    double idLoteEntrada = 0;
    int bloqueado = 0; // the highest of the whole pallet
    QString codigoProduto;
    bool materiaPrimaDaFamilia = true; // EXISTE_PRODUTO_RENDIMENTO
    double pesoTotal = 0;              // the whole pallet
    double peso = 0;
    double idRegistroAbate = 0;
    double idCarcacaPesagem = 0;
    double banda = 0;
};

// A printed hook rack: whether it was dismantled (when, by whom) and the boxes hanging on it, in
// the order they were hung.
struct GancheiraImpressa
{
    QDateTime desmontagem; // null while the rack is whole
    QString usuarioDesmontagem;
    QStringList caixas;
};
// Nothing when no rack has that identifier.
std::optional<GancheiraImpressa> lerGancheira(Database &db, qlonglong idGancheira);

// The pallet number of a pallet label: positions 2 to the end of the trimmed read; 0 when it
// is not a number.
qint64 numeroPallet(const QString &leitura);

// The boxes of pallet `idPallet` not weighed yet, by product code; `idFamilia` is the family
// whose raw materials the order takes.
QList<CaixaPallet> lerPallet(Database &db, qint64 idPallet, double idFamilia);

// How many of those boxes are of products of a tendal line (origin 'T'): all of them for a
// tendal pallet.
int caixasTendal(Database &db, qint64 idPallet);

// A grouped-by-lot label: "OP" (production table) or "RP" (reception), the key and the product.
struct EtiquetaAgrupada
{
    QString tipo;
    qint64 chave = 0;
    qint64 codigoProduto = 0;
};
EtiquetaAgrupada decomporAgrupada(const QString &leitura);

// One box of a grouped load (the station's Q_PalletAgrupadoPorLote).
struct CaixaCarga
{
    QString numeroCaixa;
    double idPallet = 0; // the pallet, or the reception of an "RP" load
    double idLoteEntrada = 0;
    QString codigoProduto;
    double peso = 0;
    double pesoTotalPallet = 0;
    double pesoTotal = 0;
};

// The open stock of a grouped load, oldest first; with `maisProximoDe` the box closest in weight
// comes first (bone-in classifications take one whole box). `idRastreioOrigem` 0: any origin.
QList<CaixaCarga> lerCargaAgrupada(Database &db, const EtiquetaAgrupada &etiqueta, double idRastreioOrigem,
                                   std::optional<double> maisProximoDe = std::nullopt);

// Dismantles a pallet in the ERP.
void desmontarPallet(Database &db, double idPallet);

// Locks the pallet and its boxes still to be weighed until the transaction ends; how many
// there are.
int bloquearPallet(Database &db, double idPallet);

// What the ERP's pallet routine records a pallet with.
struct RegistrosPallet
{
    double idPallet = 0;
    double idTabelaPcp = 0;
    QVariant idTipificacaoGado, idEspecieGado, idQualidadeCarcaca, idEndereco;
    QString nomeTerminal;
    double tara = 0;
};
// Records every box of the pallet into the production table; the number of boxes recorded.
int incluirRegistrosPallet(Database &db, const RegistrosPallet &r);

// Re-splits the stock lots `lotes` of a grouped load of kind `tipo` into one lot (or reception
// item) numbered `idNovo` of exactly `novoPeso` kilograms and one with the rest.
void refazerLotes(Database &db, const QString &tipo, const QList<double> &lotes, double idNovo, double novoPeso);

// The stock lot the re-split made (the station's Q_NovaLoteEntrada).
struct NovoLote
{
    double idLoteEntrada = 0;
    QString numeroCaixa;
};
std::optional<NovoLote> novoLoteEntrada(Database &db, const QString &tipo, double idNovo);

} // namespace rastreio
