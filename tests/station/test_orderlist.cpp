/*
 * Drives the weighing order list window against the test database and compares what it shows with
 * the rows stored there. Fixture helpers open the window, read its dataset by field name and pick
 * a line, while the tests click buttons, change filters or alter rows behind the window's back. A
 * ModalAnswerer holds the queued answers to dialogs and records their texts, so it has to exist
 * before the action that raises them. The window is built only in abrir(), after the environment
 * and any parameters it depends on are set. The row colour rule is checked separately, with
 * neither window nor database.
 */
#include "modal.h"
#include "plugin/utilities.h"
#include "station/ordemproducao.h"
#include "station/pesagemdesossa.h"
#include "testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// The order list with the supervisor's consent given, so closing by hand can be tested
// without the login dialog.
class ListaComSupervisor : public TF_PesagemDesossa
{
public:
    // Counts the calls that would show a station, so a refused start leaves it at 0 and an
    // accepted one takes it to 1.
    int estacoesAbertas = 0;

protected:
    bool loginSupervisorEncerramento() override { return true; }
    // Counting instead of calling the base keeps the test on the list, with no station window to
    // close.
    void mostrarEstacaoPesagem() override { ++estacoesAbertas; }
};

class OrderList : public ::testing::Test
{
protected:
    // ClientName is set before abrir() constructs the window, because the terminal name expected
    // later is this value.
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        TestDb::instance();
        qputenv("ClientName", "DESOSSA01");
    }

    // Builds a new window on each call, so a second call in one test starts from the parameters as
    // they are then. Dialogs raised during opening need their answers queued beforehand. The
    // ASSERT returns from this helper only, not from the calling test.
    void abrir()
    {
        lista = std::make_unique<ListaComSupervisor>();
        lista->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.get()));
    }

    // Reads by row index over the whole result and returns the values as text, so an order id
    // compares as "1". Order and duplicates are kept; an empty list gives an empty result.
    QStringList coluna(const char *campo) const
    {
        QStringList valores;
        for (int r = 0; r < lista->Q_PesagemDesossa.recordCount(); ++r)
            valores << lista->Q_PesagemDesossa.fieldAt(r, QString::fromLatin1(campo)).toString();
        return valores;
    }

    // On success the found order becomes the current record, which text(), num() and the button
    // handlers then work on. False means the list has no such order, so callers assert the result
    // before going on.
    bool posicionar(double ordem) { return lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem); }

    // Picks the first line with the given process type, relying on combo indexes matching the
    // record numbers of Q_Linha.
    void escolherLinha(const QString &tipoProcesso)
    {
        for (int r = 0; r < lista->Q_Linha.recordCount(); ++r)
            if (lista->Q_Linha.fieldAt(r, QStringLiteral("TIPO_PROCESSO")).toString() == tipoProcesso) {
                lista->DBLookupComboBox2->setCurrentIndex(r);
                // QComboBox emits activated only for a user's choice, so setCurrentIndex alone
                // would not trigger what is connected to it.
                emit lista->DBLookupComboBox2->activated(r);
                return;
            }
        FAIL() << "no line of type " << tipoProcesso.toStdString();
    }

    // Runs a query for a single number. No row gives -1, which a count cannot return, so it is not
    // mistaken for a real zero; a NULL value reads as 0.
    double valor(const QString &sql)
    {
        Query q(sql);
        return q.first() ? q.value(0).toDouble() : -1;
    }

    // Null until abrir() runs. As a fixture member it outlives the locals of the test body,
    // including a ModalAnswerer.
    std::unique_ptr<ListaComSupervisor> lista;
};

} // namespace

