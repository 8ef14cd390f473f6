// Reversal of weighings from the station: the keys fill the reversal record and hand it to the
// reversal routines of the traceability subsystem.
#include "framework/caixas.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"

#include <QLineEdit>
#include <QToolButton>

void TF_PesagemDesossaDetalhe::SpeedButton11Click()
{
    // The open weighing is closed first, also when the operator then answers No.
    b_Liga->setChecked(false);
    definirLegendaF1(false);
    SpeedButton10->setStyleSheet(QStringLiteral("QToolButton { font-size: 10pt; font-weight: bold; color: green; }"
                                                "QToolButton:disabled { color: gray; }"));
    SpeedButton10->click();
    if (!caixaConfirmacao(this, tr("Deseja estornar a ultima pesagem?")))
        return;
    const TF_PesagemDesossa &lista = *F_PesagemDesossa;
    const double local = lista.UsandoLocalProducao ? double(lista.LocalProducao) : 0.0;
    rastreabilidade::preencherUltimaPesagem(Etiqueta, idOrdemSelecionada(), local);
    estornarEtiquetas(Etiqueta);
    AtualizaNumeroCarcaca();
    Edit1->setText(QString::number(numero_carcaca, 'f', 0));
}

void TF_PesagemDesossaDetalhe::estornarEtiquetas(rastreabilidade::TEtiqueta &etiqueta)
{
    if (rastreabilidade::estornarEtiquetas(etiqueta))
        AtualizaGrids();
}
