/*
 * Checks how the station decides which products, tares, totals and lots apply to an order. The
 * plain tests hand literal values to the functions in selecao, tara and totais; the tests on
 * Selecao_ work against the test database, and some of them open the real window. SetUp puts the
 * shared settings back before each of these tests, which may then change them. A test that needs
 * the screen creates a ModalAnswerer, changes its settings and then calls abrir, since the station
 * picks up order and settings while it opens. Answers to message boxes have to be queued before
 * the step that raises them.
 */
#include "estacaoteclado.h"
#include "framework/numedit.h"
#include "modal.h"
#include "plugin/database.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "station/selecao.h"
#include "station/tara.h"
#include "station/totais.h"
#include "testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

using namespace estacao;
using selecao::Selecao;

namespace {

using EstacaoDeTeste = EstacaoLeitorTeclado;

// Statements go straight to the test database and not through the station, so a test can also use
// this to play another terminal while the window is open.
void admin(const QString &sql)
{
    TestDb::instance().admin(sql);
}

// Order 1: table 1 of the deboning line, family DIANTEIRO (materials 1001, 1004, 1005, 1006),
// weighings numbered 1 to 3; it carries a slaughter date, so the station opens reading labels.
constexpr double kOrdemDesossa = 1;

// Holds the list window and the station window opened on it. Tests that only query the database
// leave both pointers empty, which the resets in TearDown accept.
class Selecao_ : public ::testing::Test
{
protected:
    // Settings are put back before a test and not after it, so a test that stopped halfway does
    // not influence the next one. Rows that are not named here stay as a test left them; a test
    // that changes such rows has to restore them itself.
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        TestDb::instance();
        qputenv("ClientName", "DESOSSA01");
        // Weighings are deleted before orders and orders before tables, because each row carries
        // the id of its parent. The weighing filter needs both halves: numbers from 100 catch rows
        // added to order 1, and order ids from 100 catch the totals test, whose weighings are
        // numbered from 1.
        for (const char *sql :
             {"UPDATE vordo_pcp.linha_producao SET forma_entrada_padrao = 'B', permitir_subst_mp_ent_prod = 0",
              "UPDATE vordo.config_vordo SET versao_controle_estoque = 1, utiliza_rendimento = 1",
              "UPDATE vordo_pcp.parametros SET utiliza_controle_producao = 1, reclas_produtos_entr_desossa = 0,"
              " exige_produto_materia_prima_op = 0, tara_fixa_desossa = 0, tara_carretilha = 2.5",
              "UPDATE vordo_pcp.ordem_producao SET situacao = 'P', quantidade = 12000 WHERE id_ordem_producao = 1",
              "DELETE FROM vordo_pec.pesagem_desossa WHERE numero >= 100 OR id_ordem_producao >= 100",
              "DELETE FROM vordo_pcp.ordem_producao WHERE id_ordem_producao >= 100",
              "DELETE FROM vordo_pcp.tabela_pcp WHERE id_tabela_pcp >= 100"})
            admin(QString::fromUtf8(sql));
        // Has to follow the deletes: the numbering test expects a fresh station to propose 4, the
        // number after weighings 1 to 3.
        TestDb::instance().numerarComoAsPesagens();
    }

    void TearDown() override
    {
        // The station was built on a raw pointer to the list, so it has to go first.
        estacao.reset();
        lista.reset();
    }

    // Opens the list, moves it to the order and builds the station on it. The station receives
    // nothing but the list, so the list must stand on the right order beforehand. On false the
    // station may not exist, so callers use ASSERT_TRUE before they touch it.
    bool abrir(double ordem)
    {
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        if (!QTest::qWaitForWindowExposed(lista.get()) ||
            !lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem))
            return false;
        estacao = std::make_unique<EstacaoDeTeste>(lista.get());
        estacao->show();
        return QTest::qWaitForWindowExposed(estacao.get());
    }

    // The operator types the product code and presses Enter.
    void digitarProduto(const QString &codigo)
    {
        estacao->Edit3->setFocus();
        // Typed characters are inserted into the text already there; without the clearing, 1001
        // followed by 1004 would be checked as one long code.
        estacao->Edit3->clear();
        QTest::keyClicks(estacao->Edit3, codigo);
        QTest::keyClick(estacao->Edit3, Qt::Key_Return);
    }

    // A routine sets the product field and runs the product check, as a read label does.
    void verificarProduto(const QString &codigo)
    {
        // Setting the text does not move the focus, so the exit handler that holds the product
        // check is called by hand.
        estacao->Edit3->setText(codigo);
        estacao->Edit3Exit();
    }

    // Declared before estacao: members are destroyed in reverse order, so the list outlives the
    // station even without TearDown.
    std::unique_ptr<TF_PesagemDesossa> lista;
    std::unique_ptr<EstacaoDeTeste> estacao;
};

} // namespace

