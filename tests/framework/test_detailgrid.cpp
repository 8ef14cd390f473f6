/*
 * Drives the record dialog TF_DetailGrid5 against a real table and checks what reaches the
 * database. The fixture rebuilds the table with two rows, opens a query on it, wraps the query in
 * a TabelaCache that holds the write statements, and puts a grid on the query into the form.
 * NovoRegistro and AlteraRegistro return only when the dialog has closed, so a test queues its
 * answers in a ModalAnswerer first and checks the outcome afterwards.
 */
#include "framework/detailgrid5.h"
#include "modal.h"
#include "testdb.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class GradeTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        TestDb &db = TestDb::instance();
        // Dropping and recreating the table gives each test the rows 1 Paleta and 2 Cupim,
        // whatever an earlier test wrote. Emptying restricao_usuario removes the 'U' row that one
        // test inserts.
        db.admin(
            QStringLiteral("DROP TABLE IF EXISTS vordo.teste_grade;"
                           "CREATE TABLE vordo.teste_grade (id integer PRIMARY KEY, descricao varchar(20) NOT NULL);"
                           "INSERT INTO vordo.teste_grade VALUES (1, 'Paleta'), (2, 'Cupim');"
                           "GRANT ALL ON vordo.teste_grade TO vordo_user;"
                           "DELETE FROM vordo.restricao_usuario;"));
        consulta = std::make_unique<Dataset>(QStringLiteral("Q_Grade"),
                                             QStringLiteral("SELECT id, descricao FROM vordo.teste_grade ORDER BY id"));
        consulta->open();
        // Update and delete find the row by :OLD_ID, and the update writes descricao alone, so a
        // changed id would not be stored.
        tabela = std::make_unique<TabelaCache>(
            *consulta, QStringLiteral("INSERT INTO vordo.teste_grade (id, descricao) VALUES (:ID, :DESCRICAO)"),
            QStringLiteral("UPDATE vordo.teste_grade SET descricao = :DESCRICAO WHERE id = :OLD_ID"),
            QStringLiteral("DELETE FROM vordo.teste_grade WHERE id = :OLD_ID"));
        auto *layout = new QVBoxLayout(form.conteudo());
        grade = new QTableView(form.conteudo());
        grade->setObjectName(QStringLiteral("DBGrid1"));
        grade->setModel(consulta.get());
        layout->addWidget(grade);
    }

    // Reads through a new Query, so the result is what the server holds and not the edited values
    // in the cache. A missing row gives a null string, which the delete test relies on.
    QString descricao(int id)
    {
        Query q(QStringLiteral("SELECT descricao FROM vordo.teste_grade WHERE id = :id"));
        q.bind(QStringLiteral("id"), id);
        return q.first() ? q.text(QStringLiteral("descricao")) : QString();
    }

    TF_DetailGrid5 form;
    QTableView *grade = nullptr;
    // Members are destroyed in reverse order, so tabela goes before the Dataset it was built on.
    // The grid belongs to its parent widget and is not deleted here.
    std::unique_ptr<Dataset> consulta;
    std::unique_ptr<TabelaCache> tabela;
};

} // namespace

TEST_F(GradeTeste, FailedSaveKeepsEditingThenSaves)
{
    int commits = 0;
    // Adds 1 for tipo 0 and nothing for other values, so the final 1 shows that the failed save
    // did not count as a commit.
    form.OnCommit = [&](int tipo) { commits += tipo == 0; };
    QString erro;
    ModalAnswerer answerer;
    answerer.then([&](QWidget *) {
        tabela->setCampo(QStringLiteral("ID"), 3);
        try {
            form.Grava(); // descricao is required
        } catch (const DbError &e) {
            erro = e.message();
        }
        // The id is not set again after the refused save. Finding row 3 later therefore proves
        // that the pending insert survived the error.
        EXPECT_EQ(tabela->estado(), TabelaCache::Estado::Insercao);
        tabela->setCampo(QStringLiteral("DESCRICAO"), QStringLiteral("Acém"));
        ModalAnswerer::clickButton(&form, QStringLiteral("B_Grava"));
    });
    form.NovoRegistro(tabela.get());
    EXPECT_TRUE(erro.contains(QStringLiteral("not-null")));
    EXPECT_EQ(descricao(3), QStringLiteral("Acém"));
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(answerer.unexpected, 0);
}

