// Hook-rack mode at the station: the switch with its tare and piece count, and the collection
// of the pieces' labels (box or quartering labels) in the reading summary before the rack is
// weighed. The list itself and
// its rules live in traceability/.
#include "framework/mensagem.h"
#include "framework/numedit.h"
#include "station/estacao.h"
#include "station/pesagemdesossadetalhe.h"
#include "traceability/etiquetaquarteio.h"
#include "traceability/pesagemdesossaleituraetiqueta.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>

using namespace estacao;

void TF_PesagemDesossaDetalhe::cbGancheiraClick()
{
    const auto fim = qScopeGuard([this] {
        alterandoGancheira = false;
        const QString tara = QStringLiteral("-") + QString::number(taraTotal(), 'f', 3);
        Label19->setText(tara);
        Label22->setText(tara);
    });
    if (alterandoGancheira)
        return;
    alterandoGancheira = true;
    // While labels are collected the rack cannot change: the switch goes back as it was.
    if (F_PesagemDesossaLeituraEtiqueta) {
        mostrarMensagem(tr("Está iniciado a leitura de Etiquetas da Rastreabilidade!") + QLatin1Char('\n') +
                            tr("Termine esse processo para poder alterar a gancheira!"),
                        25);
        cbGancheira->setChecked(!cbGancheira->isChecked());
        return;
    }
    const bool ligada = cbGancheira->isChecked();
    lblTaraGancho->setVisible(ligada);
    edtTaraGancheira->setVisible(ligada);
    edtTaraGancheira->setValue(ligada ? vTaraCarretilha : 0);
    SpinGancheira->setEnabled(ligada);
    if (!ligada)
        SpinGancheira->setValue(1);
}

bool TF_PesagemDesossaDetalhe::coletaGancheiraAtiva() const
{
    return formaEntrada() == LeitorEBalanca && cbGancheira->isChecked() && SpinGancheira->value() > 1;
}

bool TF_PesagemDesossaDetalhe::coletarEtiquetaGancheira(const rastreio::EtiquetaColetada &etiqueta)
{
    if (!F_PesagemDesossaLeituraEtiqueta) {
        TF_PesagemDesossaLeituraEtiqueta::Estacao estacao;
        estacao.LerCodigoBarraAcumulado = [this](const QString &lida) { LerCodigoBarraAcumulado(lida); };
        estacao.leitorTecladoForcado = [this] {
            const int modo = formaEntrada();
            return CheckBox2->isChecked() && (modo == Leitor || modo == LeitorEBalanca) &&
                   parametroPeriferico.TipoLeitor == QLatin1String("L");
        };
        F_PesagemDesossaLeituraEtiqueta = new TF_PesagemDesossaLeituraEtiqueta(std::move(estacao), this);
    }
    TF_PesagemDesossaLeituraEtiqueta &resumo = *F_PesagemDesossaLeituraEtiqueta;
    if (resumo.isHidden())
        resumo.show();
    const int esperado = SpinGancheira->value();
    switch (resumo.resumo.coletar(etiqueta, esperado)) {
    case rastreio::ResumoEtiquetas::Coleta::Completa:
        resumo.AtualizaResumoEtiquetas();
        TocarSom(1);
        mostrarMensagem(tr("Já foram lidas todas as ") + QString::number(esperado) +
                            tr(" etiquetas informadas na Gancheira!") + QLatin1Char('\n') +
                            tr("Pese o Produto ou aumente a quantidade de Peças da Gancheira."),
                        20);
        erroUSB = true;
        v_erro = true;
        return false;
    case rastreio::ResumoEtiquetas::Coleta::JaLida:
        TocarSom(1);
        mostrarMensagem(tr("Etiqueta já Lida!"), 20);
        erroUSB = true;
        v_erro = true;
        return false;
    case rastreio::ResumoEtiquetas::Coleta::Coletada:
        break;
    }
    resumo.AtualizaResumoEtiquetas();
    v_erro = false;
    m_sessao.marcarRastreada(true);
    return resumo.resumo.lidas() >= esperado;
}