// Each row gives one configuration and the exact list of selections expected from it. The lists
// are compared element by element, so the order of the selections counts as well.
TEST(SelecaoRegras, TheConfigurationDecidesWhichProductsAnOrderAccepts)
{
    struct Caso
    {
        int versao;
        bool rendimento, familia, reclassifica, exige, substitutos;
        QList<Selecao> esperado;
    };
    const Caso casos[] = {
        {2, false, false, false, false, false, {Selecao::A}},
        {2, true, true, true, true, true, {Selecao::A, Selecao::B}},
        {1, true, true, false, false, true, {Selecao::C}},
        {1, true, true, true, true, true, {Selecao::CA1, Selecao::B, Selecao::D}},
        {3, true, true, false, true, true, {Selecao::C}},
        {1, false, false, true, true, false, {Selecao::A1, Selecao::B}},
        {1, true, false, false, true, true, {Selecao::A1, Selecao::D1}},
        {1, false, true, true, false, true, {Selecao::Todos}},
    };
    for (const Caso &c : casos) {
        const selecao::ConfigProdutos config{c.versao, c.rendimento, c.familia, c.reclassifica, c.exige, c.substitutos};
        // The rows have no name, so the message repeats all six settings to tell which one failed.
        EXPECT_EQ(selecao::selecoes(config), c.esperado)
            << "version " << c.versao << " rend " << c.rendimento << " fam " << c.familia << " recl " << c.reclassifica
            << " exige " << c.exige << " subst " << c.substitutos;
    }
    // This is the configuration of the sixth row above, which gives two selections, A1 and B. Two
    // partial queries need one UNION ALL between them, hence the count of 1 below.
    const QString pesquisa = selecao::sqlBuscaProduto({1, false, false, true, true, false}, true);
    EXPECT_TRUE(pesquisa.startsWith(QStringLiteral("SELECT DISTINCT CODIGO_PRODUTO AS \"Código\", DESCRICAO AS "
                                                   "\"Descrição\" FROM( ")));
    EXPECT_EQ(pesquisa.count(QStringLiteral(" UNION ALL ")), 1);
}