TEST_F(OrderList, ShowsTheOrdersOfTheDefaultLineForToday)
{
    // Created before abrir() with no answer queued, since opening the default line should raise no
    // dialog at all.
    ModalAnswerer modais;
    abrir();
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'\n').toStdString();
    EXPECT_EQ(lista->NomeTerminal, QStringLiteral("DESOSSA01"));
    EXPECT_TRUE(lista->parametro_balanca);
    EXPECT_EQ(lista->Q_Linha.text(QStringLiteral("TIPO_PROCESSO")), QStringLiteral("D"));
    EXPECT_EQ(lista->AdrockDateTimeEdit1->date(), QDate::currentDate());
    ASSERT_FALSE(lista->Q_PesagemDesossa.isEmpty());
    EXPECT_TRUE(lista->btnIniciar->isEnabled());
    const QStringList ordens = coluna("ID_ORDEM_PRODUCAO");
    // Checks for membership rather than an exact list, so further orders for today do not break
    // the test.
    EXPECT_TRUE(ordens.contains(QStringLiteral("1")) && ordens.contains(QStringLiteral("2")))
        << ordens.join(u',').toStdString();
    // Flat list on a deboning line: no grouping rows.
    EXPECT_EQ(lista->gridModel->rowCount(), lista->Q_PesagemDesossa.recordCount());
    EXPECT_FALSE(lista->cxGrid1DBBandedTableView1->isColumnHidden(TCF_PesagemDesossa::ColDataAbate));
    EXPECT_TRUE(lista->cxGrid1DBBandedTableView1->isColumnHidden(TCF_PesagemDesossa::ColSituacaoOP));
}

TEST_F(OrderList, TheKeyboardStartsOnTheListAndNeverMovesTheDate)
{
    abrir();
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // focus checks have to wait for that.
    lista->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lista.get()));
    EXPECT_EQ(QApplication::focusWidget(), lista->cxGrid1DBBandedTableView1);
    const QDate data = lista->AdrockDateTimeEdit1->date();
    const int ordens = lista->Q_PesagemDesossa.recordCount();
    // With a single order the arrow keys would have nowhere to move, and the check would prove
    // little.
    ASSERT_GT(ordens, 1);

    // Round the whole tab chain: the date is never in it; the arrows move in the list.
    for (int i = 0; i < 20; ++i) {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        // Both tests are needed: isAncestorOf() is false for the widget itself, and a date edit
        // can hand focus to its inner line edit.
        EXPECT_FALSE(foco == lista->AdrockDateTimeEdit1 || lista->AdrockDateTimeEdit1->isAncestorOf(foco)) << i;
        if (foco == lista->cxGrid1DBBandedTableView1)
            for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down})
                QTest::keyClick(foco, k);
        QTest::keyClick(foco, Qt::Key_Tab);
    }
    // Down, Up, Down nets one step down, so keys that reached the date would leave it changed.
    // Pressing only Down and Up would cancel out and hide that.
    EXPECT_EQ(lista->AdrockDateTimeEdit1->date(), data);
    EXPECT_EQ(lista->Q_PesagemDesossa.recordCount(), ordens);
}

