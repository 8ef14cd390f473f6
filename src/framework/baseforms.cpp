#include "framework/baseforms.h"

#include "plugin/errorhook.h"
#include "plugin/textocontrole.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A text field gives up the control characters it is handed (pasted, sent by a keyboard-style
// reader, set by the program) at once: whatever reads the field, a statement among them, never
// sees one.
void semControleNoCampo(QLineEdit *campo)
{
    if (campo->property("vordo_semControle").toBool())
        return;
    campo->setProperty("vordo_semControle", true);
    QObject::connect(campo, &QLineEdit::textChanged, campo, [campo](const QString &texto) {
        const QString limpo = semCaracteresDeControle(texto);
        if (limpo.size() == texto.size())
            return;
        const int antesDoCursor = int(semCaracteresDeControle(texto.left(campo->cursorPosition())).size());
        campo->setText(limpo);
        campo->setCursorPosition(antesDoCursor);
    });
}

// Guards every text field of a form each time it is shown (fields made after the first showing
// included).
class GuardaCamposTexto : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            for (QLineEdit *campo : static_cast<QWidget *>(watched)->findChildren<QLineEdit *>())
                semControleNoCampo(campo);
        return false;
    }
};

void guardarCamposTexto(QWidget *form)
{
    form->installEventFilter(new GuardaCamposTexto(form));
}

// A box that closes hands the keyboard back to the screen that had it when the box opened. A
// window manager does that on a desktop; without one (a virtual display, the offscreen platform)
// no window would be active after the box, and the focused field would never be left: Enter and
// Tab would move nothing, and a label typed into the label field would never be read.
class RetomaTeclado : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::WindowBlocked) {
            m_tinhaTeclado = QApplication::activeWindow() == watched;
        } else if (event->type() == QEvent::WindowUnblocked && m_tinhaTeclado) {
            m_tinhaTeclado = false;
            // Once the box is gone: while it closes it may still count as the active window.
            QPointer<QWidget> janela = static_cast<QWidget *>(watched);
            QMetaObject::invokeMethod(
                janela,
                [janela] {
                    const QWidget *modal = QApplication::activeModalWidget();
                    if (janela && janela->isVisible() && !QApplication::activeWindow() && (!modal || modal == janela))
                        janela->activateWindow();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_tinhaTeclado = false;
};

void retomarTecladoAposCaixas(QWidget *form)
{
    form->installEventFilter(new RetomaTeclado(form));
}

QHash<QWidget *, std::function<void()>> &exitChecks()
{
    static QHash<QWidget *, std::function<void()>> checks;
    return checks;
}

// Filters focus-out on controls that have an exit check.
class ExitCheckFilter : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            auto *w = static_cast<QWidget *>(watched);
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // A popup or another window taking the focus is not leaving the field.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !m_running) {
                if (!validarSaida(w))
                    QMetaObject::invokeMethod(
                        w, [w] { w->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
            }
        }
        return false;
    }
    bool m_running = false;
};

ExitCheckFilter *exitFilter()
{
    static ExitCheckFilter filter;
    return &filter;
}

bool isMultiLine(QWidget *w)
{
    return qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w);
}
bool isGridPackGrid(QWidget *w)
{
    return qobject_cast<QTreeView *>(w) != nullptr;
}

bool isEnter(QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

void nextColumn(QTableView *grid)
{
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid() || !grid->model())
        return;
    int column = current.column() + 1;
    if (column >= grid->model()->columnCount(current.parent()))
        column = 0;
    grid->setCurrentIndex(current.sibling(current.row(), column));
}

// What Enter does on a form: nothing, go to the focused control (a grid moves to its next
// column first), or move to the next field.
enum class AcaoEnter { Nenhuma, Controle, ProximoCampo };

AcaoEnter acaoDoEnter(QWidget *form, QKeyEvent *event, bool textosRecebemEnter)
{
    if (!isEnter(event))
        return AcaoEnter::Nenhuma;
    // The form's focus field, also while another window is active (keys sent by a scanner).
    QWidget *focused = form->focusWidget();
    if (!focused)
        return AcaoEnter::Nenhuma;
    if (auto *grid = qobject_cast<QTableView *>(focused)) {
        nextColumn(grid);
        return AcaoEnter::Controle;
    }
    if (textosRecebemEnter && (isMultiLine(focused) || isGridPackGrid(focused)))
        return AcaoEnter::Controle;
    return AcaoEnter::ProximoCampo;
}

// True for the first delivery of a key to a control of `form`: a key the control ignores is
// delivered again to its parents, and must not be handled twice.
bool belongsTo(QObject *watched, QWidget *form)
{
    auto *w = qobject_cast<QWidget *>(watched);
    return w && w == form->focusWidget();
}

QToolButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setMinimumSize(70, 26);
    b->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold; }"));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

bool clearFocused(QWidget *form)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || focused->window() != form)
        return true;
    if (!validarSaida(focused))
        return false;
    exitFilter()->m_running = true; // already checked above
    focused->clearFocus();
    exitFilter()->m_running = false;
    return true;
}
} // namespace

void definirValidacaoSaida(QWidget *control, std::function<void()> check)
{
    exitChecks().insert(control, std::move(check));
    control->installEventFilter(exitFilter());
    QObject::connect(control, &QObject::destroyed, [control] { exitChecks().remove(control); });
}

bool validarSaida(QWidget *control)
{
    const auto it = exitChecks().constFind(control);
    if (!control || it == exitChecks().constEnd())
        return true;
    auto *filter = exitFilter();
    if (filter->m_running)
        return true;
    filter->m_running = true;
    bool ok = true;
    try {
        (*it)();
    } catch (...) {
        ok = false;
        reportCurrentException();
    }
    filter->m_running = false;
    return ok;
}

bool enterDoFormulario(QWidget *form, QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched == form || !belongsTo(watched, form))
        return false;
    const AcaoEnter acao = acaoDoEnter(form, static_cast<QKeyEvent *>(event), true);
    if (acao == AcaoEnter::ProximoCampo) {
        // The focused control moves on the way Tab moves it.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(form->focusWidget(), &tab);
    }
    return acao == AcaoEnter::ProximoCampo;
}

// ---------------------------------------------------------------------------------------------

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = new QWidget(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setStyleSheet(QStringLiteral("#Panel_ToolBar { background: white; }"));
    Panel_ToolBar->setAttribute(Qt::WA_StyledBackground);
    Panel_ToolBar->setMinimumHeight(37);
    auto *toolLayout = new QVBoxLayout(Panel_ToolBar);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(0);
    Panel_TopToolBar = new QWidget(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    ToolBar1 = new QToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFixedHeight(3);
    toolLayout->addWidget(Panel_TopToolBar);
    toolLayout->addWidget(ToolBar1);
    toolLayout->addWidget(Bevel_Panel);
    layout->addWidget(Panel_ToolBar);

    m_conteudo = new QWidget(this);
    m_conteudo->setObjectName(QStringLiteral("conteudo"));
    layout->addWidget(m_conteudo, 1);
    guardarCamposTexto(this);
    retomarTecladoAposCaixas(this);
}

QToolButton *TF_Global_Form5::adicionarBotao(const QString &objectName, const QString &caption, const QString &hint)
{
    QToolButton *b = makeButton(ToolBar1, objectName, caption, hint);
    ToolBar1->addWidget(b);
    return b;
}

void TF_Global_Form5::mostrarNaBarra(QWidget *widget, bool visivel)
{
    for (QAction *a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == widget)
            a->setVisible(visivel);
}

bool TF_Global_Form5::limparControleAtivo()
{
    return clearFocused(this);
}

// ---------------------------------------------------------------------------------------------

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    B_Sair = adicionarBotao(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a tela"));
    connect(B_Sair, &QToolButton::clicked, this, [this] { guarded([this] { B_SairClick(); }); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = new QAction(tr("&Sair"), this);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu3->addAction(Sair1);
    addAction(Sair1);
    connect(Sair1, &QAction::triggered, this, [this] { guarded([this] { Sair1Click(); }); });

    // Key preview: the form sees keys before its controls do.
    qApp->installEventFilter(this);
    // Let pending events run once, as the screens expect on creation.
    QCoreApplication::processEvents();
}

TF_Single_Form5::~TF_Single_Form5()
{
    qApp->removeEventFilter(this);
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    B_Sair->click();
}

bool TF_Single_Form5::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != this && belongsTo(watched, this)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key))
            return FormKeyPress(key);
    }
    return TF_Global_Form5::eventFilter(watched, event);
}

void TF_Single_Form5::keyPressEvent(QKeyEvent *event)
{
    // Escape is the Sair1 shortcut; QDialog's own Escape would bypass the close path.
    if (event->key() == Qt::Key_Escape) {
        Sair1->trigger();
        return;
    }
    // Enter was handled on its way in; it must not reach the dialog's default button.
    if (isEnter(event))
        return;
    TF_Global_Form5::keyPressEvent(event);
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent *event)
{
    const AcaoEnter acao = acaoDoEnter(this, event, true);
    if (acao == AcaoEnter::ProximoCampo)
        focusNextChild();
    return acao == AcaoEnter::ProximoCampo;
}

