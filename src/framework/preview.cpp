/*
 * Shows a report on screen in a modal window, where it can be paged, zoomed and printed. Execute
 * keeps the report and opens the window; showing it moves the focus to the page number edit, whose
 * entry signal makes the viewer build its pages, and the viewer's paint request has the report
 * draw itself on the preview's printer. The paging buttons and the typed number go through
 * irParaPagina, which clamps the number and refreshes edit and status line. The edit keeps the
 * focus, and an event filter turns its keys into scrolling and paging. Printing draws the report
 * again on a separate printer.
 */
#include "framework/preview.h"

#include "framework/numedit.h"
#include "framework/printform5.h"
#include "plugin/database.h"
#include "plugin/errorhook.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// An empty text gives an icon-only button at least 30 wide, as for the paging arrows; with a text
// the icon sits above it and the minimum is 87. The parent owns the button, and the caller places
// it in a layout.
QToolButton *botao(QWidget *parent, const QString &nome, const QString &texto, const QString &dica,
                   QStyle::StandardPixmap icone)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setIcon(parent->style()->standardIcon(icone));
    b->setAutoRaise(true);
    b->setToolButtonStyle(texto.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    b->setMinimumSize(texto.isEmpty() ? 30 : 87, 50);
    return b;
}

// The action goes into the menu and also into the window: an action that sits only in a popup menu
// has no working shortcut while that menu is closed. `dono` is its parent and frees it.
QAction *acao(QWidget *dono, QMenu *menu, const QString &nome, const QString &texto, const QKeySequence &atalho)
{
    auto *a = new QAction(texto, dono);
    a->setObjectName(nome);
    a->setShortcut(atalho);
    a->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(a);
    dono->addAction(a);
    return a;
}

// Zoom list items: fit modes first, then percentages of the real size.
const char *const kZooms[] = {QT_TRANSLATE_NOOP("TF_Preview", "Largura da Página"),
                              QT_TRANSLATE_NOOP("TF_Preview", "Página Inteira"),
                              QT_TRANSLATE_NOOP("TF_Preview", "Tamanho Normal"),
                              "10%",
                              "25%",
                              "50%",
                              "75%",
                              "100%",
                              "150%"};
// Parallel to kZooms by index, so both lists must change together. The two leading zeros belong to
// the fit modes, which AdrockComboBox1Change handles before it looks here; index 5 is "50%" and
// gives 50 / 100.0 = 0.5.
constexpr int kPercentuais[] = {0, 0, 100, 10, 25, 50, 75, 100, 150};

} // namespace