TEST(SelecaoRegras, TaresAddUpAndShowAsTheStationShowsThem)
{
    struct Caso
    {
        double produto;
        bool fixa;
        double empresa, atual, esperado;
    };
    // The product's own tare wins when it is above zero: 3.0 beats both 2.5 and 3.3. With 0 the
    // company's tare of 2.5 applies if the tare is fixed, otherwise the current 3.3 stays. A
    // negative product tare counts as none, so -1 leaves the current 1.0.
    for (const Caso &c : {Caso{3.0, true, 2.5, 3.3, 3.0}, Caso{0, true, 2.5, 3.3, 2.5}, Caso{0, false, 2.5, 3.3, 3.3},
                          Caso{-1, false, 2.5, 1.0, 1.0}})
        EXPECT_DOUBLE_EQ(tara::taraDoProduto(c.produto, c.fixa, c.empresa, c.atual), c.esperado)
            << c.produto << " " << c.fixa;

    // Four rods of 0.5 kg make 2 kg, and with the container's own 10 kg the total is 12 kg.
    const tara::Recipiente recipiente{10, 4, 0.5};
    EXPECT_DOUBLE_EQ(recipiente.totalVaras(), 2);
    EXPECT_DOUBLE_EQ(recipiente.total(), 12);

    // A name that holds more than a plain column name yields no statement at all, so a caller has
    // to be ready for an empty string.
    EXPECT_TRUE(tara::sqlParametroPCP(QStringLiteral("1; DROP TABLE x")).isEmpty());
    EXPECT_FALSE(tara::sqlParametroPCP(QStringLiteral("tara_gancheira")).isEmpty());

    // The padding is to four digits and the minus sign comes on top of it, so -5 takes five
    // characters. 9.1e18 is close to the largest signed 64-bit integer, about 9.22e18, and must
    // still come out in full.
    EXPECT_EQ(totais::formatarQuantidade(90), QStringLiteral("0090"));
    EXPECT_EQ(totais::formatarQuantidade(-5), QStringLiteral("-0005"));
    EXPECT_EQ(totais::formatarQuantidade(9.1e18), QStringLiteral("9100000000000000000"));
    // Values without a sensible figure give an empty text: not a number, both infinities, and
    // 9.3e18 with either sign, which lies just outside the signed 64-bit range.
    for (const double semFigura : {std::nan(""), HUGE_VAL, -HUGE_VAL, 9.3e18, -9.3e18}) {
        EXPECT_EQ(totais::formatarQuantidade(semFigura), QString()) << semFigura;
        EXPECT_EQ(totais::formatarPesoTotal(semFigura), QString()) << semFigura;
        EXPECT_EQ(totais::formatarPesoPesagem(semFigura), QString()) << semFigura;
    }
    // Totals are grouped by thousands and carry two decimals, while a single weighing carries
    // three.
    EXPECT_EQ(totais::formatarPesoTotal(1234567.5), QStringLiteral("1,234,567.50"));
    EXPECT_EQ(totais::formatarPesoPesagem(25), QStringLiteral("25.000"));
}