// PESADAS has two meanings: the sum of the weights when the unit is KG, otherwise the number of
// weighings. Each is recomputed from pesagem_desossa, so three weighings of 10 count as 30 for a
// KG order and as 3 for another.
TEST_F(OrderList, RealizadaIsKilogramsForKgOrdersAndWeighingsOtherwise)
{
    abrir();
    ASSERT_TRUE(posicionar(1));
    EXPECT_EQ(lista->Q_PesagemDesossa.text(QStringLiteral("CODIGO_UNIDADE_MEDIDA")), QStringLiteral("KG"));
    EXPECT_DOUBLE_EQ(lista->Q_PesagemDesossa.num(QStringLiteral("PESADAS")),
                     valor(QStringLiteral(
                         "SELECT COALESCE(SUM(peso), 0) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1")));
    ASSERT_TRUE(posicionar(2));
    EXPECT_NE(lista->Q_PesagemDesossa.text(QStringLiteral("CODIGO_UNIDADE_MEDIDA")), QStringLiteral("KG"));
    const double pecas =
        valor(QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 2"));
    // Keeps the comparison below from passing merely because both sides are zero.
    EXPECT_GT(pecas, 0);
    EXPECT_DOUBLE_EQ(lista->Q_PesagemDesossa.num(QStringLiteral("PESADAS")), pecas);
}

TEST_F(OrderList, AFutureDateIsRefused)
{
    abrir();
    ModalAnswerer modais;
    // The second OK is spare; the test still requires exactly one message to have been shown.
    modais.click(QStringLiteral("OK")).click(QStringLiteral("OK"));
    const int antes = lista->Q_PesagemDesossa.recordCount();
    lista->AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(1)); // the change searches
    EXPECT_EQ(modais.shown, QStringList{QStringLiteral("Data ordem não pode ser maior que a atual !")});
    EXPECT_EQ(lista->Q_PesagemDesossa.recordCount(), antes); // the list was not searched again
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(OrderList, AStationOpensOnlyForAStartedTable)
{
    abrir();
    ModalAnswerer modais;
    modais.click(QStringLiteral("OK"));
    // -1 means not found yet. The loop keeps the first row of each situation, and the assertions
    // after it stop the test before a negative number reaches setRecNo().
    int programada = -1, iniciada = -1;
    for (int r = 0; r < lista->Q_PesagemDesossa.recordCount(); ++r) {
        const QString s = lista->Q_PesagemDesossa.fieldAt(r, QStringLiteral("SITUACAO_TABELA_PCP")).toString();
        if (s == QLatin1String("Programada") && programada < 0)
            programada = r;
        if (s == QLatin1String("Iniciada") && iniciada < 0)
            iniciada = r;
    }
    ASSERT_GE(programada, 0);
    ASSERT_GE(iniciada, 0);
    lista->Q_PesagemDesossa.setRecNo(programada);
    lista->btnIniciar->click();
    EXPECT_EQ(modais.shown,
              QStringList{QStringLiteral(
                  "Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. ")});
    EXPECT_EQ(lista->estacoesAbertas, 0);
    // The same button is pressed on a started table. No second OK is queued, so this start has to
    // go through without a dialog.
    lista->Q_PesagemDesossa.setRecNo(iniciada);
    lista->btnIniciar->click();
    EXPECT_EQ(lista->estacoesAbertas, 1);
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(OrderList, IndustrialLinesFilterBySituation)
{
    abrir();
    escolherLinha(QStringLiteral("I"));
    ASSERT_TRUE(lista->pnlFiltraSituacao->isVisibleTo(lista.get()));
    EXPECT_TRUE(lista->B_EncerrarOP->isVisibleTo(lista.get()));
    // Ativa and Desativada are ticked at the start.
    QStringList situacoes = coluna("SITUACAO_OP");
    // The rows repeat situations in list order, so they are reduced to a sorted set: Desativada,
    // Ativa, Ativa becomes Ativa, Desativada.
    situacoes.removeDuplicates();
    situacoes.sort();
    EXPECT_EQ(situacoes, (QStringList{QStringLiteral("Ativa"), QStringLiteral("Desativada")}));
    // Grouped by production table, every group expanded.
    int linhas = 0;
    // Top-level rows are the groups and their children the orders. Adding up the children, for
    // example 2 + 3 = 5, must give the record count, so no order is dropped or shown twice.
    for (int g = 0; g < lista->gridModel->rowCount(); ++g) {
        const QModelIndex grupo = lista->gridModel->index(g, 0);
        EXPECT_GT(lista->gridModel->rowCount(grupo), 0);
        EXPECT_TRUE(lista->cxGrid1DBBandedTableView1->isExpanded(grupo));
        linhas += lista->gridModel->rowCount(grupo);
    }
    EXPECT_EQ(linhas, lista->Q_PesagemDesossa.recordCount());

    lista->chkProgramada->click();
    EXPECT_TRUE(coluna("SITUACAO_OP").contains(QStringLiteral("Programada")));
    // click() acts as a user would and emits clicked, which setChecked() does not. The isChecked()
    // guard matters because clicking an unticked box would tick it. With none ticked, the result
    // must be an empty list, not an unfiltered one.
    for (QCheckBox *box : {lista->chkProgramada, lista->chkIniciado, lista->chkEncerrada})
        if (box->isChecked())
            box->click();
    EXPECT_TRUE(lista->Q_PesagemDesossa.isEmpty());
    EXPECT_FALSE(lista->btnIniciar->isEnabled());
}

TEST_F(OrderList, ClosingByHandWritesOnceAndRefusesAClosedOrder)
{
    abrir();
    lista->B_Encerra->setVisible(true);
    ModalAnswerer modais;
    modais.click(QStringLiteral("OK"));
    const QString logs = QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa_log");
    // The log may already hold rows, so the checks compare against this starting count: unchanged
    // after the refusal, one more after the real closing.
    const double antes = valor(logs);

    ASSERT_TRUE(posicionar(4));
    ASSERT_EQ(lista->Q_PesagemDesossa.text(QStringLiteral("SITUACAO")), QStringLiteral("A"));
    // Order 4 is already in situation A, so the handler must show the message and write nothing.
    // This uses up the only queued OK; closing order 3 afterwards has to run without a dialog.
    lista->B_EncerraClick();
    EXPECT_EQ(modais.shown, QStringList{QStringLiteral("Ordem Já Encerrada ou Finalizada Automaticamente!")});
    EXPECT_EQ(valor(logs), antes);

    ASSERT_TRUE(posicionar(3));
    ASSERT_EQ(lista->Q_PesagemDesossa.text(QStringLiteral("SITUACAO")), QStringLiteral("P"));
    lista->B_EncerraClick();
    EXPECT_EQ(valor(logs), antes + 1);
    // The log text carries the situation held before closing, here P, and the trailing space is
    // part of the compared string.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa_log WHERE id_ordem_producao = 3 AND "
                             "descricao = 'ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P ' AND username = 'OPERADOR' "
                             "AND liberacao = 0 AND id_pesagem_desossa = 0")),
        1);
    // Reads the order's own table instead of the list, proving that the change from P to A was
    // stored.
    Query situacao(QStringLiteral("SELECT situacao FROM vordo_pcp.ordem_producao WHERE id_ordem_producao = 3"));
    ASSERT_TRUE(situacao.first());
    EXPECT_EQ(situacao.text(QStringLiteral("situacao")), QStringLiteral("A"));
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(OrderList, ProductionPerLocationNeedsTheUsersLocation)
{
    // The parameter and the user's location row are changed before any window opens, because
    // opening already runs a search that depends on them.
    TestDb &t = TestDb::instance();
    t.admin(QStringLiteral("UPDATE vordo_pcp.parametros SET producao_por_local = 1 WHERE codigo_empresa = 1; "
                           "DELETE FROM vordo_pcp.local_producao_usuario WHERE usuario = 'OPERADOR'"));
    const QString erro = QStringLiteral("Nenhum \"Local de Produção\" cadastrado para o usuário OPERADOR.\n"
                                        " Informe o Local de Produção nos Parâmetros para continuar !");
    {
        // No location row for the user: every search stops with the error, the list stays empty.
        ModalAnswerer modais;
        // One OK answers the search made on opening, the other the search made by B_Localiza; both
        // must show the same error.
        modais.click(QStringLiteral("OK")).click(QStringLiteral("OK"));
        abrir();
        // -1 stands for a user without a location row, while 0 below stands for a row whose
        // location is empty. Both stop a station from opening, but only -1 stops the search.
        EXPECT_EQ(lista->LocalProducao, -1);
        EXPECT_TRUE(lista->Q_PesagemDesossa.isEmpty());
        EXPECT_FALSE(lista->btnIniciar->isEnabled());
        lista->B_Localiza->click();
        EXPECT_EQ(modais.shown, (QStringList{erro, erro}));
    }
    {
        // A row with an empty location: the list shows, but no station opens.
        t.admin(QStringLiteral("INSERT INTO vordo_pcp.local_producao_usuario (id_parametros, usuario) "
                               "SELECT id_parametros, 'OPERADOR' FROM vordo_pcp.parametros WHERE codigo_empresa = 1"));
        // A fresh answerer starts with an empty record, so the messages of the first case do not
        // mix with this one. Its single OK is for the start button, as opening must now succeed
        // silently.
        ModalAnswerer modais;
        modais.click(QStringLiteral("OK"));
        abrir();
        EXPECT_EQ(lista->LocalProducao, 0);
        ASSERT_FALSE(lista->Q_PesagemDesossa.isEmpty());
        ASSERT_TRUE(lista->Q_PesagemDesossa.locate(QStringLiteral("SITUACAO_TABELA_PCP"), QStringLiteral("Iniciada")));
        lista->btnIniciarClick();
        EXPECT_EQ(modais.shown, QStringList{erro});
        EXPECT_EQ(lista->estacoesAbertas, 0);
    }
    // Switches the parameter off again in the shared database, so later windows do not demand a
    // location.
    t.admin(QStringLiteral("UPDATE vordo_pcp.parametros SET producao_por_local = 0"));
}