// The signals are connected after the widgets have their initial values, so filling the zoom list
// and setting page 1 run no handler while the viewer does not exist yet.
TF_Preview::TF_Preview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(tr("Visualização"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(979, 692);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    B_Sair =
        botao(ToolBar1, QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"), QStyle::SP_DialogCloseButton);
    B_Imprime =
        botao(ToolBar1, QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"), QStyle::SP_FileIcon);
    ToolBar1->addWidget(B_Sair);
    ToolBar1->addWidget(B_Imprime);
    ToolBar1->addSeparator();

    auto *paginacao = new QWidget(ToolBar1);
    auto *lp = new QHBoxLayout(paginacao);
    lp->addWidget(new QLabel(tr("Paginação"), paginacao));
    SpeedButton3 =
        botao(paginacao, QStringLiteral("SpeedButton3"), {}, tr("Primeira página"), QStyle::SP_MediaSkipBackward);
    SpeedButton4 =
        botao(paginacao, QStringLiteral("SpeedButton4"), {}, tr("Página anterior"), QStyle::SP_MediaSeekBackward);
    NumEdit1 = new TNumEdit(paginacao);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    NumEdit1->setDecimals(0);
    NumEdit1->setAlignmentHorizontal(Qt::AlignHCenter);
    QFont negrito = NumEdit1->font();
    negrito.setBold(true);
    NumEdit1->setFont(negrito);
    NumEdit1->setValue(1);
    NumEdit1->setFixedWidth(60);
    SpeedButton5 =
        botao(paginacao, QStringLiteral("SpeedButton5"), {}, tr("Próxima página"), QStyle::SP_MediaSeekForward);
    SpeedButton6 =
        botao(paginacao, QStringLiteral("SpeedButton6"), {}, tr("Última página"), QStyle::SP_MediaSkipForward);
    // The casts give every element the same type; a braced list of mixed pointer types could not
    // be deduced by the loop.
    for (QWidget *w :
         {static_cast<QWidget *>(SpeedButton3), static_cast<QWidget *>(SpeedButton4), static_cast<QWidget *>(NumEdit1),
          static_cast<QWidget *>(SpeedButton5), static_cast<QWidget *>(SpeedButton6)})
        lp->addWidget(w);
    ToolBar1->addWidget(paginacao);

    auto *zoom = new QWidget(ToolBar1);
    auto *lz = new QHBoxLayout(zoom);
    lz->addWidget(new QLabel(tr("Zoom"), zoom));
    AdrockComboBox1 = new QComboBox(zoom);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(tr("Zoom"));
    // The percentages carry no translation mark; tr returns a text without a translation
    // unchanged.
    for (const char *z : kZooms)
        AdrockComboBox1->addItem(tr(z));
    lz->addWidget(AdrockComboBox1);
    ToolBar1->addWidget(zoom);
    layout->addWidget(ToolBar1);

    // This printer is only the surface the preview draws on. It must exist before the viewer that
    // takes it and, not being a QObject, has no parent to free it: the destructor does.
    m_printer = new QPrinter(QPrinter::HighResolution);
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    ppViewer1 = new QPrintPreviewWidget(m_printer, this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // Same mode as the first zoom item, the one FormShow selects without running the change
    // handler.
    ppViewer1->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // Pages are made on the first entry into the page number, not when the viewer appears.
    ppViewer1->setVisible(false);
    layout->addWidget(ppViewer1, 1);

    auto *rodape = new QWidget(this);
    rodape->setFixedHeight(15);
    auto *lr = new QHBoxLayout(rodape);
    lr->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel(QStringLiteral("..."), rodape);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
    lr->addWidget(L_Status);
    layout->addWidget(rodape);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *imprime =
        acao(this, PopupMenu1, QStringLiteral("Imprime1"), tr("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    QAction *irPara = acao(this, PopupMenu1, QStringLiteral("Irparapgina1"), tr("Ir para página ..."),
                           QKeySequence(Qt::CTRL | Qt::Key_G));
    QAction *zoomMenu = acao(this, PopupMenu1, QStringLiteral("Zoom1"), tr("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator();
    QAction *sair = acao(this, PopupMenu1, QStringLiteral("Sair1"), tr("Sair"), QKeySequence(Qt::Key_Escape));

    connect(B_Sair, &QToolButton::clicked, this, [this] { guarded([this] { B_SairClick(); }); });
    connect(B_Imprime, &QToolButton::clicked, this, [this] { guarded([this] { B_ImprimeClick(); }); });
    // The menu entries click the buttons, so both ways run the same guarded handler.
    connect(imprime, &QAction::triggered, B_Imprime, &QToolButton::click);
    connect(sair, &QAction::triggered, B_Sair, &QToolButton::click);
    connect(irPara, &QAction::triggered, this, [this] { NumEdit1->setFocus(Qt::ShortcutFocusReason); });
    connect(zoomMenu, &QAction::triggered, this, [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    connect(SpeedButton3, &QToolButton::clicked, this, &TF_Preview::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TF_Preview::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TF_Preview::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TF_Preview::SpeedButton6Click);
    connect(NumEdit1, &TNumEdit::entrou, this, [this] { guarded([this] { NumEdit1Enter(); }); });
    connect(NumEdit1, &TNumEdit::saiu, this, &TF_Preview::NumEdit1Exit);
    connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this, &TF_Preview::AdrockComboBox1Change);
    // Keeps the page number and the status line in step with changes that start inside the viewer
    // itself.
    connect(ppViewer1, &QPrintPreviewWidget::previewChanged, this, &TF_Preview::ppViewer1PageChange);
    // Runs when the viewer needs its pages made. Without an attached report nothing is drawn.
    // desenhar may throw DbError, hence guarded; the status text stays until the next
    // ppViewer1PageChange.
    connect(ppViewer1, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        if (!m_report)
            return;
        ppViewer1StatusChange(tr("Gerando páginas ..."));
        guarded([&] { m_report->desenhar(*printer); });
    });
    // Key presses meant for the edit pass through eventFilter first, so they can move the pages
    // while the focus stays in the edit.
    NumEdit1->installEventFilter(this);
    setTabOrder(NumEdit1, AdrockComboBox1);
}

// The viewer uses the printer, so it has to go first. Left to the QDialog base, which deletes
// children after this body, it would outlive m_printer.
TF_Preview::~TF_Preview()
{
    delete ppViewer1;
    delete m_printer;
}

// Only the address of the report is kept, so it must live at least until exec() returns, which is
// when the window closes.
void TF_Preview::Execute(RelatorioImpresso &report)
{
    m_report = &report;
    m_printer->setDocName(report.titulo());
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

int TF_Preview::paginaAtual() const
{
    return ppViewer1->currentPage();
}

int TF_Preview::totalPaginas() const
{
    return ppViewer1->pageCount();
}

// FormShow must come before the focus change: it clears Executed, and entering the edit is what
// makes the pages. In the reverse order the flag would be cleared after the pages were made, and
// the next entry would make them again.
void TF_Preview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::FormShow()
{
    Executed = false;
    // Selecting the first item must not run AdrockComboBox1Change, which would set the zoom and
    // move the focus into the edit before showEvent does.
    const QSignalBlocker semAplicar(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
}

// Executed limits this to one run per showing, so coming back to the edit from the zoom list does
// not draw the report again. The first run makes the hidden viewer visible; in later showings it
// is already visible and needs an explicit update.
void TF_Preview::NumEdit1Enter()
{
    if (Executed)
        return;
    if (m_gerouAlgumaVez) {
        ppViewer1->updatePreview();
    } else {
        ppViewer1->setVisible(true); // the viewer makes its pages the first time it is shown
        m_gerouAlgumaVez = true;
    }
    Executed = true;
    ppViewer1PageChange();
}

// Decimals are cut off and irParaPagina clamps the rest: in a report of 12 pages, 99 goes to page
// 12 and 0 to page 1.
void TF_Preview::NumEdit1Exit()
{
    irParaPagina(int(NumEdit1->Value()));
}

void TF_Preview::ppViewer1PageChange()
{
    NumEdit1->setValue(paginaAtual());
    ppViewer1StatusChange(tr("Página %1 de %2").arg(paginaAtual()).arg(totalPaginas()));
}

void TF_Preview::ppViewer1StatusChange(const QString &status)
{
    L_Status->setText(status);
}

// An index of -1 (no selection) matches no branch and leaves the zoom as it is. "25%" is index 4
// and sets the factor 0.25.
void TF_Preview::AdrockComboBox1Change()
{
    const int i = AdrockComboBox1->currentIndex();
    if (i == 0)
        ppViewer1->setZoomMode(QPrintPreviewWidget::FitToWidth);
    else if (i == 1)
        ppViewer1->setZoomMode(QPrintPreviewWidget::FitInView);
    else if (i > 1 && i < int(std::size(kPercentuais)))
        ppViewer1->setZoomFactor(kPercentuais[i] / 100.0);
    // The paging keys work only from the edit, so the focus returns there after a choice.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::SpeedButton3Click()
{
    irParaPagina(1);
}

void TF_Preview::SpeedButton4Click()
{
    irParaPagina(paginaAtual() - 1);
}

void TF_Preview::SpeedButton5Click()
{
    irParaPagina(paginaAtual() + 1);
}

void TF_Preview::SpeedButton6Click()
{
    irParaPagina(totalPaginas());
}

// Does not use m_printer: the report is drawn anew on the default printer, and DbError is thrown
// when there is none.
void TF_Preview::B_ImprimeClick()
{
    if (!m_report)
        return;
    imprimirRelatorio(*m_report);
}

void TF_Preview::B_SairClick()
{
    close();
}

// Without pages there is no valid range, as qBound needs a minimum not above its maximum, so the
// call does nothing. The refresh at the end is explicit because a clamped number may land on the
// page already shown, and the edit must still lose the number typed.
void TF_Preview::irParaPagina(int pagina)
{
    if (totalPaginas() <= 0)
        return;
    ppViewer1->setCurrentPage(qBound(1, pagina, totalPaginas()));
    ppViewer1PageChange();
}

// The viewer offers no access to its scrolling area, so it is looked up among its children. The
// result can be null: NumEdit1KeyDown tests that before it calls the helpers below, which use the
// view without a test.
QGraphicsView *TF_Preview::areaDasPaginas() const
{
    return ppViewer1->findChild<QGraphicsView *>();
}

// Where the current page lies in the viewer's scene, and what of the scene is on screen.
QRectF TF_Preview::retanguloDaPagina(int pagina) const
{
    QList<QGraphicsItem *> paginas = areaDasPaginas()->scene()->items(Qt::AscendingOrder);
    // Only top-level items count as pages; what is drawn inside a page hangs below it as a child
    // and would upset the numbering.
    paginas.removeIf([](QGraphicsItem *i) { return i->parentItem() != nullptr; });
    // Sorted from top to bottom, the item at index 0 is page 1.
    std::sort(paginas.begin(), paginas.end(), [](QGraphicsItem *a, QGraphicsItem *b) {
        return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
    });
    // A number outside the pages gives an empty rectangle instead of an index out of range.
    if (pagina < 1 || pagina > paginas.size())
        return {};
    return paginas.at(pagina - 1)->sceneBoundingRect();
}

// The viewport's corners mapped into the scene, so the result can be compared directly with
// retanguloDaPagina.
QRectF TF_Preview::areaVisivel() const
{
    QGraphicsView *area = areaDasPaginas();
    return area->mapToScene(area->viewport()->rect()).boundingRect();
}

// Scroll bars count in pixels of the view, `deltaY` in scene units; m22 is the vertical scale
// between them. At a scale of 0.5, 300 scene units move the bar by 150. Positive values scroll
// down.
void TF_Preview::rolarCena(double deltaY)
{
    QScrollBar *v = areaDasPaginas()->verticalScrollBar();
    v->setValue(v->value() + qRound(deltaY * areaDasPaginas()->transform().m22()));
}

// The previous page, shown from its bottom.
void TF_Preview::paginaAnteriorPeloFim()
{
    // On page 1 nothing moves, whereas irParaPagina would clamp to 1 and select it again.
    const int anterior = paginaAtual() - 1;
    if (anterior < 1)
        return;
    ppViewer1->setCurrentPage(anterior);
    // Measured after the page change, which moves the view. With the page's bottom at 1100 and the
    // visible bottom at 700, the view goes down by 400 scene units and both edges meet.
    rolarCena(retanguloDaPagina(anterior).bottom() - areaVisivel().bottom());
    ppViewer1PageChange();
}

void TF_Preview::proximaPaginaPeloTopo()
{
    irParaPagina(paginaAtual() + 1);
}

// Works on the viewer's scroll bars directly, so the keys act although the edit has the focus.
void TF_Preview::NumEdit1KeyDown(QKeyEvent *event)
{
    QGraphicsView *area = areaDasPaginas();
    if (!area)
        return;
    QScrollBar *v = area->verticalScrollBar();
    QScrollBar *h = area->horizontalScrollBar();
    // True for Ctrl alone: with Ctrl+Shift, Home and End behave as without Ctrl.
    const bool soCtrl = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        break;
    // Page Up and Down scroll within the current page and turn it at its edges.
    case Qt::Key_PageUp:
        // The margin of 1 absorbs fractions in the scene coordinates: with the page's top at 500,
        // a visible top of 500.6 already counts as the edge and turns the page.
        if (areaVisivel().top() > retanguloDaPagina(paginaAtual()).top() + 1)
            v->setValue(v->value() - 10 * v->singleStep());
        else
            paginaAnteriorPeloFim();
        break;
    case Qt::Key_PageDown:
        // At the end of the scroll range the view cannot go further, so the page turns even when
        // its bottom edge was not reached; without that test the key would do nothing there.
        if (areaVisivel().bottom() < retanguloDaPagina(paginaAtual()).bottom() - 1 && v->value() < v->maximum())
            v->setValue(v->value() + 10 * v->singleStep());
        else
            proximaPaginaPeloTopo();
        break;
    case Qt::Key_Home:
        if (soCtrl)
            irParaPagina(1);
        else
            v->setValue(v->minimum());
        break;
    case Qt::Key_End:
        if (soCtrl)
            irParaPagina(totalPaginas());
        else
            v->setValue(v->maximum());
        break;
    case Qt::Key_Left:
        h->setValue(h->value() - h->singleStep());
        break;
    case Qt::Key_Right:
        h->setValue(h->value() + h->singleStep());
        break;
    case Qt::Key_Up:
        v->setValue(v->value() - v->singleStep());
        break;
    case Qt::Key_Down:
        v->setValue(v->value() + v->singleStep());
        break;
    default:
        break;
    }
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    // The keys also reach the edit as usual: nothing is swallowed here.
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress)
        NumEdit1KeyDown(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

void TF_Preview::contextMenuEvent(QContextMenuEvent *event)
{
    PopupMenu1->popup(event->globalPos());
}