// The three totals sections on orders made for each case: a production table per case, with
// one order and its weighings.
TEST_F(Selecao_, TotalsCountPiecesAndWeightPerTableProductAndDay)
{
    struct Caso
    {
        const char *nome;
        const char *origem;
        // Decides what quantidade means: with UN it counts pieces, with KG it is a weight that is
        // divided by pesoBruto to get pieces.
        const char *unidade;
        double quantidade;
        double pesoBruto;
        int pesagens;
        // Weight of all the weighings together: 25 over 10 weighings inserts ten rows of 2.5.
        double pesoPesagens;
        const char *tipoLinha;
        // expected
        double qtdeRestanteOP, pesoAProduzirProduto, qtdeAProduzirProduto, qtdeRestanteProduto, pesoRestanteProduto,
            qtdeAProduzirDia;
    };
    // Pieces: 100 ordered less 10 weighed leaves 90, and 100 times 2.5 is 250 kg, of which 225
    // remain after the 25 weighed. Kilograms: 500 divided by 2.5 is 200 pieces. Without an average
    // the divisor acts as 1, so 500 kg shows as 500 pieces instead of failing on a division by
    // zero.
    const Caso casos[] = {
        {"pieces", "D", "UN", 100, 2.5, 10, 25, "D", 90, 250, 100, 90, 225, 0},
        {"kilograms", "D", "KG", 500, 2.5, 0, 0, "D", 200, 500, 200, 200, 500, 0},
        {"no average", "D", "KG", 500, 0, 0, 0, "D", 500, 500, 500, 500, 500, 0},
        {"industrialised", "I", "KG", 300, 2.5, 2, 40, "I", 0, 300, 0, -2, 260, 0},
        {"day rounds up", "P", "KG", 10, 3, 0, 0, "P", 3.333, 10, 3.333, 3.333, 10, 4},
        {"day hidden for industrialised lines", "P", "KG", 10, 3, 0, 0, "I", 3.333, 10, 3.333, 3.333, 10, 0},
    };
    int n = 100;
    for (const Caso &c : casos) {
        // Every case gets a table and an order with the same id, from 101 up, and a day of its own
        // from 1 January 2001, so no case adds to the day totals of another. The day comes from
        // the id, which leaves room for 31 cases.
        ++n;
        admin(QStringLiteral("INSERT INTO vordo_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, descricao,"
                             " data_programacao, origem) VALUES (%1, 1, 'T', DATE '2001-01-%2', '%3')")
                  .arg(n)
                  .arg(n - 100, 2, 10, QLatin1Char('0'))
                  .arg(QString::fromLatin1(c.origem)));
        // The marker %1 stands twice, so the first arg fills both the order id and the id of its
        // table.
        admin(QStringLiteral("INSERT INTO vordo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa,"
                             " id_procedencia, sequencial_produto, data, quantidade, codigo_unidade_medida)"
                             " VALUES (%1, %1, 1, 1, 4, DATE '2001-01-%2', %3, '%4')")
                  .arg(n)
                  .arg(n - 100, 2, 10, QLatin1Char('0'))
                  .arg(c.quantidade)
                  .arg(QString::fromLatin1(c.unidade)));
        // With no weighings the loop body never runs, and neither does the division by c.pesagens
        // inside it.
        for (int p = 1; p <= c.pesagens; ++p)
            admin(QStringLiteral("INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero,"
                                 " peso, data_movimento) VALUES (%1, 4, %2, %3, localtimestamp)")
                      .arg(n)
                      .arg(p)
                      .arg(c.pesoPesagens / c.pesagens));
        Query q(QString::fromUtf8(totais::kSqlTotal));
        // The rows above name the product by its sequence number 4 and the query by its code 1004;
        // both have to mean the same product in the test data. The average weight is bound as
        // well, so a case can choose it without touching the product.
        q.bind(QStringLiteral("ID_TABELA_PCP"), n)
            .bind(QStringLiteral("CODIGO_PRODUTO"), 1004)
            .bind(QStringLiteral("CODIGO_PRODUTO_PRINCIPAL"), 1004)
            .bind(QStringLiteral("TIPO_LINHA"), QString::fromLatin1(c.tipoLinha))
            .bind(QStringLiteral("DATA_PRODUCAO"), QDate(2001, 1, n - 100))
            .bind(QStringLiteral("PESO_BRUTO"), c.pesoBruto);
        ASSERT_TRUE(q.first()) << c.nome;
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("QTDE_RESTANTE_OP")), c.qtdeRestanteOP) << c.nome;
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("QTDE_REGISTRADA_PRODUTO")), c.pesagens) << c.nome;
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("PESO_A_PRODUZIR_PRODUTO")), c.pesoAProduzirProduto) << c.nome;
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("QTDE_A_PRODUZIR_PRODUTO")), c.qtdeAProduzirProduto) << c.nome;
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("QTDE_RESTANTE_PRODUTO")), c.qtdeRestanteProduto) << c.nome;
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("PESO_RESTANTE_PRODUTO")), c.pesoRestanteProduto) << c.nome;
        // The numbering test further down expects this column to be 0 once nothing is left to
        // produce.
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("RESTANTES")), c.pesoRestanteProduto) << c.nome;
        // Ten kilograms at 3 kg a piece is 3.333 pieces, and the day figure rounds that up to 4.
        // In these cases it is filled for line type P and stays 0 for D and I.
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("QTDE_A_PRODUZIR_DIA")), c.qtdeAProduzirDia) << c.nome;
        EXPECT_EQ(q.text(QStringLiteral("UNIDADE_REGISTRADA_PRODUTO")), QString::fromLatin1(c.unidade)) << c.nome;
    }
}

TEST_F(Selecao_, TheAverageWeightComesFromTracedLotsOrTheProduct)
{
    // The table goes in before the order, which refers to it by id. Its number 100 lies in the
    // range that SetUp deletes.
    admin(QStringLiteral("INSERT INTO vordo_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, descricao,"
                         " data_programacao, origem) VALUES (100, 2, 'T', current_date, 'I')"));
    admin(QStringLiteral(
        "INSERT INTO vordo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa,"
        " id_procedencia, sequencial_produto, data, quantidade) VALUES (100, 100, 1, 1, 8, current_date, 1)"));
    // Order 3 is traced to reception item 900: lots of 52 and 54 kg.
    for (const auto &[ordem, esperado] : {std::pair{3.0, 53.0}, {1.0, 45.0}, {100.0, 1.0}}) {
        // The two lots of order 3 average (52 + 54) / 2 = 53. The other two orders show the value
        // used without such lots: 45 for order 1 and 1 for the order made above.
        EXPECT_DOUBLE_EQ(totais::pesoMedioOP(ordem), esperado) << ordem;
    }
}

