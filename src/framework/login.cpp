/*
 * Builds a user-and-password dialog and, in the derived class, tests what was typed by logging in
 * through Database_Login. Ok and Enter lead to B_OkClick, Escape and the cancel button to
 * B_CancelClick; both clear the password and end the dialog. The caller reads Conected, Username
 * and UserCode afterwards, so the dialog object has to outlive exec().
 */
#include "framework/login.h"

#include "plugin/database.h"
#include "plugin/errorhook.h"
#include "plugin/utilities.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

void forcarCaixa(QLineEdit *edit, bool maiusculas)
{
    // textEdited fires for the user's edits and not for setText(), so the setText() below does not
    // call this lambda again. With the edit as context too, the connection ends with the edit.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maiusculas](const QString &texto) {
        const QString convertido = maiusculas ? texto.toUpper() : texto.toLower();
        if (convertido == texto)
            return;
        // setText() moves the caret to the end; without putting it back, a letter typed in the
        // middle would throw the caret there.
        const int cursor = edit->cursorPosition();
        edit->setText(convertido);
        edit->setCursorPosition(cursor);
    });
}

// The name given to Database_Login holds this object's address in hexadecimal, so two dialogs
// alive at once get different names.
TCF_Login::TCF_Login(QWidget *parent)
    : TFilter5(parent), Database_Login(QStringLiteral("Database_Login_%1").arg(quintptr(this), 0, 16))
{
    setObjectName(QStringLiteral("CF_Login"));
    auto *grade = new QGridLayout(conteudo());
    Image1 = new QLabel(conteudo());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardPixmap(QStyle::SP_DialogApplyButton));
    Label3 = new QLabel(tr("Digite o nome e a Senha do Usuário"), conteudo());
    Label3->setObjectName(QStringLiteral("Label3"));
    Label1 = new QLabel(tr("Usuário"), conteudo());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(tr("Senha"), conteudo());
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(conteudo());
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(conteudo());
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    forcarCaixa(Edit2, false);
    grade->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    grade->addWidget(Label3, 0, 1, 1, 2);
    grade->addWidget(Label1, 1, 1);
    grade->addWidget(Edit1, 1, 2);
    grade->addWidget(Label2, 2, 1);
    grade->addWidget(Edit2, 2, 2);
    setTabOrder(Edit1, Edit2);
}

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(QWidget *parent) : TCF_Login(parent)
{
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    setWindowTitle(tr("Login para Liberação"));
}

void TF_LoginLiberacaoPesagemDesossa::showEvent(QShowEvent *event)
{
    TCF_Login::showEvent(event);
    // Filled again at each show, so a name typed earlier is replaced and the password is usually
    // all that is left to type.
    guarded([this] { Edit1->setText(usuarioAtual()); });
    Edit2->setFocus(Qt::OtherFocusReason);
}

bool TF_LoginLiberacaoPesagemDesossa::FormKeyPress(QKeyEvent *event)
{
    // Key_Return is the main key and Key_Enter the one on the keypad.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        guarded([this] { B_OkClick(); });
        return true;
    }
    return TCF_Login::FormKeyPress(event);
}

bool TF_LoginLiberacaoPesagemDesossa::eventFilter(QObject *watched, QEvent *event)
{
    // The form sees Escape before its fields: it cancels the login.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Only a key meant for a widget of this dialog, while it is visible, cancels; any other
        // Escape goes on to the base class.
        if (w && w->window() == this && isVisible()) {
            guarded([this] { B_CancelClick(); });
            return true;
        }
    }
    return TCF_Login::eventFilter(watched, event);
}

void TF_LoginLiberacaoPesagemDesossa::B_OkClick()
{
    // A session left by an earlier attempt is closed before the new one is tried.
    Database_Login.desconectar();
    if (Database_Login.conectar(dataBase().connection(), Edit1->text(), Edit2->text())) {
        Conected = true;
        Username = Edit1->text();
        Query q(QStringLiteral("SELECT user_id AS \"ID\" FROM vordo.all_users\n"
                               "WHERE username = :USUARIO"));
        q.bind(QStringLiteral("USUARIO"), Username);
        // A name without a row in all_users gives code 0, while Conected stays true.
        UserCode = q.first() ? q.value(QStringLiteral("ID")).toLongLong() : 0;
    } else {
        // Username and UserCode keep their former values here, so they count only when Conected is
        // true.
        Conected = false;
    }
    // The password has done its work; it does not stay in the dialog.
    Edit2->clear();
    if (Conected)
        accept();
    else
        reject();
}

void TF_LoginLiberacaoPesagemDesossa::B_CancelClick()
{
    Database_Login.desconectar();
    Edit2->clear();
    reject();
}
