/*
 * Sends a report to a PDF file, the default printer or the preview, and gives report option
 * windows their buttons. Each output sets up an A4 device and has the report draw itself on it. In
 * the window, a click on a report button passes cliqueGuardado, which runs the handler a
 * descendant has bound; that handler may in turn call Preview.
 */
#include "framework/printform5.h"

#include "framework/preview.h"
#include "plugin/database.h"
#include "plugin/errorhook.h"

#include <QApplication>
#include <QFile>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <QToolButton>

#include <memory>

void salvarRelatorioPdf(RelatorioImpresso &relatorio, const QString &arquivo)
{
    {
        // Tests that the file can be written before any drawing, so the user gets a clear message.
        // The test creates the file or empties an existing one, and the block closes it before the
        // PDF writer opens it.
        QFile teste(arquivo);
        if (!teste.open(QIODevice::WriteOnly))
            throw DbError(
                QCoreApplication::translate("TF_Print_Form5", "Não foi possível gravar o arquivo %1.").arg(arquivo));
    }
    QPdfWriter pdf(arquivo);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    pdf.setTitle(relatorio.titulo());
    pdf.setCreator(QStringLiteral("VORDO ERP - Desossa"));
    relatorio.desenhar(pdf);
}

void imprimirRelatorio(RelatorioImpresso &relatorio)
{
    if (QPrinterInfo::defaultPrinter().isNull())
        throw DbError(
            QCoreApplication::translate("TF_Print_Form5", "Não há impressora disponível para imprimir o relatório."));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(relatorio.titulo());
    relatorio.desenhar(printer);
}

TF_Print_Form5::TF_Print_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    setWindowTitle(tr("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    B_Visualiza = adicionarBotao(QStringLiteral("B_Visualiza"), tr("&Visualiza"), tr("Exibir o relatório em vídeo"));
    B_Imprime = adicionarBotao(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    B_Exportar = adicionarBotao(QStringLiteral("B_Exportar"), tr("E&xportar"), tr("Exportar"));
    B_Envia = adicionarBotao(QStringLiteral("B_Envia"), tr("&Envia"), tr("Enviar E-mail"));
    B_Sair = adicionarBotao(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"));
    mostrarNaBarra(B_Exportar, false);
    mostrarNaBarra(B_Envia, false);

    QCoreApplication::processEvents();
    // The descendant's handlers are bound to EventoVisualizaFilho / EventoImprimeFilho; the
    // buttons themselves always go through the guard.
    connect(B_Visualiza, &QToolButton::clicked, this, [this] { cliqueGuardado(B_Visualiza, EventoVisualizaFilho); });
    // The handler is read at the click, not here, so a descendant can bind it after this
    // constructor has run.
    connect(B_Imprime, &QToolButton::clicked, this, [this] { cliqueGuardado(B_Imprime, EventoImprimeFilho); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { guarded([this] { B_SairClick(); }); });
    // Installed on the application, so the filter sees events of all its objects; the destructor
    // takes it out again.
    qApp->installEventFilter(this);
}

TF_Print_Form5::~TF_Print_Form5()
{
    qApp->removeEventFilter(this);
}

void TF_Print_Form5::B_SairClick()
{
    close();
}

void TF_Print_Form5::cliqueGuardado(QObject *sender, const std::function<void(QObject *)> &handler)
{
    if (!limparControleAtivo())
        return;
    if (BotaoClicado)
        return;
    // Set before the handler runs, because a handler that opens the preview processes further
    // clicks in its own event loop.
    BotaoClicado = true;
    guarded([&] {
        // The destructor clears the flag also when the handler throws; a plain assignment after
        // the call would be skipped and leave the buttons dead.
        struct Liberar
        {
            bool &flag;
            ~Liberar() { flag = false; }
        } liberar{BotaoClicado};
        if (handler)
            handler(sender);
    });
}

void TF_Print_Form5::Preview(QObject *, RelatorioImpresso &report)
{
    // QPointer turns null if the widget is destroyed while the preview is open.
    QPointer<QWidget> foco = focusWidget();
    auto preview = std::make_unique<TF_Preview>(this);
    preview->Execute(report);
    preview.reset();
    // The maximised preview leaves no window active behind it: the keyboard comes back here,
    // where it was, without a click.
    raise();
    activateWindow();
    if (foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus(Qt::ActiveWindowFocusReason);
}

bool TF_Print_Form5::eventFilter(QObject *watched, QEvent *event)
{
    if (enterDoFormulario(this, watched, event))
        return true;
    return TF_Global_Form5::eventFilter(watched, event);
}
