/*
 * Lets the operator choose the report kind and the quality break, then loads the weighings and
 * sends the drawn report to preview, printer or PDF. The base window only builds the widgets and
 * reads the report kind; the derived one holds the order's keys and handles the clicks. The button
 * clicks meet in `B_VisualizaClick`, which picks the target by comparing the sender with the
 * buttons. `montarRelatorio` reads the options and the data anew for each output, so a changed
 * option takes effect on the next click.
 */
#include "report/pesagemdesossaimpressao.h"

#include "framework/caixas.h"
#include "report/desenhorelatoriopesagem.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TCF_PesagemDesossaImpressao::TCF_PesagemDesossaImpressao(QWidget *parent) : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaImpressao"));
    setWindowTitle(tr("Impressão Pesagens Desossa"));
    auto *layout = new QVBoxLayout(conteudo());
    RadioGroup1 = new QGroupBox(tr("Tipo de Impressão do Relatório"), conteudo());
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *colunas = new QGridLayout(RadioGroup1);
    rbAnalitico = new QRadioButton(tr("&Analítico"), RadioGroup1);
    rbAnalitico->setObjectName(QStringLiteral("rbAnalitico"));
    rbSintetico = new QRadioButton(tr("&Sintético (Resumo)"), RadioGroup1);
    rbSintetico->setObjectName(QStringLiteral("rbSintetico"));
    // Radio buttons under one parent exclude each other, so with this default one of the two stays
    // chosen and `tipoRelatorio` can test just `rbSintetico`.
    rbAnalitico->setChecked(true);
    colunas->addWidget(rbAnalitico, 0, 0);
    colunas->addWidget(rbSintetico, 0, 1);
    ckBoxQuebra = new QCheckBox(tr("Fazer Quebra Pela Qualidade da Carcaça"), conteudo());
    ckBoxQuebra->setObjectName(QStringLiteral("ckBoxQuebra"));
    ckBoxQuebra->setChecked(true);
    layout->addWidget(RadioGroup1);
    layout->addWidget(ckBoxQuebra);
    layout->addStretch(1);
}

int TCF_PesagemDesossaImpressao::tipoRelatorio() const
{
    return rbSintetico->isChecked() ? 1 : 0;
}

TF_PesagemDesossaImpressao::TF_PesagemDesossaImpressao(int codigoEmpresa, double ordemProducao,
                                                       const QDate &dataDesossa, QWidget *parent)
    : TCF_PesagemDesossaImpressao(parent), m_codigoEmpresa(codigoEmpresa), m_ordemProducao(ordemProducao),
      m_dataDesossa(dataDesossa)
{
    EventoVisualizaFilho = [this](QObject *sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject *sender) { B_VisualizaClick(sender); };
    // A plant sends these reports to the office: the report window also saves them as PDF.
    B_Exportar->setText(tr("E&xportar"));
    B_Exportar->setToolTip(tr("Salvar o relatório em PDF"));
    mostrarNaBarra(B_Exportar, true);
    // With `this` as the context object the connection ends with the window, so the captured
    // pointer is not used after that.
    connect(B_Exportar, &QToolButton::clicked, this,
            [this] { cliqueGuardado(B_Exportar, [this](QObject *s) { B_VisualizaClick(s); }); });
}

std::unique_ptr<RelatorioImpresso> TF_PesagemDesossaImpressao::montarRelatorio()
{
    ParametrosRelatorioPesagem parametros;
    parametros.codigoEmpresa = m_codigoEmpresa;
    parametros.ordemProducao = m_ordemProducao;
    parametros.dataDesossa = m_dataDesossa;
    parametros.quebraQualidade = ckBoxQuebra->isChecked();
    RelatorioPesagemDados dados = carregarRelatorioPesagem(parametros, tipoRelatorio() == 1);
    if (dados.vazio()) {
        caixaInformacao(this, tr("Não há nada a ser impresso!!!"));
        return {};
    }
    // The rows move into the drawing object, so `dados` must not be read after this line; the
    // empty test has to come before it.
    return std::make_unique<DesenhoRelatorioPesagem>(std::move(dados));
}

void TF_PesagemDesossaImpressao::B_VisualizaClick(QObject *sender)
{
    if (sender == B_Exportar) {
        // The name is asked for before any data is read: a cancelled dialog gives an empty name
        // and costs no query.
        const QString arquivo = QFileDialog::getSaveFileName(this, tr("Salvar o relatório em PDF"), QString(),
                                                             tr("Documentos PDF (*.pdf)"));
        if (!arquivo.isEmpty())
            exportarPdf(arquivo);
        return;
    }
    // The handler owns the report and destroys it on return, so the calls below get a reference
    // that is valid only until then.
    const std::unique_ptr<RelatorioImpresso> relatorio = montarRelatorio();
    if (!relatorio)
        return;
    if (sender == B_Imprime)
        imprimirRelatorio(*relatorio);
    else
        Preview(sender, *relatorio);
}

bool TF_PesagemDesossaImpressao::exportarPdf(const QString &arquivo)
{
    // A null report means the operator has already seen the message, so the caller need not show
    // another.
    const std::unique_ptr<RelatorioImpresso> relatorio = montarRelatorio();
    if (!relatorio)
        return false;
    salvarRelatorioPdf(*relatorio, arquivo);
    return true;
}
