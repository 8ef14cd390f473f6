// Reversal of weighings from the station: the keys fill the reversal record and hand it to the
// reversal routines of the traceability subsystem.
#include "devices/conexaobalanca.h"
#include "framework/caixas.h"
#include "framework/mensagem.h"
#include "plugin/database.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "traceability/pesagemdesossadetalheestorno.h"
#include "traceability/validacaoetiqueta.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>

namespace {

// A reversed product that quartering generates by itself puts the station back on that product,
// with its exit handling, as reading its label does.
void assumirProdutoQuarteio(TF_PesagemDesossaDetalhe &estacao, const QString &codigoProduto)
{
    if (codigoProduto.trimmed().isEmpty())
        return;
    const rastreio::ProdutoQuarteio p = rastreio::verificaQuarteioAutomatico(dataBase(), codigoProduto.trimmed());
    if (p.quarteioAutomatico != 1)
        return;
    estacao.Edit3->setText(p.codigoProduto);
    estacao.Edit3Exit();
}

} // namespace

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
    // A box of a hook rack takes the whole rack back with it, once the operator agrees. The box
    // is the weighed lot's (a weighing by hand carries no label of its own).
    const QString caixa = Etiqueta.numeroCaixa.isEmpty() ? Etiqueta.CodigoBarras : Etiqueta.numeroCaixa;
    if (const double gancheira = rastreio::idGancheiraDaCaixa(dataBase(), caixa)) {
        const QString id = QString::number(gancheira, 'f', 0);
        const QString produto = Etiqueta.codigoProduto;
        rastreabilidade::LimparEtiqueta(Etiqueta);
        if (!caixaConfirmacao(this, tr("Esta etiqueta está na gancheira ") + id +
                                        tr(". Serão estornadas todas as etiquetas desta gancheira.") +
                                        QLatin1Char('\n') + tr("Deseja continuar?")))
            return;
        if (rastreabilidade::estornarGancheira(gancheira, idOrdemSelecionada())) {
            TocarSom(1);
            mostrarMensagem(tr("Etiqueta de Gancheira não encontrada nessa Pesagem !"), 27);
        } else {
            assumirProdutoQuarteio(*this, produto);
        }
        AtualizaGrids();
    } else {
        estornarEtiquetas(Etiqueta);
    }
    AtualizaNumeroCarcaca();
    Edit1->setText(QString::number(numero_carcaca, 'f', 0));
}

void TF_PesagemDesossaDetalhe::estornarEtiquetas(rastreabilidade::TEtiqueta &etiqueta)
{
    // The record is cleared by the reversal.
    const QString produto = etiqueta.codigoProduto;
    if (!rastreabilidade::estornarEtiquetas(etiqueta))
        return;
    assumirProdutoQuarteio(*this, produto);
    AtualizaGrids();
}

void TF_PesagemDesossaDetalhe::btnEstornarEtiquetasClick()
{
    // The dialog reads with its own port while it is open (closing also stops a pending reopen).
    if (ComPortLeitor)
        ComPortLeitor->fechar();
    UltimaTag = QStringLiteral("0");
    // The station's reader is back however the dialog ends, in the modes that read with it: the
    // scale and manual modes keep it closed.
    const auto reabrir = qScopeGuard([this] {
        if (estacao::usaLeitor(formaEntrada()))
            abrirLeitorSerial();
    });
    TF_PesagemDesossaDetalheEstorno::Estacao estacao;
    estacao.etiqueta = &Etiqueta;
    estacao.idOrdemProducao = F_PesagemDesossa->Q_PesagemDesossa.num(QStringLiteral("ID_ORDEM_PRODUCAO"));
    estacao.codigoEmpresa = F_PesagemDesossa->Q_Linha.integer(QStringLiteral("CODIGO_EMPRESA"));
    estacao.parametroPeriferico = parametroPeriferico;
    estacao.somErro = [this] { TocarSom(1); };
    estacao.aposEstorno = [this](const QString &codigoProduto) {
        assumirProdutoQuarteio(*this, codigoProduto);
        AtualizaGrids();
    };
    estacao.configurarPorta = configurarPortaLeitor;
    {
        TF_PesagemDesossaDetalheEstorno dialogo(std::move(estacao), this);
        dialogo.exec();
    }
    // Only a single label the dialog confirmed is reversed here; anything else it left in the
    // record is forgotten.
    estornarEtiquetas(Etiqueta);
    rastreabilidade::LimparEtiqueta(Etiqueta);
}