TEST_F(OrderList, ATableChangedElsewhereIsNotDeactivated)
{
    abrir();
    escolherLinha(QStringLiteral("I"));
    ASSERT_TRUE(lista->Q_PesagemDesossa.locate(QStringLiteral("SITUACAO_TABELA_PCP"), QStringLiteral("Iniciada")));
    // The id is kept because the list is searched again later and the current record can no longer
    // be relied on. arg() writes a double in its short form, so 12 appears as "12" in the SQL and
    // the messages.
    const double tabela = lista->Q_PesagemDesossa.num(QStringLiteral("ID_TABELA_PCP"));
    // Another program suspends the table after the search.
    TestDb::instance().admin(
        QStringLiteral("SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(%1, 'outro programa', 'E')").arg(tabela));
    ModalAnswerer modais;
    // Yes accepts the deactivation question; OK closes the warning that follows once the stored
    // situation no longer matches the one on screen.
    modais.click(QStringLiteral("Yes")).click(QStringLiteral("OK"));
    lista->B_EncerrarOP->click();
    ASSERT_EQ(modais.shown.size(), 2);
    EXPECT_EQ(modais.shown[0], QStringLiteral("Deseja desativar a Entrada da Produção da O.P. %1 ? ").arg(tabela));
    EXPECT_EQ(modais.shown[1],
              QStringLiteral("Atenção!A OP %1 pode ter sido alterada por outro programa e não está com a "
                             "situação correta! Para prosseguir é necessário atualizar a tela.")
                  .arg(tabela));
    // The list was searched again and now shows the table as it is.
    ASSERT_TRUE(lista->Q_PesagemDesossa.locate(QStringLiteral("ID_TABELA_PCP"), tabela));
    EXPECT_NE(lista->Q_PesagemDesossa.text(QStringLiteral("SITUACAO_TABELA_PCP")), QStringLiteral("Iniciada"));
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(OrderList, FinalizarDeactivatesAStartedTable)
{
    abrir();
    escolherLinha(QStringLiteral("I"));
    ASSERT_TRUE(lista->Q_PesagemDesossa.locate(QStringLiteral("SITUACAO_OP"), QStringLiteral("Ativa")));
    ASSERT_EQ(lista->Q_PesagemDesossa.text(QStringLiteral("SITUACAO_TABELA_PCP")), QStringLiteral("Iniciada"));
    const double tabela = lista->Q_PesagemDesossa.num(QStringLiteral("ID_TABELA_PCP"));
    ModalAnswerer modais;
    modais.click(QStringLiteral("Yes"));
    lista->B_EncerrarOP->click();
    // One dialog only: the question. A second would mean the table was taken as changed elsewhere,
    // as in the test above.
    EXPECT_EQ(modais.shown.size(), 1);
    // The order can still be found after the new search because Desativada is among the situations
    // ticked at the start.
    ASSERT_TRUE(lista->Q_PesagemDesossa.locate(QStringLiteral("ID_TABELA_PCP"), tabela));
    EXPECT_EQ(lista->Q_PesagemDesossa.text(QStringLiteral("SITUACAO_OP")), QStringLiteral("Desativada"));
}

TEST(OrderListRules, RowColours)
{
    using ordemproducao::CorLinha;
    struct Caso
    {
        int rendimento;
        const char *situacao;
        const char *tabela;
        CorLinha cor;
    };
    // With rendimento 0, situation A gives grey, P black and anything else the default. With
    // rendimento 1 the table's situation decides for P: Programada is black, Iniciada green,
    // Finalizada the default.
    const Caso casos[] = {
        {0, "A", "Iniciada", CorLinha::Cinza},    {0, "P", "Iniciada", CorLinha::Preto},
        {0, "X", "Iniciada", CorLinha::Padrao},   {1, "A", "Programada", CorLinha::Cinza},
        {1, "P", "Programada", CorLinha::Preto},  {1, "P", "Iniciada", CorLinha::Verde},
        {1, "P", "Finalizada", CorLinha::Padrao},
    };
    // The streamed values identify the failing case, since every case shares one assertion.
    for (const Caso &c : casos)
        EXPECT_EQ(
            ordemproducao::corDaLinha(c.rendimento, QString::fromLatin1(c.situacao), QString::fromLatin1(c.tabela)),
            c.cor)
            << c.rendimento << c.situacao << c.tabela;
}
