/*
 * Checks how a search condition is built into SQL and how the search dialog behaves on a small
 * table of cuts. The first test works on strings alone; the dialog tests create the table once and
 * then call Open, which blocks until the dialog closes. The searches are therefore typed by a
 * callback queued in ModalAnswerer beforehand, which leaves its counts in locals of the test.
 * Those locals are checked after Open returns.
 */
#include "framework/pesquisaglobal.h"
#include "framework/pesquisasql.h"
#include "modal.h"
#include "testdb.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

void criarCortes()
{
    static bool criado = false;
    if (criado)
        return;
    // The doubled quotes make row 5 hold x' OR '1'='1, so that a text full of SQL quotes exists as
    // real data to be found.
    TestDb::instance().admin(
        QStringLiteral("CREATE TABLE vordo.teste_corte (codigo integer PRIMARY KEY, descricao varchar(40));"
                       "INSERT INTO vordo.teste_corte VALUES (1, 'Picanha'), (2, 'Alcatra'), (3, 'Capa de picanha'),"
                       " (4, 'Fraldinha'), (5, 'x'' OR ''1''=''1');"
                       "GRANT SELECT ON vordo.teste_corte TO vordo_user;"));
    // Set last, so a creation that throws is tried again by the next test. Once the table exists,
    // a second CREATE TABLE would fail.
    criado = true;
}

const QString kCortes = QStringLiteral("SELECT codigo, descricao FROM vordo.teste_corte");

// Runs one search as an operator would. The operator is looked up by its item data, not its shown
// text, and selectAll makes the typed keys replace the previous search. Callers read Query right
// after, so the search has to finish within the Return key press.
void pesquisar(TF_PesquisaGlobal5 &d, const QString &operador, const QString &texto)
{
    d.ComboBox1->setCurrentText(QStringLiteral("descricao"));
    d.ComboBox2->setCurrentIndex(d.ComboBox2->findData(operador));
    d.Word_Search->setFocus();
    d.Word_Search->selectAll();
    QTest::keyClicks(d.Word_Search, texto);
    QTest::keyClick(d.Word_Search, Qt::Key_Return);
}

} // namespace

TEST(PesquisaSql, ColumnsMustComeFromTheStatement)
{
    QString valor;
    const QString sql = pesquisasql::envolver(QStringLiteral("SELECT a FROM t"), {});
    EXPECT_THROW(pesquisasql::aplicarCondicao(sql, {QStringLiteral("a")}, QStringLiteral("a\" OR 1=1 --"),
                                              QStringLiteral("="), pesquisasql::Caixa::Identico, QStringLiteral("1"),
                                              valor),
                 DbError);
    // " AbC " is trimmed, lower-cased and given a leading %, so valor becomes "%abc" while the
    // statement holds just the placeholder.
    const QString filtrada =
        pesquisasql::aplicarCondicao(sql, {QStringLiteral("a")}, QStringLiteral("a"), QStringLiteral("Finalizado"),
                                     pesquisasql::Caixa::Minusculas, QStringLiteral(" AbC "), valor);
    EXPECT_EQ(valor, QStringLiteral("%abc"));
    EXPECT_TRUE(filtrada.contains(QStringLiteral("WHERE Lower(CAST(\"a\" AS text)) LIKE :PESQUISA")));
    EXPECT_FALSE(filtrada.contains(QStringLiteral("abc")));
}

TEST(PesquisaGlobal5, SearchesReplaceEachOtherAndOneRowIsThePick)
{
    REQUIRE_TEST_DB();
    criarCortes();
    TF_PesquisaGlobal5 dialogo;
    // Starting at -1 makes the test fail if the callback never runs.
    int contendo = -1, injecao = -1, ordenadas = -1;
    QString primeiraOrdenada;
    bool localizaDesabilitado = false;
    ModalAnswerer answerer;
    answerer.then([&](QWidget *) {
        QTimer::singleShot(0, &dialogo, [&] {
            localizaDesabilitado = !dialogo.B_Localiza->isEnabled();
            pesquisar(dialogo, QStringLiteral("Contendo"), QStringLiteral("pic"));
            contendo = dialogo.Query.recordCount();
            // What the operator types is a value, never part of the statement.
            pesquisar(dialogo, QStringLiteral("="), QStringLiteral("zz' OR '1'='1"));
            // No description equals this text, so 0 rows; pasted into the statement it would have
            // matched all five.
            injecao = dialogo.Query.recordCount();
            pesquisar(dialogo, QStringLiteral("Contendo"), QStringLiteral("a"));
            // Section 1 is descricao. Sorting keeps the filter: the four cuts with an "a" remain,
            // and Alcatra moves to the front.
            emit dialogo.DBGrid1->horizontalHeader()->sectionClicked(1);
            ordenadas = dialogo.Query.recordCount();
            primeiraOrdenada = dialogo.Query.fieldAt(0, QStringLiteral("descricao")).toString();
            // Must come last: "fral" leaves just Fraldinha, codigo 4, and a single row closes the
            // dialog.
            pesquisar(dialogo, QStringLiteral("Iniciado"), QStringLiteral("fral"));
        });
    });
    QVariant resultado;
    EXPECT_TRUE(dialogo.Open(kCortes, 1, resultado, {}, pgStyle::pgWordSearch, 1, 2));
    EXPECT_TRUE(localizaDesabilitado);
    EXPECT_EQ(contendo, 2);
    EXPECT_EQ(injecao, 0);
    EXPECT_EQ(ordenadas, 4);
    EXPECT_EQ(primeiraOrdenada, QStringLiteral("Alcatra"));
    EXPECT_EQ(resultado.toInt(), 4);
}

TEST(PesquisaGlobal5, IdenticalCaseFindsTheTypedTextAndEscapeCancels)
{
    REQUIRE_TEST_DB();
    criarCortes();
    TF_PesquisaGlobal5 dialogo;
    int encontradas = -1;
    ModalAnswerer answerer;
    answerer.then([&](QWidget *) {
        QTimer::singleShot(0, &dialogo, [&] {
            dialogo.RadioIdentico->setChecked(true);
            pesquisar(dialogo, QStringLiteral("="), QStringLiteral("x' OR '1'='1"));
            encontradas = dialogo.Query.recordCount();
            // One row found closes the dialog with it; nothing more to press.
        });
    });
    QVariant resultado;
    EXPECT_TRUE(dialogo.Open(kCortes, 1, resultado, QStringLiteral("descricao"), pgStyle::pgWordSearch, 1, 2));
    EXPECT_EQ(encontradas, 1);
    EXPECT_EQ(resultado.toInt(), 5);

    // The same dialog is opened again. Cancelling has to clear resultado, which still holds 5 from
    // the first pick.
    answerer.then([&](QWidget *) { QTest::keyClick(dialogo.DBGrid1, Qt::Key_Escape); });
    EXPECT_FALSE(dialogo.Open(kCortes, 1, resultado, {}, pgStyle::pgSingle, 1, 2));
    EXPECT_TRUE(resultado.isNull());
}
