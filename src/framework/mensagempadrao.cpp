/*
 * Builds a fixed-size notice with red text and the buttons Ok, Sim and Não, each ending the dialog
 * with its own modal result. showEvent reads DisparaSomErro, so the flag has to be set before
 * exec(). mostrarMensagemPadrao prepares font, text and flag in that order, hides the two answer
 * buttons and waits for Ok.
 */
#include "framework/mensagempadrao.h"

#include "framework/som.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TF_MensagemPadrao::TF_MensagemPadrao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setWindowTitle(tr("Mensagem"));
    // CustomizeWindowHint drops the default title-bar controls and only the title is asked back,
    // so there is no close button to leave by.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(710, 295);
    PlayerErro = arquivoSomErro();

    auto *layout = new QVBoxLayout(this);
    pnlMsg = new QFrame(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    pnlMsg->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlMsg->setLineWidth(3);
    auto *painel = new QVBoxLayout(pnlMsg);
    lblMsg = new QLabel(pnlMsg);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setBold(true);
    fonte.setPixelSize(19);
    lblMsg->setFont(fonte);
    lblMsg->setStyleSheet(QStringLiteral("color: red;"));
    painel->addWidget(lblMsg);
    layout->addWidget(pnlMsg, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOk = new QPushButton(tr("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Enter presses Ok unless Sim or Não has the focus, because push buttons in a dialog are
    // auto-default.
    btnOk->setDefault(true);
    btnSim = new QPushButton(tr("&Sim"), this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao = new QPushButton(tr("&Não"), this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    for (QPushButton *b : {btnOk, btnSim, btnNao})
        botoes->addWidget(b);
    botoes->addStretch(1);
    layout->addLayout(botoes);

    // Compare the result of exec() with these codes: mrNo is 7, so testing for non-zero would take
    // Não for a yes.
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnSim, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(mrNo); });
}

void TF_MensagemPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (DisparaSomErro)
        tocarArquivoSom(PlayerErro);
    // Handles pending events, painting included, before showEvent returns.
    QCoreApplication::processEvents();
}

void TF_MensagemPadrao::keyPressEvent(QKeyEvent *event)
{
    // No button cancels this notice, so Escape has nothing to press.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Other keys need the base handler; it is what turns Enter into a press of the default button.
    QDialog::keyPressEvent(event);
}

void mostrarMensagemPadrao(const QString &texto, int tamanhoFonte, bool tocarAlarme)
{
    auto dialogo = std::make_unique<TF_MensagemPadrao>();
    QFont fonte = dialogo->lblMsg->font();
    // The point size replaces the 19 pixels set in the constructor, while family and bold stay
    // because the label's own font was copied.
    fonte.setPointSize(tamanhoFonte);
    dialogo->lblMsg->setFont(fonte);
    // Blank lines around the text would push it off the centre of the label.
    dialogo->lblMsg->setText(texto.trimmed());
    dialogo->DisparaSomErro = tocarAlarme;
    dialogo->btnSim->hide();
    dialogo->btnNao->hide();
    dialogo->exec();
}
