/*
 * Types into two login dialogs and checks what they report once closed. Both run modally, so the
 * keystrokes are queued before exec() and the public results are read after it. In
 * TF_LoginLiberacaoPesagemDesossa one refused password ends the dialog, while TF_VerificaSenha
 * shows a message and lets the user try again. In both, the password field must be empty at the
 * end.
 */
#include "framework/login.h"
#include "framework/verificasenha.h"
#include "modal.h"
#include "testdb.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(LoginLiberacao, ServerJudgesTheTypedLogin)
{
    REQUIRE_TEST_DB();
    TestDb::instance();
    const QString senha = TestDb::supervisorPassword();
    const struct
    {
        const char *nome;
        QString usuario;
        QString digitado;
        bool conectado;
        // Kept apart from conectado because the two can differ: SUPERVISOR in capitals connects,
        // yet UserCode stays 0.
        bool temCodigo;
    } casos[] = {
        // The password field forces lower case: capitals typed still log in.
        {"senha com maiusculas", QStringLiteral("supervisor"), senha.toUpper(), true, true},
        // The user is looked up exactly as typed; the server's role name is lower case.
        {"usuario em maiusculas", QStringLiteral("SUPERVISOR"), senha, true, false},
        {"senha errada", QStringLiteral("supervisor"), QStringLiteral("nao-e-esta"), false, false},
        {"usuario inexistente", QStringLiteral("ninguem"), senha, false, false},
    };
    for (const auto &c : casos) {
        // Each case gets a new dialog, so no result is carried over from the one before.
        TF_LoginLiberacaoPesagemDesossa dialogo;
        QString usuarioInicial, senhaVista;
        ModalAnswerer answerer;
        answerer.then([&](QWidget *) {
            usuarioInicial = dialogo.Edit1->text();
            dialogo.Edit1->setText(c.usuario);
            // Typed key by key so that the field's own conversion to lower case takes part. The
            // text is read inside the answer because the field is already empty when exec()
            // returns.
            QTest::keyClicks(dialogo.Edit2, c.digitado);
            senhaVista = dialogo.Edit2->text();
            QTest::keyClick(dialogo.Edit2, Qt::Key_Return); // Enter runs OK
        });
        const int resultado = dialogo.exec();
        EXPECT_EQ(usuarioInicial, QStringLiteral("OPERADOR")) << c.nome;
        EXPECT_EQ(senhaVista, c.digitado.toLower()) << c.nome;
        EXPECT_EQ(dialogo.Conected, c.conectado) << c.nome;
        EXPECT_EQ(resultado == QDialog::Accepted, c.conectado) << c.nome;
        // Username is filled only after a connection, and then exactly as typed. A refusal leaves
        // it empty.
        EXPECT_EQ(dialogo.Username, c.conectado ? c.usuario : QString()) << c.nome;
        EXPECT_EQ(dialogo.UserCode != 0, c.temCodigo) << c.nome;
        EXPECT_TRUE(dialogo.Edit2->text().isEmpty()) << c.nome; // the password does not stay
        EXPECT_EQ(answerer.unexpected, 0) << c.nome;
    }
}

TEST(LoginLiberacao, EscapeCancels)
{
    REQUIRE_TEST_DB();
    TestDb::instance();
    TF_LoginLiberacaoPesagemDesossa dialogo;
    ModalAnswerer answerer;
    answerer.then([&](QWidget *) {
        // The password typed is the right one, so the rejection can come only from Escape and not
        // from a failed login.
        QTest::keyClicks(dialogo.Edit2, TestDb::supervisorPassword());
        QTest::keyClick(dialogo.Edit2, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogo.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialogo.Conected);
    EXPECT_FALSE(dialogo.Database_Login.conectado());
}

TEST(VerificaSenha, WrongPasswordIsToldAndEscapeTriesTheLogin)
{
    REQUIRE_TEST_DB();
    TestDb::instance();
    TF_VerificaSenha dialogo;
    bool abertoAposErro = false;
    // This start value differs from the expected empty text, so a step that never ran cannot pass
    // for a cleared field.
    QString senhaAposErro = QStringLiteral("(não lida)");
    ModalAnswerer answerer;
    answerer.then([&](QWidget *) {
        // The refusal message opens while Escape is still being handled. Running the steps from a
        // zero timer lets the first answer finish, so the queued OK can close that message.
        QTimer::singleShot(0, &dialogo, [&] {
            dialogo.Usuario->setText(QStringLiteral("supervisor"));
            QTest::keyClicks(dialogo.Senha, QStringLiteral("errada"));
            QTest::keyClick(dialogo.Senha, Qt::Key_Escape); // tries the login; the refusal is a message
            abertoAposErro = dialogo.isVisible() && !dialogo.Conectou;
            senhaAposErro = dialogo.Senha->text();
            // The second try uses the same dialog. If the refused password were still in the
            // field, these keys would be added to it.
            QTest::keyClicks(dialogo.Senha, TestDb::supervisorPassword());
            QTest::keyClick(dialogo.Senha, Qt::Key_Return);
        });
    });
    answerer.click(QStringLiteral("OK"));
    EXPECT_EQ(dialogo.exec(), QDialog::Accepted);
    EXPECT_TRUE(abertoAposErro);
    EXPECT_EQ(senhaAposErro, QString()) << "the refused password stays in the field";
    EXPECT_TRUE(dialogo.Conectou);
    EXPECT_TRUE(dialogo.Senha->text().isEmpty());
    // The name was set in lower case and reads back in capitals.
    EXPECT_EQ(dialogo.Usuario->text(), QStringLiteral("SUPERVISOR"));
    EXPECT_TRUE(answerer.shown.contains(QStringLiteral("Senha e usuário não combinam !")));
    EXPECT_EQ(answerer.unexpected, 0);
}

TEST(VerificaSenha, CancelaLeavesNoPasswordBehind)
{
    REQUIRE_TEST_DB();
    TestDb::instance();
    TF_VerificaSenha dialogo;
    ModalAnswerer answerer;
    answerer.then([&](QWidget *) {
        QTimer::singleShot(0, &dialogo, [&] {
            // A valid password is in the field when the dialog is cancelled, so the empty field
            // below is the work of cancelling.
            QTest::keyClicks(dialogo.Senha, TestDb::supervisorPassword());
            dialogo.SpeedButton1->click(); // Cancela
        });
    });
    EXPECT_EQ(dialogo.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialogo.Conectou);
    EXPECT_TRUE(dialogo.Senha->text().isEmpty());
    EXPECT_EQ(answerer.unexpected, 0);
}
