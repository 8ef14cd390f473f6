#pragma once

#include "plugin/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Reversal of deboning weighings without any widget: the station fills the reversal record,
// from the last weighing (F10) or from a chosen label, and `estornarEtiquetas` takes back what
// the weighing wrote in one database call.
namespace rastreabilidade {

struct TTipoEstorno
{
    enum { ETIQUETA, ULTIMA_PESAGEM } Estono = ETIQUETA;
};

// The station's reversal record.
struct TEtiqueta
{
    TTipoEstorno tipoEstorno;
    QString CodigoBarras; // the weighing's traceability label
    int flagProdutoComposto = 0;
    double idLoteEntrada = 0;
    QString especieMovimento;
    QString numeroCaixa;
    QString tipoMovimento;
    double peso = 0;
    double idParametroLote = 0;
    double quantidade = 0;
    double idLinhaProducao = 0;
    double codigoAlmoxarifado = 0;
    double sequencialProduto = 0;
    int flagDesossa = 0;
    double idQuarteio = 0;
    double idPesagemDesossa = 0;
    QString codigoProduto;
    QString descricaoProduto;
    QString numeroLote;
    QDate dataProducao;
    double pesoBruto = 0;
    double taraTotal = 0;
    bool ConfimadoEstorno = false;
};

// Empties the record: a later dialog closed without a choice then reverses nothing.
void LimparEtiqueta(TEtiqueta &etiqueta);

// Fills the record for the order's last weighing at the production location (0: the station
// uses none). False when the order has no weighing: the record stays empty.
bool preencherUltimaPesagem(TEtiqueta &etiqueta, double idOrdemProducao, double idLocalProducao,
                            Database &db = dataBase());

// Reverses the weighing of the record when `ConfimadoEstorno` is set, inside one transaction
// (the caller's, when one is active); a database error changes nothing and is thrown as
// DbError. The record is cleared at the end. True when a reversal ran.
bool estornarEtiquetas(TEtiqueta &etiqueta, Database &db = dataBase());

// How a label is looked up in the order's weighings: by the weighing's traceability label
// (quartering labels) or by the stock lot's box number.
enum class TipoEtiquetaEstorno { Quarteio, Caixa };

// The order's weighing of a label whose lot is neither shipped nor reserved, as a reversal
// record that is not confirmed yet. Nothing when the order has no such weighing.
std::optional<TEtiqueta> localizarEtiqueta(TipoEtiquetaEstorno tipo, const QString &etiqueta, double idOrdemProducao,
                                           Database &db = dataBase());

// A hook rack's boxes that are neither shipped nor reserved, summed up for the dialog.
struct GancheiraEstorno
{
    double idGancheira = 0;
    QString codigoProduto;
    QString descricao;
    QDateTime dataCriacao;
    double quantidade = 0;
    double pesoBruto = 0;
    double taraTotal = 0;
    double pesoLiquido = 0;
    QString usuarioCriacao;
};
// `id` is the rack's number as read (positions 2-16 of its label); anything else finds nothing.
std::optional<GancheiraEstorno> localizarGancheira(const QString &id, Database &db = dataBase());

// The box numbers of a hook rack, in the order the rack's walk weighs them.
QStringList caixasDaGancheira(double idGancheira, Database &db = dataBase());

// What one read in the reversal dialog gives.
struct LeituraEstorno
{
    enum Tipo {
        Ignorada,  // no layout for its length, or a box number of the wrong length
        Recusada,  // `recusa` tells why
        Etiqueta,  // `etiqueta` is the weighing to reverse
        Gancheira, // `gancheira` is the rack whose boxes are reversed
    } tipo = Ignorada;
    enum Recusa {
        Nenhuma,
        CodigoInvalido, // no box number could be cut from the read
        NaGancheira,    // the box hangs on hook rack `idGancheira`: the rack's label reverses it
        NaoEncontrada,  // no weighing of the order for it
    } recusa = Nenhuma;
    double idGancheira = 0;
    TEtiqueta etiqueta;
    GancheiraEstorno gancheira;
};
LeituraEstorno lerEtiquetaEstorno(const QString &leitura, double idOrdemProducao, int codigoEmpresa,
                                  Database &db = dataBase());

// Reverses the weighings of every box of a hook rack in the order, all in one transaction:
// a box without a weighing reverses nothing and is returned.
std::optional<QString> estornarGancheira(double idGancheira, double idOrdemProducao, Database &db = dataBase());

} // namespace rastreabilidade
