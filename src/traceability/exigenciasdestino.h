#pragma once

#include "plugin/database.h"
#include "traceability/validacaoetiqueta.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// What the destination markets of an order require of the carcass a label comes from, checked
// one requirement at a time in a fixed order: the first one the carcass fails refuses it with
// the text the operator sees. No widget: the station, the pallet feeding and the record writer
// pass what they hold and show the refusal.
namespace rastreio {

// What the order's slaughter destinations require, aggregated into one row (Q_VerificaDestino).
struct ExigenciasDestino
{
    int dataAbate = 0; // the carcass must come from the order's slaughter date
    int ph = 0;
    int tempoMaturacao = 0;
    int classificadoAbate = 0;
    int imprimeEtiqueta = 0;
    double qtdeTempoMaturacao = 0; // hours
    int modeloRastreabilidade = 0; // 3 full, 2 basic, 1 none
    int exigenciaCronologia = 0;
    double mesMinimoCronologia = 0;
    double mesMaximoCronologia = 99;
    double minimoPhMaturado = 0;
    double maximoPhMaturado = 99;
    double minimoPh = 0;
    double maximoPh = 99;
    int ordemExportacao = 0; // the destinations come from sales orders
};
ExigenciasDestino lerExigenciasDestino(Database &db, double idOrdemProducao);

// The slaughter record of a carcass (Q_RegistroAbate): the columns the checks and the
// destination label use.
struct RegistroAbate
{
    double idRegistroAbate = 0;
    double idLoteAbate = 0;
    double idCarcacaPesagem = 0;
    QDate dataAbate;
    int sequenciaAbate = 0;
    QString loteEtiqueta; // the slaughter sequence as "0000"
    QString dia;          // the slaughter day's number, or the ear tag without one
    double idadeMinima = 0;
    double idadeMaxima = 0;
    QString numeroLote;
    QString sequenciaLote;
    double idDestinoProcedencia = 0; // the origin the origin rules judge
    QString classificacaoChileA;
    QString classificacaoChileB;
    QVariant idEspecie, idTipificacao, idQualidade;
    double idEnderecoAlmoxarifado = 0;
};

// The statement of Q_RegistroAbate: the record of :ID_CARCACA_PESAGEM, or the one the quarter of
// the stock lot :ID_LOTE_ENTRADA names; :BANDA is the side letter ("A" or "B", null as "A").
extern const char *const kSqlRegistroAbate;
std::optional<RegistroAbate> lerRegistroAbate(Database &db, double idCarcacaPesagem, double idLoteEntrada,
                                              const QString &ladoLetra);

// The side of a label as a letter: "1" is "A", "2" is "B"; any other text is kept.
QString letraDoLado(const QString &lado);

// What the check works on: the order, the label's lot and the carcass the label named.
struct EntradaExigencias
{
    double idOrdemProducao = 0; // the selected order
    int codigoEmpresa = 0;      // the line's company
    QString operacaoOrdem;      // the order list's OPERACAO ("R": reprocessing)
    QString formaMovimentacao;  // of the product ("S": moved by production)
    QDate dataAbateOrdem;       // the order list's slaughter date
    bool habilitadoUE = false;
    bool reabrirLote = false; // read the lot again by its box number before checking
    std::optional<LoteEtiqueta> lote;
    QString lado; // "1"/"A", "2"/"B", or anything else
    double idRegistroAbate = 0;
    double idCarcacaPesagem = 0;
    double minimoMesesCronologia = 0;
    double maximoMesesCronologia = 0;
};

struct ResultadoExigencias
{
    std::optional<Recusa> recusa;
    // What the check found, for the weighing record.
    double idRegistroAbate = 0;
    double idCarcacaPesagem = 0;
    QString motivos; // v_mensagens_motivos: the declassification reasons, " , " between them
    std::optional<RegistroAbate> registro;
    bool aceita() const { return !recusa.has_value(); }
};

// The check of the label just read (verificarExigenciasDestino).
ResultadoExigencias verificarExigenciasDestino(Database &db, const EntradaExigencias &e);

// The same check for explicit values (verificarExigenciasDestinoEtiqueta): the lot is read by
// the box number, cut from a box label first when it is not a quartering code; the given record
// and carcass are used, and looked up when either is 0.
ResultadoExigencias verificarExigenciasDestinoEtiqueta(Database &db, EntradaExigencias e, const QString &numeroCaixa,
                                                       double idRegistroAbate, const QString &lado,
                                                       double idCarcacaPesagem);

// The destinations of the order for which the slaughter lot is declassified (their
// abbreviations); empty when none.
QString verificarDesclassificacaoLote(Database &db, double idLoteAbate, double idOrdemProducao);

} // namespace rastreio
