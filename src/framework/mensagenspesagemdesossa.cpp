/*
 * Shows the notice about a weight and writes the answer into the PesagemLiberavel given by the
 * caller. The base class lays out the text and two buttons and takes the action from Escape; the
 * derived class connects the buttons and makes Escape press B_Cancelar. Cancelou is false from
 * each show on, turns true on Cancelar or an accepted close, and ends false after a release by
 * login.
 */
#include "framework/mensagenspesagemdesossa.h"

#include "framework/login.h"
#include "plugin/errorhook.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

TCF_MensagensPesagemDesossa::TCF_MensagensPesagemDesossa(QWidget *parent) : TF_Single_Form5(parent)
{
    Panel_ToolBar->hide();
    // Escape keeps its menu item but loses its action: the notice must be answered.
    disconnect(Sair1, &QAction::triggered, this, nullptr);

    auto *layout = new QVBoxLayout(conteudo());
    Label1 = new QLabel(conteudo());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    layout->addWidget(Label1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    B_Continuar = new QToolButton(conteudo());
    B_Continuar->setObjectName(QStringLiteral("B_Continuar"));
    B_Continuar->setText(tr("&Continuar"));
    B_Continuar->setToolTip(tr("Liberação para Aceitar o Peso"));
    B_Cancelar = new QToolButton(conteudo());
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    B_Cancelar->setText(tr("Cancela&r"));
    B_Cancelar->setToolTip(tr("Fecha a Janela"));
    for (QToolButton *b : {B_Continuar, B_Cancelar}) {
        b->setMinimumSize(120, 36);
        b->setStyleSheet(QStringLiteral("QToolButton { color: navy; font-weight: bold; }"));
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    layout->addLayout(botoes);
    resize(560, 260);
}

// The notice does not own `pesagem`, which must outlive it. Null is allowed: each use checks the
// pointer, and then no answer or log is recorded.
TF_MensagensPesagemDesossa::TF_MensagensPesagemDesossa(PesagemLiberavel *pesagem, QWidget *parent)
    : TCF_MensagensPesagemDesossa(parent), m_pesagem(pesagem)
{
    setObjectName(QStringLiteral("F_MensagensPesagemDesossa"));
    setWindowTitle(tr("Mensagem"));
    // Escape arrives through this connection too, as it clicks the button, so key and mouse run
    // the same code.
    connect(B_Cancelar, &QToolButton::clicked, this, [this] { guarded([this] { B_CancelarClick(); }); });
    connect(B_Continuar, &QToolButton::clicked, this, [this] { guarded([this] { B_ContinuarClick(); }); });
    // The operator at the scale answers with the keyboard: Escape is Cancelar, the one answer
    // the notice always allows.
    connect(Sair1, &QAction::triggered, B_Cancelar, &QToolButton::click);
}

void TF_MensagensPesagemDesossa::definirMensagem(const QString &texto, int tamanhoFonte)
{
    QFont fonte = Label1->font();
    fonte.setPointSize(tamanhoFonte);
    Label1->setFont(fonte);
    Label1->setText(texto);
}

void TF_MensagensPesagemDesossa::definirCancelou(bool valor)
{
    if (m_pesagem)
        m_pesagem->Cancelou = valor;
}

void TF_MensagensPesagemDesossa::showEvent(QShowEvent *event)
{
    TCF_MensagensPesagemDesossa::showEvent(event);
    // Clears the answer of an earlier showing.
    definirCancelou(false);
}

void TF_MensagensPesagemDesossa::closeEvent(QCloseEvent *event)
{
    // Every close but a release counts as a cancellation, the window's close box included.
    TCF_MensagensPesagemDesossa::closeEvent(event);
    // If the base class refuses the close, the notice stays open and nothing counts as cancelled.
    if (event->isAccepted())
        definirCancelou(true);
}

void TF_MensagensPesagemDesossa::B_CancelarClick()
{
    // Set before GravaLog, which thus finds Cancelou true here but still false on a release.
    definirCancelou(true);
    close();
    if (m_pesagem)
        m_pesagem->GravaLog();
}

void TF_MensagensPesagemDesossa::B_ContinuarClick()
{
    // The notice is also the Qt parent, but the smart pointer destroys the login first, which
    // removes it from the parent's children.
    auto login = std::make_unique<TF_LoginLiberacaoPesagemDesossa>(this);
    login->exec();
    // Conected decides rather than the result of exec(). Without a login the notice stays open for
    // another answer.
    if (login->Conected) {
        if (m_pesagem)
            m_pesagem->GravaLog();
        // Released: the dialog ends without passing through the cancelling close.
        done(QDialog::Accepted);
    }
    login.reset();
    // Runs last on both paths, so a release ends as not cancelled whatever done() set off.
    definirCancelou(false);
}