// ---------------------------------------------------------------------------------------------

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(tr("Fechar a janela"));
    ToolBar1->addSeparator();
    B_Localiza = adicionarBotao(QStringLiteral("B_Localiza"), tr("&Localizar"), tr("Localiza um registro"));
    b_detalhe = adicionarBotao(QStringLiteral("b_detalhe"), tr("&Detalhes"), tr("Exibir detalhes do item selecionado"));
    b_imprime = adicionarBotao(QStringLiteral("b_imprime"), tr("&Imprime"), tr("Imprimir os dados da consulta"));
    b_grafico = adicionarBotao(QStringLiteral("b_grafico"), tr("&Gráfico"), tr("Exibir o gráfico da consulta"));
    mostrarNaBarra(b_grafico, false);
    connect(B_Localiza, &QToolButton::clicked, this, [this] { guarded([this] { B_LocalizaClick(); }); });
}

QPrintDialog *TF_Consult_Form5::PrintDialog1()
{
    if (!m_printDialog) {
        m_printDialog = new QPrintDialog(this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return m_printDialog;
}

void TF_Consult_Form5::B_LocalizaClick()
{
    limparControleAtivo();
}

QString ordenarConsultaPorCampo(const QString &sql, const QString &campo)
{
    static const QString marcaOrdem = QStringLiteral("/* Clausula ORDER BY */");
    QStringList linhas = sql.split(u'\n');
    qsizetype ultima = -1;
    for (qsizetype i = linhas.size() - 1; i >= 0; --i)
        if (linhas[i].contains(marcaOrdem)) {
            ultima = i;
            break;
        }
    if (ultima > 0)
        linhas = linhas.mid(0, ultima);
    else
        linhas << QStringLiteral("/* Clausula WHERE */");
    QString nome = campo;
    nome.replace(u'"', QStringLiteral("\"\""));
    linhas << marcaOrdem << QStringLiteral("ORDER BY \"") + nome + u'"';
    return linhas.join(u'\n');
}

void TF_Consult_Form5::CliqueTitulo(const QString &campo)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor
    {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    definirTextoConsulta(ordenarConsultaPorCampo(textoConsulta(), campo));
    reabrirConsulta();
}

// ---------------------------------------------------------------------------------------------

TFilter5::TFilter5(QWidget *parent) : QDialog(parent)
{
    guardarCamposTexto(this);
    retomarTecladoAposCaixas(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_ToolBar = new QWidget(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setStyleSheet(QStringLiteral("#Panel_ToolBar { background: white; }"));
    Panel_ToolBar->setAttribute(Qt::WA_StyledBackground);
    Panel_ToolBar->setMinimumHeight(37);
    auto *bar = new QHBoxLayout(Panel_ToolBar);
    bar->setContentsMargins(4, 4, 4, 4);
    SpeedButton2 = makeButton(Panel_ToolBar, QStringLiteral("SpeedButton2"), tr("&OK"), {});
    SpeedButton1 = makeButton(Panel_ToolBar, QStringLiteral("SpeedButton1"), tr("&Cancela"), {});
    bar->addWidget(SpeedButton2);
    bar->addWidget(SpeedButton1);
    bar->addStretch(1);
    layout->addWidget(Panel_ToolBar);
    m_conteudo = new QWidget(this);
    m_conteudo->setObjectName(QStringLiteral("conteudo"));
    layout->addWidget(m_conteudo, 1);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { guarded([this] { SpeedButton1Click(); }); });
    qApp->installEventFilter(this);
}

TFilter5::~TFilter5()
{
    qApp->removeEventFilter(this);
}

void TFilter5::SpeedButton2Click()
{
    if (clearFocused(this))
        accept();
}

void TFilter5::SpeedButton1Click()
{
    if (clearFocused(this))
        reject();
}

bool TFilter5::eventFilter(QObject *watched, QEvent *event)
{
    if (m_keyPreview && event->type() == QEvent::KeyPress && watched != this && belongsTo(watched, this)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key))
            return FormKeyPress(key);
    }
    return QDialog::eventFilter(watched, event);
}

void TFilter5::keyPressEvent(QKeyEvent *event)
{
    // Escape does nothing on a dialog unless the dialog itself handles it.
    if (event->key() == Qt::Key_Escape)
        return;
    if (isEnter(event))
        return;
    QDialog::keyPressEvent(event);
}

bool TFilter5::FormKeyPress(QKeyEvent *event)
{
    // On a dialog Enter leaves multi-line texts too; an exit check that refuses keeps the focus.
    const AcaoEnter acao = acaoDoEnter(this, event, false);
    if (acao == AcaoEnter::ProximoCampo)
        focusNextChild();
    return acao == AcaoEnter::ProximoCampo;
}
