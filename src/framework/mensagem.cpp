/*
 * Builds a large frameless message that holds two panes in one layout, of which one is visible at
 * a time. prepararPainel or prepararLinhas fills the labels first; showEvent then picks the pane
 * by whether Panel1 has a caption, and plays the error sound. The buttons and F5 end the dialog
 * through done(): Ok, Sim and F5 give Accepted, Não gives Rejected. mostrarMensagem goes through
 * all of this for a line message, and F_Mensagem points to its dialog while it lives.
 */
#include "framework/mensagem.h"

#include "framework/som.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// Does not own the dialog. QPointer turns null when the dialog is destroyed, so after
// mostrarMensagem returns this does not dangle.
QPointer<TF_Mensagem> F_Mensagem;

namespace {

QFont fonteMensagem(int pontos)
{
    QFont fonte(QStringLiteral("Times New Roman"), pontos, QFont::Bold);
    // Where Times New Roman is not installed, the hint asks Qt for another serif font.
    fonte.setStyleHint(QFont::Serif);
    return fonte;
}

const QString kVermelhoEscuro = QStringLiteral("color: rgb(191, 0, 0);");

QToolButton *botao(QWidget *parent, const QString &nome, const QString &texto)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(texto);
    b->setFixedSize(137, 30);
    b->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
    return b;
}

// Sim and Não let the focused control finish first, like every dialog button.
void limparFoco(QWidget *form)
{
    // Losing the focus lets a field run its focus-out handling before the dialog ends. A focused
    // widget in another window is left alone.
    if (QWidget *w = QApplication::focusWidget(); w && w->window() == form)
        w->clearFocus();
}

} // namespace

TF_Mensagem::TF_Mensagem(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(760, 222);
    PlayerErro = arquivoSomErro();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setWordWrap(true);
    Panel1->setFont(fonteMensagem(20));
    Panel1->setStyleSheet(kVermelhoEscuro);
    Panel1->setAutoFillBackground(true);
    Panel1->setBackgroundRole(QPalette::Button);
    auto *painel = new QVBoxLayout(Panel1);
    painel->addStretch(1);
    static const char *const resumo[] = {"Produto:", "Número Caixa:", "Peso Bruto:", "Tara:", "Peso Líquido:"};
    auto *linhaResumo = new QHBoxLayout;
    // The first five labels get the captions above and the other six stay empty. Object names
    // count from 1, so resumoCaixa[0] is "Label1" and resumoCaixa[5] is "Label6".
    for (int i = 0; i < 11; ++i) {
        auto *label = new QLabel(Panel1);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        if (i < 5)
            label->setText(tr(resumo[i]));
        label->hide();
        linhaResumo->addWidget(label);
        resumoCaixa << label;
    }
    painel->addLayout(linhaResumo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    // Ok stands between Sim and Não. As prepararPainel shows either Ok alone or the outer two, the
    // stretches keep both choices centred.
    SpeedButton2 = botao(Panel1, QStringLiteral("SpeedButton2"), tr("&Sim"));
    SpeedButton1 = botao(Panel1, QStringLiteral("SpeedButton1"), tr("&Ok <F5>"));
    SpeedButton3 = botao(Panel1, QStringLiteral("SpeedButton3"), tr("&Não"));
    botoes->addWidget(SpeedButton2);
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(SpeedButton3);
    botoes->addStretch(1);
    painel->addLayout(botoes);
    layout->addWidget(Panel1);

    pnlMsgLinhas = new QFrame(this);
    pnlMsgLinhas->setObjectName(QStringLiteral("pnlMsgLinhas"));
    pnlMsgLinhas->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *linhas = new QVBoxLayout(pnlMsgLinhas);
    lblPnlMsg = new QLabel(pnlMsgLinhas);
    lblPnlMsg->setObjectName(QStringLiteral("lblPnlMsg"));
    lblPnlMsg->setAlignment(Qt::AlignCenter);
    lblPnlMsg->setWordWrap(true);
    lblPnlMsg->setFont(fonteMensagem(16));
    lblPnlMsg->setStyleSheet(kVermelhoEscuro);
    linhas->addWidget(lblPnlMsg, 1);
    btnOkMsg = botao(pnlMsgLinhas, QStringLiteral("btnOkMsg"), tr("&Ok <F5>"));
    linhas->addWidget(btnOkMsg, 0, Qt::AlignHCenter);
    layout->addWidget(pnlMsgLinhas);

    // Escape is taken by a hidden item that does nothing: the operator must answer.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    No2 = PopupMenu1->addAction(tr("&Não"));
    No2->setObjectName(QStringLiteral("No2"));
    No2->setShortcut(QKeySequence(Qt::Key_Escape));
    No2->setVisible(false);

    // Both Ok buttons share one slot, so the two modes end with the same result.
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Mensagem::SpeedButton1Click);
    connect(btnOkMsg, &QToolButton::clicked, this, &TF_Mensagem::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TF_Mensagem::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TF_Mensagem::SpeedButton3Click);
}