TEST_F(GradeTeste, WithoutUpdateRightEverythingButSairIsDisabled)
{
    TestDb::instance().admin(QStringLiteral("INSERT INTO vordo.restricao_usuario VALUES ('OPERADOR', 'U')"));
    // The flags start opposite to the expected values, so an answer that never ran would fail the
    // test.
    bool grava = true, novo = true, novo1 = true, sair = false, sair1 = false, somenteLeitura = false;
    ModalAnswerer answerer;
    answerer.then([&](QWidget *) {
        grava = form.B_Grava->isEnabled();
        novo = form.B_Novo->isEnabled();
        novo1 = form.Novo1->isEnabled();
        sair = form.B_Sair->isEnabled();
        sair1 = form.Sair1->isEnabled();
        somenteLeitura = grade->editTriggers() == QAbstractItemView::NoEditTriggers;
        // Gives Escape a changed field to meet. Only one title is recorded, so no question opened,
        // and row 1 keeps its text.
        tabela->setCampo(QStringLiteral("DESCRICAO"), QStringLiteral("Mudou"));
        QTest::keyClick(&form, Qt::Key_Escape); // closes without a question
    });
    form.AlteraRegistro(tabela.get());
    EXPECT_TRUE(form.NO_Update);
    EXPECT_FALSE(grava || novo || novo1);
    EXPECT_TRUE(sair && sair1);
    EXPECT_TRUE(somenteLeitura);
    EXPECT_EQ(answerer.titles.size(), 1);
    EXPECT_EQ(descricao(1), QStringLiteral("Paleta"));

    // The next insert undoes the read-only mode.
    TestDb::instance().admin(QStringLiteral("DELETE FROM vordo.restricao_usuario"));
    answerer.then([&](QWidget *) {
        grava = form.B_Grava->isEnabled();
        form.close();
    });
    form.NovoRegistro(tabela.get());
    EXPECT_TRUE(grava);
}

TEST_F(GradeTeste, EscapeWithChangesAsksAndCancelKeepsTheScreen)
{
    bool abertoAposCancelar = false;
    ModalAnswerer answerer;
    answerer.then([&](QWidget *) {
        // Escape blocks until its question is answered. The zero timer lets this answer return
        // first, so the queued Cancel and No can be used.
        QTimer::singleShot(0, &form, [&] {
            tabela->setCampo(QStringLiteral("DESCRICAO"), QStringLiteral("Mudou"));
            QTest::keyClick(&form, Qt::Key_Escape);
            abertoAposCancelar = form.isVisible();
            // The first Escape meets Cancel and the form stays. This second one meets No, which
            // closes the form and drops the change.
            QTest::keyClick(&form, Qt::Key_Escape);
        });
    });
    answerer.click(QStringLiteral("Cancel"));
    answerer.click(QStringLiteral("No"));
    form.AlteraRegistro(tabela.get());
    EXPECT_TRUE(abertoAposCancelar);
    EXPECT_EQ(answerer.shown.count(QStringLiteral("Dados alterados. Deseja gravar o registro?")), 2);
    EXPECT_EQ(descricao(1), QStringLiteral("Paleta"));
    EXPECT_FALSE(tabela->UpdatesPending());
}

TEST_F(GradeTeste, DeleteWithoutQuestionOnlyForYes)
{
    // The record number counts from 0: with ORDER BY id, record 1 is the row with id 2.
    consulta->setRecNo(1);
    form.ExcluiRegistro(tabela.get(), false, 7);
    EXPECT_EQ(descricao(2), QStringLiteral("Cupim"));
    // The last argument stands for the answer to a question that is not asked: 7 above left the
    // row in place, 6 deletes it.
    form.ExcluiRegistro(tabela.get(), false, 6);
    EXPECT_TRUE(descricao(2).isEmpty());
    EXPECT_EQ(consulta->recordCount(), 1);
}
