/*
 * Checks which keys and buttons close each message dialog and what result they leave. The simple
 * messages need only queued answers. The weighing notice also works on a PesagemLiberavel:
 * cancelling sets Cancelou, while continuing first asks for a login. PesagemFalsa takes the place
 * of the weighing screen, counts the log calls and can pass them on to the real log table.
 */
#include "framework/mensagem.h"
#include "framework/mensagempadrao.h"
#include "framework/mensagenspesagemdesossa.h"
#include "modal.h"
#include "testdb.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Sends keys to a dialog and notes whether it was still open after each.
struct Teclas
{
    // Holds one entry for each key sent, in order, and keeps growing if the same object is used
    // again.
    QList<bool> abertoDepois;
    // The returned answer points back to this object, so the object must live until the dialog has
    // closed. The key list is copied into it.
    ModalAnswerer::Answer enviar(QList<Qt::Key> teclas)
    {
        return [this, teclas](QWidget *d) {
            for (Qt::Key t : teclas) {
                // Keys go to the child with the focus, as real typing does, and to the dialog
                // itself when no child has it.
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, t);
                abertoDepois << d->isVisible();
            }
        };
    }
};

class PesagemFalsa : public PesagemLiberavel
{
public:
    // Optional: when it is empty, GravaLog only counts.
    std::function<void()> aoGravar;
    int logs = 0;
    void GravaLog() override
    {
        ++logs;
        if (aoGravar)
            aoGravar();
    }
};

} // namespace

TEST(Mensagem, LineModeOnlyClosesWithF5)
{
    Teclas teclas;
    ModalAnswerer answerer;
    // The closing key comes last. The expected list true, true, false says that Escape and Return
    // left the message open and F5 closed it.
    answerer.then(teclas.enviar({Qt::Key_Escape, Qt::Key_Return, Qt::Key_F5}));
    mostrarMensagem(QStringLiteral("Etiqueta já lida!"), 20);
    EXPECT_EQ(teclas.abertoDepois, (QList<bool>{true, true, false}));
    EXPECT_TRUE(answerer.shown.contains(QStringLiteral("Etiqueta já lida!")));
    EXPECT_EQ(answerer.unexpected, 0);
}

TEST(Mensagem, PanelModeResultsAndBlankCaption)
{
    const struct
    {
        const char *botao;
        int resultado;
    } respostas[] = {{"SpeedButton3", QDialog::Rejected}, {"SpeedButton2", QDialog::Accepted}};
    for (const auto &r : respostas) {
        TF_Mensagem m;
        m.prepararPainel(QStringLiteral("Confirma o estorno?"), true);
        ModalAnswerer answerer;
        answerer.click(QString::fromLatin1(r.botao));
        EXPECT_EQ(m.exec(), r.resultado) << r.botao;
        // The dialog is hidden again after exec(), so isVisible() would be false for both buttons.
        // isVisibleTo() tells whether a button would show together with the dialog.
        EXPECT_TRUE(m.SpeedButton2->isVisibleTo(&m));
        EXPECT_FALSE(m.SpeedButton1->isVisibleTo(&m));
    }
    // A caption of blanks is no panel message: the lines show.
    TF_Mensagem m;
    m.prepararPainel(QStringLiteral("   "), false);
    // Both flags start opposite to what is expected. They are read while the dialog is open, since
    // isVisible() is false for the children of a hidden window.
    bool linhasVisiveis = false, painelVisivel = true;
    ModalAnswerer answerer;
    answerer.then([&](QWidget *) {
        linhasVisiveis = m.pnlMsgLinhas->isVisible();
        painelVisivel = m.Panel1->isVisible();
        QTest::keyClick(&m, Qt::Key_F5);
    });
    EXPECT_EQ(m.exec(), QDialog::Accepted);
    EXPECT_TRUE(linhasVisiveis);
    EXPECT_FALSE(painelVisivel);
}

TEST(MensagemPadrao, EnterClosesEscapeDoesNot)
{
    Teclas teclas;
    ModalAnswerer answerer;
    answerer.then(teclas.enviar({Qt::Key_Escape, Qt::Key_Return}));
    // The text goes in with blanks at both ends and is expected on screen without them.
    mostrarMensagemPadrao(QStringLiteral("  Usuário sem permissão!  "), 27, true);
    EXPECT_EQ(teclas.abertoDepois, (QList<bool>{true, false}));
    EXPECT_TRUE(answerer.shown.contains(QStringLiteral("Usuário sem permissão!")));
    // value(0) gives an empty string when no dialog was recorded, where an index would be out of
    // range.
    EXPECT_EQ(answerer.titles.value(0), QStringLiteral("Mensagem"));
}