void TF_Mensagem::prepararPainel(const QString &texto, bool pergunta)
{
    // Restores the size, since prepararLinhas leaves this label at 10 points.
    Panel1->setFont(fonteMensagem(20));
    // The text must hold more than blanks: showEvent takes a blank caption as line mode and would
    // show lblPnlMsg instead.
    Panel1->setText(texto);
    SpeedButton1->setVisible(!pergunta);
    SpeedButton2->setVisible(pergunta);
    SpeedButton3->setVisible(pergunta);
}

void TF_Mensagem::prepararLinhas(const QString &texto, int tamanhoFonte)
{
    Panel1->setFont(fonteMensagem(10));
    // The empty caption is what selects line mode in showEvent; a caption left from prepararPainel
    // would bring up the wrong pane.
    Panel1->setText(QString());
    lblPnlMsg->setFont(fonteMensagem(tamanhoFonte));
    lblPnlMsg->setText(texto);
}

void TF_Mensagem::SpeedButton1Click()
{
    done(QDialog::Accepted);
}

void TF_Mensagem::SpeedButton2Click()
{
    limparFoco(this);
    // The same result as Ok, so a caller tells Sim from Não by Accepted against Rejected.
    done(QDialog::Accepted);
}

void TF_Mensagem::SpeedButton3Click()
{
    limparFoco(this);
    done(QDialog::Rejected);
}

void TF_Mensagem::SomErro()
{
    tocarArquivoSom(PlayerErro);
}

void TF_Mensagem::showEvent(QShowEvent *event)
{
    // The mode is not stored anywhere: it is read from the caption at each show. A caption of
    // spaces only counts as empty and gives line mode.
    const bool modoPainel = !Panel1->text().trimmed().isEmpty();
    Panel1->setVisible(modoPainel);
    pnlMsgLinhas->setVisible(!modoPainel);
    // The constructor hid these labels already; this undoes a show() made since then.
    if (modoPainel)
        for (QLabel *label : std::as_const(resumoCaixa))
            label->hide();
    QDialog::showEvent(event);
    // Played at each show, not once per dialog.
    SomErro();
}

void TF_Mensagem::keyPressEvent(QKeyEvent *event)
{
    // F5 is the Ok of both modes, even where its button is hidden; Escape and Enter do nothing.
    // A held F5 (the press that brought the message, repeating) does not answer it unread.
    if (event->key() == Qt::Key_F5 && !event->isAutoRepeat()) {
        // In a question this gives Accepted, the same answer as Sim.
        SpeedButton1Click();
        return;
    }
    // The base handler is not called on purpose: QDialog would reject on Escape and press a
    // default button on Enter.
    event->accept();
}

void mostrarMensagem(const QString &texto, int tamanhoFonte)
{
    // The dialog has no parent, so this pointer is its only owner and destroys it on return, also
    // when an exception passes through.
    std::unique_ptr<TF_Mensagem> dialogo(new TF_Mensagem);
    F_Mensagem = dialogo.get();
    dialogo->Panel1->setText(QString());
    dialogo->Panel1->hide();
    // Showing a child of a window that is still hidden only marks it; it appears when exec() shows
    // the dialog.
    dialogo->pnlMsgLinhas->show();
    dialogo->prepararLinhas(texto, tamanhoFonte);
    // Events already waiting are handled before the modal loop starts, so other handlers may run
    // here while the message is ready but not yet on screen.
    QCoreApplication::processEvents();
    dialogo->exec();
}