TEST_F(Selecao_, LotSearchOffersOnlyLotsOfTheUserSpeciesAndFamily)
{
    struct Caso
    {
        double especie;
        QVariant familia;
        QStringList lotes;
    };
    // A null family lifts the family filter: species 1 then offers lot 2 besides lot 1. Lot 2
    // appears under both species, while species 2 within family 1 offers nothing.
    const Caso casos[] = {{1, 1, {QStringLiteral("1")}},
                          {2, 1, {}},
                          {1, QVariant(), {QStringLiteral("1"), QStringLiteral("2")}},
                          {2, QVariant(), {QStringLiteral("2"), QStringLiteral("3")}}};
    for (const Caso &c : casos) {
        // The query below is run without binding anything; it finds company, species and family in
        // the stored parameters. All three are stored again in each round, so no value of the
        // previous case is left in effect.
        selecao::guardarParametro(selecao::ChaveEmpresa, 1);
        selecao::guardarParametro(selecao::ChaveEspecie, c.especie);
        selecao::guardarParametro(selecao::ChaveFamilia, c.familia);
        // The rows are compared as a list, so their order has to be fixed.
        Query q(QString::fromUtf8(selecao::kSqlPesquisaLote) + QStringLiteral(" ORDER BY 1"));
        q.exec();
        QStringList lotes;
        while (q.next())
            lotes << q.value(0).toString();
        EXPECT_EQ(lotes, c.lotes) << c.especie << " " << c.familia.toString().toStdString();
    }
}