TEST(MensagensPesagemDesossa, CancelEscapeAndCloseBoxCountAsCancellation)
{
    PesagemFalsa pesagem;
    for (const bool tecla : {false, true}) {
        SCOPED_TRACE(tecla ? "Escape" : "Cancelar");
        // The same PesagemFalsa serves both passes, so the counter is reset for each to expect
        // exactly one log.
        pesagem.logs = 0;
        TF_MensagensPesagemDesossa aviso(&pesagem);
        aviso.definirMensagem(QStringLiteral("Peso Inválido !!!"), 16);
        aviso.B_Continuar->hide();
        Teclas teclas;
        ModalAnswerer answerer;
        answerer.then([&](QWidget *d) {
            if (tecla)
                teclas.enviar({Qt::Key_Escape})(d);
            else
                ModalAnswerer::clickButton(d, QStringLiteral("B_Cancelar"));
        });
        aviso.exec();
        // In the button pass no key is sent and the list stays empty. In the Escape pass it holds
        // one false, for the closed notice.
        EXPECT_EQ(teclas.abertoDepois, tecla ? QList<bool>{false} : QList<bool>{});
        EXPECT_TRUE(pesagem.Cancelou);
        EXPECT_EQ(pesagem.logs, 1);
        EXPECT_EQ(answerer.unexpected, 0);
    }
    // The counter is not reset here. It still holds 1 from the Escape pass, and the check below
    // expects it unchanged.
    TF_MensagensPesagemDesossa aviso(&pesagem);
    ModalAnswerer answerer;
    answerer.then([](QWidget *d) { d->close(); });
    aviso.exec();
    EXPECT_TRUE(pesagem.Cancelou);
    EXPECT_EQ(pesagem.logs, 1); // the close box writes no log
}

namespace {

// Counts rows whose description matches exactly, so log rows with other texts do not matter.
int linhasLog(const QString &descricao)
{
    Query q(QStringLiteral("SELECT count(*) AS n FROM vordo_pec.pesagem_desossa_log WHERE descricao = :d"));
    q.bind(QStringLiteral("d"), descricao);
    q.first();
    return q.integer(QStringLiteral("n"));
}

// The weighing screen's log: one row per notice answered.
void gravarLog(const QString &descricao)
{
    Query q(QStringLiteral("INSERT INTO vordo_pec.pesagem_desossa_log"
                           " (id_pesagem_desossa, id_ordem_producao, data, username, descricao, liberacao)"
                           " VALUES (0, 1, localtimestamp(0), 'SUPERVISOR', :descricao, 1)"));
    q.bind(QStringLiteral("descricao"), descricao);
    q.exec();
}

// Answers the login dialog with a user and a password typed key by key.
ModalAnswerer::Answer login(const QString &usuario, const QString &senha)
{
    // The texts are captured by value because the answer runs later, when the arguments of login()
    // may be gone.
    return [usuario, senha](QWidget *d) {
        // The notice creates the login dialog itself, so the test has no pointer to it and finds
        // the fields by object name.
        auto *edit1 = d->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        auto *edit2 = d->findChild<QLineEdit *>(QStringLiteral("Edit2"));
        edit1->setText(usuario);
        QTest::keyClicks(edit2, senha);
        ModalAnswerer::clickButton(d, QStringLiteral("SpeedButton2"));
    };
}

} // namespace

TEST(MensagensPesagemDesossa, SupervisorReleaseLogsOneRowAndAllowsSaving)
{
    REQUIRE_TEST_DB();
    TestDb::instance();
    const QString descricao = QStringLiteral("PESO INVÁLIDO - liberação");
    PesagemFalsa pesagem;
    // Each GravaLog call inserts a real row, so the counter and the table are checked against each
    // other.
    pesagem.aoGravar = [&] { gravarLog(descricao); };
    TF_MensagensPesagemDesossa aviso(&pesagem);
    ModalAnswerer answerer;
    // The click waits for the login dialog, so it runs outside the answer.
    answerer.then([](QWidget *d) {
        QTimer::singleShot(0, d, [d] { ModalAnswerer::clickButton(d, QStringLiteral("B_Continuar")); });
    });
    // The second answer is for the login dialog, which opens while the click on B_Continuar is
    // still running. The password is typed in capitals and must still be accepted.
    answerer.then(login(QStringLiteral("supervisor"), TestDb::supervisorPassword().toUpper()));
    EXPECT_EQ(aviso.exec(), QDialog::Accepted);
    EXPECT_FALSE(pesagem.Cancelou);
    EXPECT_EQ(pesagem.logs, 1);
    EXPECT_EQ(linhasLog(descricao), 1);
    EXPECT_EQ(answerer.unexpected, 0);
}

TEST(MensagensPesagemDesossa, FailedLoginKeepsTheNoticeOpen)
{
    REQUIRE_TEST_DB();
    TestDb::instance();
    PesagemFalsa pesagem;
    TF_MensagensPesagemDesossa aviso(&pesagem);
    bool abertoAposFalha = false;
    ModalAnswerer answerer;
    answerer.then([&](QWidget *d) {
        // The pointer d is copied because it is a parameter of the outer answer, which has
        // returned when the timer fires. What is taken by reference lives in the test body.
        QTimer::singleShot(0, d, [&, d] {
            ModalAnswerer::clickButton(d, QStringLiteral("B_Continuar"));
            // The click returns only after the login dialog has ended, so this reads the notice
            // after the refusal. Cancelling next lets exec() return.
            abertoAposFalha = d->isVisible();
            ModalAnswerer::clickButton(d, QStringLiteral("B_Cancelar"));
        });
    });
    answerer.then(login(QStringLiteral("supervisor"), QStringLiteral("senha-errada")));
    aviso.exec();
    EXPECT_TRUE(abertoAposFalha);
    EXPECT_EQ(pesagem.logs, 1); // only the cancellation's
    EXPECT_TRUE(pesagem.Cancelou);
}
