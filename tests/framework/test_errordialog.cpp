/*
 * Checks how TF_Erro turns raw server error text into what the user sees. A constraint error opens
 * a dialog with a translated sentence, and the raw text can be copied with it. A text containing
 * CTB_ONLINE leads to the list of accounting inconsistencies instead, or to nothing when that list
 * is empty. Translate returns after the dialog has closed, so answers are queued before it is
 * called.
 */
#include "modal.h"
#include "plugin/errordialog.h"
#include "plugin/errorhook.h"
#include "plugin/inconsistencia.h"
#include "testdb.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A count always returns one row, so the result of first() needs no check.
int inconsistencias()
{
    Query q(QStringLiteral("SELECT count(*) AS n FROM vordo_fis.inconsistencia_contabilizacao"));
    q.first();
    return q.integer(QStringLiteral("n"));
}

// Errors that escape the dialogs are collected instead of shown.
struct ErrosCapturados
{
    QStringList mensagens;
    ErrosCapturados()
    {
        // The hook keeps a pointer to this object, so the destructor has to replace it with an
        // empty one. Otherwise a later error would write into a destroyed list.
        setErrorHook([this](const QString &m) { mensagens << m; });
    }
    ~ErrosCapturados() { setErrorHook({}); }
};

} // namespace

TEST(ErrorDialog, TwoErrorsInARowEnterClosesAndCopyGivesTheSecond)
{
    REQUIRE_TEST_DB();
    TestDb::instance();
    TF_Erro erro;
    ModalAnswerer answerer;
    // The button closes the first error and Enter the second. Both use the same TF_Erro, so the
    // memo and the clipboard must end up with the second message alone.
    answerer.click(QStringLiteral("SpeedButton1"));
    answerer.then([](QWidget *d) {
        // The menu's Enter shortcut answers only once the dialog is the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d->findChild<QTextEdit *>(QStringLiteral("Memo1")), Qt::Key_Return);
    });
    erro.Translate(QStringLiteral("ERROR:  duplicate key value violates unique constraint \"x_pk\""));
    const QString segunda = QStringLiteral("ERROR:  null value in column \"peso\" violates not-null constraint");
    erro.Translate(segunda);
    EXPECT_EQ(answerer.pending(), 0); // Enter closed the second one
    EXPECT_EQ(erro.Memo1->toPlainText(), QStringLiteral("O campo PESO é de preenchimento obrigatório!"));
    erro.Copiarinformaestcnicas1Click();
    // The column name is taken from the quotes and put in upper case, so "peso" becomes PESO. The
    // server's text follows unchanged under its own heading.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\nO campo PESO é de preenchimento obrigatório!\n\n"
                             "****** Mensagem Técnica ******\n") +
                  segunda);
}

TEST(ErrorDialog, AccountingErrorWithEmptyListShowsNothing)
{
    REQUIRE_TEST_DB();
    TestDb::instance();
    ErrosCapturados erros;
    TF_Erro erro;
    ModalAnswerer answerer;
    erro.Translate(QStringLiteral("ERROR:  CTB_ONLINE: lançamento sem conta"));
    // Runs events that are still queued, so a dialog or error posted for later would show up
    // before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(answerer.titles.isEmpty());
    EXPECT_EQ(answerer.unexpected, 0);
    EXPECT_TRUE(erros.mensagens.isEmpty());
    EXPECT_EQ(inconsistencias(), 0);
}

TEST(ErrorDialog, AccountingErrorListsPrintsAndClearsTheInconsistencies)
{
    REQUIRE_TEST_DB();
    TestDb::instance();
    ErrosCapturados erros;
    Query(QStringLiteral("SELECT pkg_inconsistencia_contabil.registrar('CH-1', 'NF', '123', 'Conta contábil não "
                         "informada para o produto 55 na operação de entrada da desossa.')"))
        .exec();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("inconsistencias.pdf"));
    // Starts at -1, which no row count can equal, so a skipped answer is noticed.
    int linhasNaGrade = -1;
    TF_Erro erro;
    ModalAnswerer answerer;
    answerer.then([&](QWidget *d) {
        // The cast gives null for any other kind of dialog, so this also checks which screen was
        // opened.
        auto *tela = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(d);
        ASSERT_NE(tela, nullptr);
        linhasNaGrade = tela->Q_Inconsistencia.recordCount();
        QPrinter printer(QPrinter::HighResolution);
        // Output to a PDF file needs no printer, and its size shows afterwards that the report was
        // written.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        tela->Relatorio(printer);
        QTest::keyClick(tela, Qt::Key_Escape);
    });
    erro.Translate(QStringLiteral("ERROR:  CTB_ONLINE"));
    EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Inconsistências Contábeis")});
    EXPECT_EQ(linhasNaGrade, 1);
    EXPECT_GT(QFile(pdf).size(), 1000);
    // The row registered at the start is gone once the screen has closed.
    EXPECT_EQ(inconsistencias(), 0);
    EXPECT_TRUE(erros.mensagens.isEmpty());
}