TEST_F(Selecao_, TypedProductIsCheckedAgainstTheOrderAndItsFamily)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(kOrdemDesossa));
    ASSERT_EQ(estacao->utiliza_rendimento, 1);

    digitarProduto(QStringLiteral("1001"));
    EXPECT_EQ(estacao->Label13->text(), QStringLiteral("DIANTEIRO BOVINO"));
    EXPECT_FALSE(estacao->v_erro);
    EXPECT_DOUBLE_EQ(estacao->PesoMedioProduto, 45);
    EXPECT_DOUBLE_EQ(estacao->PesoMinimo, 4.5);
    EXPECT_DOUBLE_EQ(estacao->tara_carretilha_produto, 3.3);

    // A product of another family is not raw material of this order.
    modais.click(QStringLiteral("btnOkMsg"));
    // Order 1 belongs to family DIANTEIRO, whose materials do not include 1002.
    verificarProduto(QStringLiteral("1002"));
    EXPECT_TRUE(estacao->v_erro);
    EXPECT_TRUE(modais.shown.contains(
        QStringLiteral("O Produto 1002 não está cadastrado como Matéria-Prima na OP 1! Verifique!")))
        << modais.shown.join(u'|').toStdString();

    // A family without raw materials accepts nothing.
    admin(QStringLiteral("DELETE FROM vordo_pcp.familia_materia_prima WHERE id_familia = 1"));
    // The answer is queued before the check, because the message box holds up the call until
    // somebody closes it.
    modais.click(QStringLiteral("btnOkMsg"));
    verificarProduto(QStringLiteral("1001"));
    // SetUp does not bring these rows back, so they are restored straight after the check and
    // before the results are examined. Otherwise later tests would find the family without
    // materials.
    admin(QStringLiteral("INSERT INTO vordo_pcp.familia_materia_prima (id_familia, codigo_material)"
                         " VALUES (1, 1001), (1, 1004), (1, 1005), (1, 1006)"));
    EXPECT_TRUE(estacao->v_erro);
    EXPECT_TRUE(modais.shown.contains(QStringLiteral(
        "Este Produto não pertence à Família DIANTEIRO ou não é o produto selecionado na Ordem de Produção!")))
        << modais.shown.join(u'|').toStdString();
    // Both queued answers have been used, so each of the two refusals raised its own box.
    EXPECT_EQ(modais.pending(), 0);

    // A lot of another family is refused and leaves no lot chosen.
    modais.click(QStringLiteral("OK"));
    estacao->Edit4->setText(QStringLiteral("2"));
    estacao->Edit4Exit();
    // The station opens this order with lot 1 chosen, so 0 means that the refusal cleared the lot
    // and did not merely keep the old one.
    EXPECT_EQ(estacao->id_parametro_lote, 0);
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("Este Lote não pertence à Família DIANTEIRO!")));
    estacao->Edit4->setText(QStringLiteral("1"));
    estacao->Edit4Exit();
    EXPECT_EQ(estacao->id_parametro_lote, 1);
    EXPECT_EQ(estacao->Label16->text(), QStringLiteral("LOTE DESOSSA BOVINOS"));
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(Selecao_, CompanyFixedTareAndProductTares)
{
    // Changed before the window opens, because the company's tares are read at that point.
    admin(QStringLiteral("UPDATE vordo_pcp.parametros SET tara_fixa_desossa = 1, tara_carretilha = 2.5"));
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(kOrdemDesossa));
    // The station opens reading labels, so the hook-rack panel is the one shown when the
    // company's tares are read.
    ASSERT_TRUE(estacao->tara_fixa);
    // With a fixed tare the operator may not change the trolley tare by hand.
    EXPECT_FALSE(estacao->NumEdit1->isEnabled());

    // Product 1004 brings no tare of its own and gets the company's 2.5. Product 1001 brings 3.3,
    // which wins even though the tare is fixed, the same order of choice as in taraDoProduto.
    digitarProduto(QStringLiteral("1004"));
    EXPECT_DOUBLE_EQ(estacao->NumEdit1->Value(), 2.5);
    digitarProduto(QStringLiteral("1001"));
    EXPECT_DOUBLE_EQ(estacao->NumEdit1->Value(), 3.3);
    EXPECT_EQ(estacao->Label19->text(), QStringLiteral("-3.300"));

    // A rocker tare needs a product that has one.
    modais.click(QStringLiteral("btnOkMsg"));
    // setChecked does not emit clicked, so the click handler is called separately. It has to take
    // the tick back when the product has no such tare.
    estacao->chkBalancim->setChecked(true);
    estacao->chkBalancimClick();
    EXPECT_FALSE(estacao->chkBalancim->isChecked());
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("Produto não possui tara balancim cadastrada!")));

    // A negative trolley tare is refused.
    modais.click(QStringLiteral("SpeedButton1"));
    estacao->NumEdit1->setValue(-1);
    // Cleared first, so that the flag found below can only come from this exit check.
    estacao->v_erro = false;
    estacao->NumEdit1Exit();
    EXPECT_TRUE(estacao->v_erro);
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("Valor da tara carretilha não pode ser menor que zero!")));
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(Selecao_, AContainerProductTakesTheContainerAndRodsOfItsLastWeighingToday)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(kOrdemDesossa));
    // This order opens in reader mode, where the container panel is not used, so the scale mode is
    // chosen first.
    estacao->cxRadioGroup1->item(Balanca)->click();
    ASSERT_EQ(estacao->formaEntrada(), Balanca);

    digitarProduto(QStringLiteral("1005"));
    ASSERT_TRUE(estacao->pnlRecipienteIndustrial->isVisible());
    EXPECT_FALSE(estacao->pnlTaraGancheira->isVisible());
    // The first container (10 kg) with 4 rods of 0.5 kg.
    estacao->cmbRecipienteIndustrial->setCurrentIndex(0);
    // Setting the value in code does not leave the field, so the exit handler that recalculates
    // the tare is called by hand.
    estacao->edtVaras->setValue(4);
    estacao->edtVarasExit();
    // 10 kg plus 4 rods of 0.5 kg is 12 kg, shown with a minus sign because it comes off the
    // weight.
    EXPECT_EQ(estacao->Label19->text(), QStringLiteral("-12.000"));
    EXPECT_EQ(estacao->lblTaraTotalRecipiente->text(), QStringLiteral("12.000"));
    // The container's tare takes the place of the trolley tare and is not added to it, so this
    // field is 0 and the total stays at 12.
    EXPECT_DOUBLE_EQ(estacao->NumEdit1->Value(), 0);
    EXPECT_DOUBLE_EQ(estacao->taraTotal(), 12);

    // Weighed today in the plastic trolley with 3 rods: proposed again.
    admin(QStringLiteral(
        "INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso,"
        " data_movimento, id_recipiente_industrial, qtde_vara) VALUES (1, 12, 100, 20, localtimestamp, 2, 3)"));
    // Typing the code again makes the station look up the last weighing of the day, which is now
    // the row inserted above under sequence 12.
    digitarProduto(QStringLiteral("1005"));
    EXPECT_EQ(estacao->cmbRecipienteIndustrial->currentText(), QStringLiteral("CARRINHO PLÁSTICO"));
    EXPECT_DOUBLE_EQ(estacao->edtVaras->Value(), 3);
    EXPECT_EQ(estacao->Label19->text(), QStringLiteral("-8.000"));

    // Reading labels only, the same product uses the hook-rack panel.
    estacao->cxRadioGroup1->item(Leitor)->click();
    // isHidden looks at the panel's own state, while isVisible would also be false if just a
    // parent were hidden.
    EXPECT_TRUE(estacao->pnlRecipienteIndustrial->isHidden());
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(Selecao_, NumberingFollowsTheDatabaseAndThePendingMarkIsWrittenOnce)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(kOrdemDesossa));
    // Weighings 1 to 3 exist, so the next number is 4.
    EXPECT_EQ(estacao->Edit1->text(), QStringLiteral("4"));
    // Another station weighed number 100 meanwhile.
    admin(QStringLiteral("INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso,"
                         " data_movimento) VALUES (1, 1, 100, 20, localtimestamp)"));
    // The number is taken again from the database: after 100 comes 101, although this station had
    // already proposed 4.
    estacao->AtualizaNumeroCarcaca();
    EXPECT_DOUBLE_EQ(estacao->numero_carcaca, 101);

    // Runs a new query at each call, so it sees what the station has just written. A missing order
    // gives an empty text, which matches neither P nor A.
    auto situacao = [] {
        Query q(QStringLiteral("SELECT situacao FROM vordo_pcp.ordem_producao WHERE id_ordem_producao = 1"));
        return q.first() ? q.text(QStringLiteral("SITUACAO")) : QString();
    };
    admin(QStringLiteral("UPDATE vordo_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 1"));
    // The first call turns A into P and sets AtualizouOrdem. That flag makes the second call below
    // leave the order alone, although its state was put back to A.
    estacao->TestaNumeracaoPecas();
    EXPECT_EQ(situacao(), QStringLiteral("P"));
    EXPECT_TRUE(estacao->AtualizouOrdem);
    admin(QStringLiteral("UPDATE vordo_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 1"));
    estacao->TestaNumeracaoPecas();
    EXPECT_EQ(situacao(), QStringLiteral("A")) << "marked once per opening";

    // Nothing left to produce: no mark.
    estacao->AtualizouOrdem = false;
    // The ordered quantity becomes exactly the weight registered so far, including the 20 kg of
    // number 100, so nothing remains. The flag was cleared just before, which leaves the zero
    // remainder as the reason for not marking.
    admin(QStringLiteral("UPDATE vordo_pcp.ordem_producao SET quantidade ="
                         " (SELECT SUM(peso) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1)"
                         " WHERE id_ordem_producao = 1"));
    estacao->TestaNumeracaoPecas();
    EXPECT_DOUBLE_EQ(estacao->Q_Total.num(QStringLiteral("RESTANTES")), 0);
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    // Weighings 1 to 3 and number 100 make four, the same count as the rows in the grid.
    EXPECT_EQ(estacao->textosTotalProduto.qtdeRegistrada->text(), QStringLiteral("0004"));
    EXPECT_EQ(estacao->gradePesagens->rowCount(), 4);
    EXPECT_EQ(modais.unexpected, 0);
}
