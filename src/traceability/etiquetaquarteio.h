#pragma once

#include "plugin/database.h"
#include "traceability/validacaoetiqueta.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// The checks of a quartering label read at the station, up to the carcass it names: its form,
// the inspection service, whether the quarter was read or weighed already, the slaughter record
// and its day. The destination markets' requirements come after these (exigenciasdestino.h).
// No widget: the station passes what it holds and shows the refusal.
namespace rastreio {

struct EntradaQuarteio
{
    QString leitura;                     // the read as it arrived, trimmed
    QString etiquetaCampo;               // the label field's text
    int formaEntrada = 0;                // 0 scale, 1 manual, 2 reader, 3 reader and scale
    bool imprimeEtiquetaQuarteio = true; // quartering labels are printed (ProcessoEtiqueta)
    QString codigoProduto;               // the product field
    std::optional<LoteEtiqueta> lote;    // the lot the dispatch found for the read
    // The order, its inspection service and the order list's slaughter date.
    EntradaEtiqueta etiqueta;
    // Whether the label is already in the hook rack's list of labels read.
    std::function<bool(const QString &codBarra)> jaLidaNaGancheira;
};

struct ResultadoQuarteio
{
    std::optional<Recusa> recusa;
    bool ocultarMensagem = false; // the reading message panel is hidden with the refusal
    QString codBarra;             // the read with its side as a digit
    int tipoPeca = 0;
    double idRegistroAbate = 0;
    double banda = 0;
    double idCarcacaPesagem = 0;
    double idEnderecoAlmoxarifado = 0;
    double minimoMesesCronologia = 0;
    double maximoMesesCronologia = 0;
    QDate dataAbate;
    QVariant idEspecie, idTipificacao, idQualidade;
    QString tipoRecepcao;
    // Quartering labels not printed: the box of the quarter, read as a box label instead.
    QString caixaDoQuarteio;
    bool aceita() const { return !recusa.has_value(); }
};

// Steps up to the carcass's slaughter day; an accepted label still has to pass the destination
// requirements.
ResultadoQuarteio validarEtiquetaQuarteio(Database &db, const EntradaQuarteio &e);

} // namespace rastreio
