/*
 * Shows a login dialog and tests a user name and password by opening a second database connection
 * with them, for which the module's own connection lends the server. A showing fills in the
 * current user and resets Conectou; Enter in the password field, or Escape in either field, then
 * makes an attempt. Success sets Conectou and closes the dialog, while a refusal leaves it open
 * with the password field emptied. Closing goes through done, which clears the password but leaves
 * Usuario and Conectou for the caller to read.
 */
#include "framework/verificasenha.h"

#include "framework/caixas.h"
#include "framework/login.h"
#include "plugin/database.h"
#include "plugin/errorhook.h"
#include "plugin/utilities.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

QPointer<TF_VerificaSenha> F_VerificaSenha;

// The connection name carries this object's address in hexadecimal, e.g. "Database_Senha_1f40" for
// address 0x1f40, so two dialogs alive at once do not share a connection name.
TF_VerificaSenha::TF_VerificaSenha(QWidget *parent)
    : TFilter5(parent), Database_Login(QStringLiteral("Database_Senha_%1").arg(quintptr(this), 0, 16))
{
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowTitle(tr("Login"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    m_keyPreview = false;
    auto *grade = new QGridLayout(conteudo());
    Label3 = new QLabel(tr("Digite o nome do usuário e a senha"), conteudo());
    Label3->setObjectName(QStringLiteral("Label3"));
    Label1 = new QLabel(tr("Usuário"), conteudo());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(tr("Senha"), conteudo());
    Label2->setObjectName(QStringLiteral("Label2"));
    Usuario = new QLineEdit(conteudo());
    Usuario->setObjectName(QStringLiteral("Usuario"));
    forcarCaixa(Usuario, true);
    Senha = new QLineEdit(conteudo());
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    forcarCaixa(Senha, false);
    grade->addWidget(Label3, 0, 0, 1, 2);
    grade->addWidget(Label1, 1, 0);
    grade->addWidget(Usuario, 1, 1);
    grade->addWidget(Label2, 2, 0);
    grade->addWidget(Senha, 2, 1);
    setTabOrder(Usuario, Senha);
    connect(Usuario, &QLineEdit::editingFinished, this, [this] { Usuario->setText(Usuario->text().toUpper()); });
}

void TF_VerificaSenha::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    guarded([this] { Usuario->setText(usuarioAtual()); });
    // The dialog may be shown again after an earlier success, which must not count for this
    // showing.
    Conectou = false;
    if (Senha->isEnabled())
        Senha->setFocus(Qt::OtherFocusReason);
}

bool TF_VerificaSenha::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == Usuario || watched == Senha)) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (watched == Usuario && enter) {
            Senha->setFocus(Qt::TabFocusReason);
            // Returning true ends the key here; passed on, Enter could also press the dialog's
            // default button.
            return true;
        }
        // Escape also tries the login: the operator at the scale cancels with the Cancela button.
        if (enter || tecla == Qt::Key_Escape) {
            guarded([this] { SpeedButton2Click(); });
            return true;
        }
    }
    return TFilter5::eventFilter(watched, event);
}

void TF_VerificaSenha::SpeedButton2Click()
{
    // Makes sure the module's own connection is there to lend its server.
    Query(QStringLiteral("SELECT /*PRG #4760*/ 1 AS dummy")).exec();
    Database_Login.desconectar();
    // Escape pressed in Usuario arrives here without the field losing focus, so its
    // editingFinished handler may not have run: "operador" must still go out as "OPERADOR".
    Usuario->setText(Usuario->text().toUpper());
    if (Database_Login.conectar(dataBase().connection(), Usuario->text(), Senha->text())) {
        Conectou = true;
        accept();
        return;
    }
    Conectou = false;
    // A refused password does not stay in the field for the next try.
    Senha->clear();
    caixaErro(this, tr("Senha e usuário não combinam !"));
    Senha->setFocus(Qt::OtherFocusReason);
}

void TF_VerificaSenha::done(int resultado)
{
    // However the dialog ends (OK, Cancela, the window's close), the password has done its work.
    Senha->clear();
    TFilter5::done(resultado);
}