bool TF_PesagemDesossaDetalhe::coletarQuarteioGancheira(const rastreio::ResultadoQuarteio &quarteio)
{
    rastreio::EtiquetaColetada e;
    e.ID_REGISTRO_ABATE = quarteio.idRegistroAbate;
    e.ID_ESPECIE = quarteio.idEspecie.toDouble();
    e.ID_TIPIFICACAO = quarteio.idTipificacao.toDouble();
    e.ID_QUALIDADE = quarteio.idQualidade.toDouble();
    e.CODBAR_ETIQUETA = quarteio.codBarra.left(40);
    e.BANDA = int(quarteio.banda);
    e.TIPO_PECA = quarteio.tipoPeca;
    e.ID_CARCACA_PESAGEM = quarteio.idCarcacaPesagem;
    e.ID_ENDERECO_ALMOXARIFADO = quarteio.idEnderecoAlmoxarifado;
    e.SEQUENCIAL_PRODUTO = Q_OrdemProducao.num(QStringLiteral("SEQUENCIAL_PRODUTO"));
    e.ID_ORDEM_PRODUCAO = idOrdemSelecionada();
    // The quarter's stock lot is found by its label when the piece is written.
    return coletarEtiquetaGancheira(e);
}

QList<rastreio::EtiquetaColetada> TF_PesagemDesossaDetalhe::etiquetasGancheira() const
{
    if (!F_PesagemDesossaLeituraEtiqueta || !coletaGancheiraAtiva())
        return {};
    return F_PesagemDesossaLeituraEtiqueta->resumo.qEtq();
}

bool TF_PesagemDesossaDetalhe::gancheiraIncompleta(int pecas)
{
    // Piece i takes the i-th label: a piece without one would be recorded with the station's
    // fields instead of its own traceability, and a label beyond the last piece would be read but
    // never weighed.
    if (!F_PesagemDesossaLeituraEtiqueta || !coletaGancheiraAtiva())
        return false;
    TF_PesagemDesossaLeituraEtiqueta &resumo = *F_PesagemDesossaLeituraEtiqueta;
    const int lidas = resumo.resumo.lidas();
    if (lidas == pecas)
        return false;
    TocarSom(1);
    mostrarMensagem(TF_PesagemDesossaLeituraEtiqueta::textoLeituraIncompleta(lidas, pecas), 20);
    // The operator completes the reading, or cancels it, in the summary.
    if (resumo.fechamento != TF_PesagemDesossaLeituraEtiqueta::Fechamento::Cancela && resumo.isHidden())
        resumo.show();
    rearmarLeitor();
    v_erro = true;
    return true;
}

void TF_PesagemDesossaDetalhe::retirarEtiquetasDaCaminhada()
{
    if (m_etiquetasDaCaminhada.vazia())
        return;
    // Logged once the walk's transaction is over, so that the log stays.
    for (const QString &descricao : m_etiquetasDaCaminhada.descricoesLog())
        registrarEtiquetasARetirar(descricao);
    TocarSom(1);
    mostrarMensagem(m_etiquetasDaCaminhada.texto(), 16);
    m_etiquetasDaCaminhada.limpar();
}

void TF_PesagemDesossaDetalhe::descartarResumoEtiquetas()
{
    // The summary may be the caller (a label typed into it): it goes once that call is over.
    if (F_PesagemDesossaLeituraEtiqueta) {
        F_PesagemDesossaLeituraEtiqueta->hide();
        F_PesagemDesossaLeituraEtiqueta->deleteLater();
        F_PesagemDesossaLeituraEtiqueta.clear();
    }
}

void TF_PesagemDesossaDetalhe::descartarResumoCancelado()
{
    if (F_PesagemDesossaLeituraEtiqueta &&
        F_PesagemDesossaLeituraEtiqueta->fechamento == TF_PesagemDesossaLeituraEtiqueta::Fechamento::Cancela)
        descartarResumoEtiquetas();
}

rastreio::EtiquetaColetada TF_PesagemDesossaDetalhe::etiquetaColetada(const rastreio::ResultadoEtiqueta &r) const
{
    rastreio::EtiquetaColetada e;
    e.ID_REGISTRO_ABATE = r.idRegistroAbate;
    e.ID_ESPECIE = r.idEspecie.toDouble();
    e.ID_TIPIFICACAO = r.idTipificacao.toDouble();
    e.ID_QUALIDADE = r.idQualidade.toDouble();
    e.CODBAR_ETIQUETA = CodBarra.left(40);
    e.BANDA = int(r.banda);
    e.TIPO_PECA = r.tipoPeca;
    e.ID_CARCACA_PESAGEM = r.idCarcacaPesagem;
    e.ID_ENDERECO_ALMOXARIFADO = r.idEnderecoAlmoxarifado;
    e.SEQUENCIAL_PRODUTO = r.lote ? r.lote->sequencialProduto : 0;
    e.ID_ORDEM_PRODUCAO = idOrdemSelecionada();
    e.ID_LOTE_ENTRADA = r.idLoteEntrada;
    return e;
}
