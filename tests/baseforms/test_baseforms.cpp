/*
 * Sends synthetic keys and clicks to the base forms, checks focus, visibility and dialog result,
 * then compares the SQL text built by ordenarConsultaPorCampo. The focus and OK tests share a
 * fixture that fills a form with inputs, shows it and waits until its window is active, since
 * QApplication::focusWidget() follows the active window. Each step focuses a widget first and then
 * sends the key. A QApplication has to exist before these tests run.
 */
#include "framework/baseforms.h"
#include "modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A template, so that both form classes meet the same widgets. `form` is declared first because
// the initialisers below it call form.conteudo().
template <typename Form> struct Tela
{
    Form form;
    // Qt's default tab order is creation order, here a, b, memo, grade, c. The tests count on b
    // following a and grade following memo.
    QLineEdit *a = new QLineEdit(form.conteudo());
    QLineEdit *b = new QLineEdit(form.conteudo());
    QPlainTextEdit *memo = new QPlainTextEdit(form.conteudo());
    QTableView *grade = new QTableView(form.conteudo());
    QLineEdit *c = new QLineEdit(form.conteudo());
    QStandardItemModel modelo{2, 3};

    Tela()
    {
        auto *layout = new QVBoxLayout(form.conteudo());
        for (QWidget *w : std::initializer_list<QWidget *>{a, b, memo, grade, c})
            layout->addWidget(w);
        grade->setModel(&modelo);
        // Without edit triggers no key can open a cell editor, which would take the focus from the
        // grid.
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        form.show();
        QApplication::setActiveWindow(&form);
        // EXPECT, because ASSERT returns from its function and cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void foco(QWidget *w)
    {
        w->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

TEST(SingleForm, EnterMovesToTheNextFieldButNotOutOfTextsAndGrids)
{
    Tela<TF_Single_Form5> t;
    t.foco(t.a);
    QTest::keyClick(t.a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t.b);

    t.foco(t.memo);
    QTest::keyClicks(t.memo, QStringLiteral("linha"));
    QTest::keyClick(t.memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t.memo);
    EXPECT_EQ(t.memo->toPlainText(), QStringLiteral("linha\n"));

    // In the last column of a grid, Enter goes back to the first column of the same row.
    t.foco(t.grade);
    t.grade->setCurrentIndex(t.modelo.index(1, 2));
    QTest::keyClick(t.grade, Qt::Key_Return);
    EXPECT_EQ(t.grade->currentIndex(), t.modelo.index(1, 0));
    QTest::keyClick(t.grade, Qt::Key_Enter);
    EXPECT_EQ(t.grade->currentIndex(), t.modelo.index(1, 1));
    EXPECT_EQ(QApplication::focusWidget(), t.grade);
}

TEST(SingleForm, EscapeClosesThroughTheClosePath)
{
    struct Tela2 : TF_Single_Form5
    {
        int pedidos = 0;
        bool recusar = true;
        // A close event arrives accepted, so with `recusar` false the form closes without more
        // code here.
        void closeEvent(QCloseEvent *e) override
        {
            ++pedidos;
            if (recusar)
                e->ignore();
        }
    } form;
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.pedidos, 1);
    EXPECT_TRUE(form.isVisible()); // the screen's close check kept it open
    form.recusar = false;
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(FilterDialog, EnterLeavesTextsEscapeDoesNothing)
{
    Tela<TFilter5> t;
    t.foco(t.memo);
    // Unlike in the single form, Return must add no line break here, hence the check for empty
    // text below.
    QTest::keyClick(t.memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t.grade);
    EXPECT_TRUE(t.memo->toPlainText().isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(t.form.isVisible());
}

TEST(FilterDialog, OkRunsTheExitCheckFirstAndStaysOpenWhenItRefuses)
{
    Tela<TFilter5> t;
    // Throwing is how the check refuses: "ruim" keeps the dialog open, "bom" lets it be accepted.
    definirValidacaoSaida(t.a, [&t] {
        if (t.a->text() == QLatin1String("ruim"))
            throw std::runtime_error("valor inválido");
    });
    t.foco(t.a);
    t.a->setText(QStringLiteral("ruim"));
    t.form.SpeedButton2->click();
    EXPECT_TRUE(t.form.isVisible());
    // 0 is also QDialog::Rejected, so only the visibility check shows that the dialog was not
    // closed.
    EXPECT_EQ(t.form.result(), 0);
    t.foco(t.a);
    t.a->setText(QStringLiteral("bom"));
    t.form.SpeedButton2->click();
    EXPECT_FALSE(t.form.isVisible());
    EXPECT_EQ(t.form.result(), QDialog::Accepted);
}

TEST(ConsultForm, OrderingByTitleKeepsOneOrderClause)
{
    const QString base = QStringLiteral("SELECT * FROM t\n/* Clausula WHERE */\nWHERE x = 1");
    const QString uma = ordenarConsultaPorCampo(base, QStringLiteral("NOME"));
    // Ordering the already ordered text replaces its ORDER BY block, and the quote inside PE"SO is
    // doubled within the quoted name.
    const QString duas = ordenarConsultaPorCampo(uma, QStringLiteral("PE\"SO"));
    EXPECT_EQ(uma, base + QStringLiteral("\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NOME\""));
    EXPECT_EQ(duas, base + QStringLiteral("\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"PE\"\"SO\""));
    EXPECT_EQ(duas.count(QStringLiteral("/* Clausula ORDER BY */")), 1);
    // A marker on the first line counts as absent.
    EXPECT_EQ(ordenarConsultaPorCampo(QStringLiteral("/* Clausula ORDER BY */ SELECT 1"), QStringLiteral("A")),
              QStringLiteral(
                  "/* Clausula ORDER BY */ SELECT 1\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"A\""));
}
