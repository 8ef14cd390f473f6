/*
 * Exercises the checks that decide whether a scanned meat label may enter a production order,
 * against the demo data of a shared test database. Each test fills an input structure or passes
 * plain ids, calls one check, and compares the refusal it returns, where an absent refusal means
 * accepted. Refusal texts are compared whole, so spacing, line breaks and accents count. Two tests
 * change rows in that database and put them back before they end, because the tests share it
 * through TestDb::instance(). Expected dates are worked out from the current day, so the demo
 * slaughter has to be dated yesterday whenever the tests run.
 */
#include "testdb.h"
#include "traceability/conferenciaordem.h"
#include "traceability/exigenciasdestino.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace rastreio;

namespace {

constexpr double kMercadoInterno = 1; // order 1: forequarters for the domestic market
// The origins test writes this id as a literal 13 in its SQL, so changing the constant means
// changing that statement too.
constexpr double kUniaoEuropeia = 13; // order 13: forequarters for the EU sales order

// Gives the day `dias` away from today as the messages print it; negative values lie in the past,
// so data(-1) is the demo slaughter day.
QString data(int dias)
{
    return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
}

// The demo station on `ordem`, the plant enabled for the EU, the order's raw material from
// yesterday's slaughter.
EntradaExigencias estacao(double ordem)
{
    // The tests take this accepted baseline and change one field at a time, so a changed verdict
    // can be put down to that field.
    EntradaExigencias e;
    e.idOrdemProducao = ordem;
    e.codigoEmpresa = 1;
    e.dataAbateOrdem = QDate::currentDate().addDays(-1);
    e.habilitadoUE = true;
    return e;
}

// The label checked as the writer checks it: the lot, record and carcass found from the label.
std::optional<Recusa> verificar(const EntradaExigencias &e, const QString &etiqueta)
{
    // A quarter label has 16 characters and its side is the one at index 14: R000000000100223
    // gives "2", R000000000100113 gives "1". A box label such as 00010500 is shorter and passes an
    // empty side.
    const QString lado = etiqueta.size() == 16 ? etiqueta.mid(14, 1) : QString();
    // Only the refusal is kept here. The ids and reasons returned beside it are tested by calling
    // the check directly.
    return verificarExigenciasDestinoEtiqueta(TestDb::instance().db(), e, etiqueta, 0, lado, 0).recusa;
}

class Exigencias : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, ahead of any query the test body makes.
    void SetUp() override { REQUIRE_TEST_DB(); }
};

} // namespace

TEST_F(Exigencias, EachDemoQuarterIsAcceptedOrRefusedByEachMarketWithItsText)
{
    struct Caso
    {
        const char *etiqueta;
        QString textoUE; // empty: accepted by the EU order too
    };
    // Each quarter after the first fails one demand of the EU order, and the numbers show which:
    // pH 6.1 lies above the range 5.4 to 6, 12 hours in the chamber fall short of 24, and an age
    // of 25 - 36 runs past 0 to 30.
    const Caso casos[] = {
        {"R000000000100113", {}},
        {"R000000000100223", QStringLiteral("O Mercado Destino \"UE\" - UNIÃO EUROPEIA da O.V. não permite carcaças "
                                            "habilitada para \"NHUE\" - PROCEDÊNCIA NÃO HABILITADA")},
        {"R000000000100313",
         QStringLiteral("Esta carcaça não está classificada por PH!\nPH Carcaça = 6.1\nPH Mercado Destino = 5.4 a 6")},
        {"R000000000100413",
         QStringLiteral("A quantidade de tempo de maturação - 24 hora(s) -  é maior que o intervalo entre o fechamento "
                        "e a abertura da câmara (4 - CÂMARA 04) - 12 hora(s) -. \nE o destino informado na Ordem de "
                        "Venda exige que seja maior ou igual.!!")},
        {"R000000000100513", QStringLiteral("Operação não Permitida! Carcaça foi Desclassificada para o Mercado de "
                                            "Destino UE\nMotivo(s) :ABSCESSO")},
        // Its pH of 6.00 is the maturated maximum: the bound is accepted, its age is not.
        {"R000000000100613",
         QStringLiteral("Esta carcaça possui uma cronologia(25 - 36) não válida para o Destino da Ordem de Venda que "
                        "prevê Cronologia de \"0 à 30\". \nO destino informado na Ordem de Venda exige que a "
                        "Cronologia seja válida!!")},
        {"R000000000100713", QStringLiteral("Operação não permitida!\nEsta carcaça pertence a um lote desclassificado "
                                            "para o Mercado de Destino UE!")},
        // A box label names no carcass: the EU cannot judge it.
        {"00010500",
         QStringLiteral("A etiqueta lida não foi gerada pela pesagem de Quarteio!\nNão é possível obter dados "
                        "necessários para validação de exigências do destino informado nos Itens da Ordem de Venda "
                        "desta O.P. !\nEsta etiqueta não pode ser lida nesta O.P.!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.etiqueta);
        const QString etiqueta = QString::fromLatin1(c.etiqueta);
        // The domestic order has to accept every label in the table, the box included, which shows
        // that the refusals come from the order's destination and not from the label alone.
        const std::optional<Recusa> mi = verificar(estacao(kMercadoInterno), etiqueta);
        // The streamed text is evaluated only when the expectation fails, which is exactly when
        // `mi` holds a refusal to read.
        EXPECT_FALSE(mi) << mi->texto.toStdString();
        const std::optional<Recusa> ue = verificar(estacao(kUniaoEuropeia), etiqueta);
        // Acceptance is turned into an empty string, so one comparison serves both outcomes and a
        // failure prints the actual text.
        EXPECT_EQ(ue ? ue->texto : QString(), c.textoUE);
    }
}

TEST_F(Exigencias, TheSlaughterDateAndTheEuEnablementChangeTheVerdict)
{
    const QString etiqueta = QStringLiteral("R000000000100113");
    EntradaExigencias outroDia = estacao(kUniaoEuropeia);
    // Two days ago against a carcass slaughtered yesterday: the message must show the order's date
    // first and the carcass's second.
    outroDia.dataAbateOrdem = QDate::currentDate().addDays(-2);
    const std::optional<Recusa> data2 = verificar(outroDia, etiqueta);
    // ASSERT ends the test here when there is no refusal, so the dereference below never touches
    // an empty optional.
    ASSERT_TRUE(data2);
    EXPECT_EQ(data2->texto, QStringLiteral("A data de abate da ordem de produção (") + data(-2) +
                                QStringLiteral(") não é a mesma do abate da carcaça (") + data(-1) +
                                QStringLiteral("). \nE o destino informado na Ordem de Venda exige que essas datas "
                                               "sejam iguais!"));
    // The domestic market does not ask for the same day.
    outroDia.idOrdemProducao = kMercadoInterno;
    EXPECT_FALSE(verificar(outroDia, etiqueta));

    EntradaExigencias semData = estacao(kUniaoEuropeia);
    // A null date gets its own message asking for the date to be entered, rather than being
    // reported as a mismatch with the carcass.
    semData.dataAbateOrdem = QDate();
    const std::optional<Recusa> falta = verificar(semData, etiqueta);
    ASSERT_TRUE(falta);
    EXPECT_EQ(falta->texto, QStringLiteral("Operação não Pemitida! É necessário informar a Data de Abate para a Ordem "
                                           "de Produção na Aba \"Lote Matéria-Prima\"."));

    // Not enabled for the EU: the origin is not judged, pH is judged by the classification.
    EntradaExigencias semUE = estacao(kUniaoEuropeia);
    semUE.habilitadoUE = false;
    // The same label is refused for its origin in the table above, where the plant is enabled;
    // only that flag differs here.
    EXPECT_FALSE(verificar(semUE, QStringLiteral("R000000000100223")));
    // With the flag still off, the stored classification now decides: "EX" passed just above, "NE"
    // must be refused.
    TestDb::instance().admin(QStringLiteral(
        "UPDATE vordo_pec.registro_abate SET resultado_classificacao = 'NE' WHERE id_registro_abate = 1002"));
    const std::optional<Recusa> ne = verificar(semUE, QStringLiteral("R000000000100223"));
    // The row is restored before the assertion, since a failing ASSERT returns at once and would
    // leave "NE" behind for the other tests.
    TestDb::instance().admin(QStringLiteral(
        "UPDATE vordo_pec.registro_abate SET resultado_classificacao = 'EX' WHERE id_registro_abate = 1002"));
    ASSERT_TRUE(ne);
    EXPECT_EQ(ne->texto, QStringLiteral("Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de "
                                        "PH. \nE o destino informado na Ordem de Venda exige que o PH seja "
                                        "verificado.!!"));
}

TEST_F(Exigencias, TheCheckReportsTheCarcassItFoundForTheWeighingRecord)
{
    Database &db = TestDb::instance().db();
    // This carcass is refused for the EU, yet the result still carries its record, carcass and
    // reasons.
    const ResultadoExigencias r = verificarExigenciasDestinoEtiqueta(
        db, estacao(kUniaoEuropeia), QStringLiteral("R000000000100513"), 0, QStringLiteral("1"), 0);
    EXPECT_EQ(r.idRegistroAbate, 1005);
    EXPECT_EQ(r.idCarcacaPesagem, 9005);
    EXPECT_EQ(r.motivos, QStringLiteral("ABSCESSO"));
    ASSERT_TRUE(r.registro);
    // What the destination label prints: the slaughter sequence and the day.
    EXPECT_EQ(r.registro->loteEtiqueta, QStringLiteral("0005"));
    EXPECT_EQ(r.registro->dia, QStringLiteral("212"));
    // Origin 3 is the one the messages of the next test call "HUE".
    EXPECT_EQ(r.registro->idDestinoProcedencia, 3);
    // Returns the market the lot is declassified for, or an empty string when the order's market
    // is not affected: the same lot 2 gives "UE" for order 13 and nothing for order 1.
    EXPECT_EQ(verificarDesclassificacaoLote(db, 2, kUniaoEuropeia), QStringLiteral("UE"));
    EXPECT_TRUE(verificarDesclassificacaoLote(db, 2, kMercadoInterno).isEmpty());
}

TEST_F(Exigencias, AnOrderAcceptsOnlyTheOriginsItWasGiven)
{
    Database &db = TestDb::instance().db();
    // The check below takes no line as argument and refuses origins all the same, so this setting
    // is a separate question from the order's list.
    EXPECT_FALSE(validaProcedenciaLinha(db, 1)) << "the demo line does not control origins";
    const QString antes = QStringLiteral("Não é possível fazer a Entrada dessa MP, a procedência da mesma é ");
    struct Caso
    {
        double ordem;
        double origem;
        QString texto; // empty: permitted
    };
    // Order 13 lists only "HUE", so origin 3 passes and 4 is refused. Order 1 lists none, and a
    // sentence saying so takes the place of the list between the parentheses.
    const Caso casos[] = {
        {kUniaoEuropeia, 3, {}},
        {kUniaoEuropeia, 4,
         antes + QStringLiteral("\"NHUE\" e não está permitida para esta Ordem de Produção! Procedências permitidas: "
                                "(HUE)!")},
        {kMercadoInterno, 3,
         antes + QStringLiteral("\"HUE\" e não está permitida para esta Ordem de Produção! Procedências permitidas: "
                                "(Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.)!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.origem);
        const std::optional<Recusa> r = procedenciaPermitida(db, c.ordem, c.origem);
        EXPECT_EQ(r ? r->texto : QString(), c.texto);
    }
    // Origins named with a space or a comma are quoted in the list.
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pec.destino_abate (id_destino_abate, descricao, sigla) VALUES (90, 'SUL', 'RS, SC');"
        "INSERT INTO vordo_pcp.ordem_producao_procedencia (id_ordem_producao, id_destino_abate) VALUES (13, 90)"));
    // Names are joined by a comma without a space, so "RS, SC" would read as two origins without
    // its quotes, while HUE needs none. A mismatch does not stop the test, so the cleanup after it
    // still runs.
    EXPECT_EQ(procedenciasPermitidas(db, kUniaoEuropeia), QStringLiteral("HUE,\"RS, SC\""));
    TestDb::instance().admin(
        QStringLiteral("DELETE FROM vordo_pcp.ordem_producao_procedencia WHERE id_destino_abate = 90;"
                       "DELETE FROM vordo_pec.destino_abate WHERE id_destino_abate = 90"));
}

TEST_F(Exigencias, TheLabelsSlaughterLotChoosesTheDaysOrderOfItsProduct)
{
    Database &db = TestDb::instance().db();
    // The order list's row of order 2 (table 1), whose slaughter lot's labels carry a number.
    EntradaLoteAbate e;
    e.sequencialProduto = 1;
    e.idRegistroAbate = 1001;
    // Zero stands for a label without a lot number: the check then reports that it was not
    // applied.
    e.loteAbateEtiqueta = 0;
    e.dataAbateOrdem = QDate::currentDate().addDays(-1);
    e.dataProducao = QDate::currentDate();
    e.idOrdemSelecionada = 2;
    e.idTabelaPcpSelecionada = 1;
    e.codigoEmpresa = 1;
    e.nomeTerminal = QStringLiteral("DESOSSA01");
    EXPECT_FALSE(verificarLoteAbateEtiqueta(db, e).aplicada) << "labels without a lot number are not checked";

    e.loteAbateEtiqueta = 77;
    ResultadoLoteAbate r = verificarLoteAbateEtiqueta(db, e);
    EXPECT_FALSE(r.recusa);
    // The order found is 1 although the selected id is 2, so the result is looked up and not an
    // echo of the selection.
    EXPECT_EQ(r.idOrdemEncontrada, kMercadoInterno);

    EntradaLoteAbate outroDia = e;
    // The lot number stays at 77 and only the order's date moves, so the refusal comes from the
    // date comparison.
    outroDia.dataAbateOrdem = QDate::currentDate().addDays(-2);
    r = verificarLoteAbateEtiqueta(db, outroDia);
    ASSERT_TRUE(r.recusa);
    EXPECT_EQ(r.recusa->texto, QStringLiteral("Data de Abate lido(") + data(-1) +
                                   QStringLiteral(") diferente da Matéria-Prima Informada na OP!"));

    // No order of the day takes the lot for this product: told with stock-control version 2.
    EntradaLoteAbate semOrdem = e;
    semOrdem.sequencialProduto = 3;
    // With the version left at its default, a product without a matching order passes without a
    // word; only setting it to 2 turns the same input into a refusal.
    EXPECT_FALSE(verificarLoteAbateEtiqueta(db, semOrdem).recusa);
    semOrdem.versaoControleEstoque = 2;
    r = verificarLoteAbateEtiqueta(db, semOrdem);
    ASSERT_TRUE(r.recusa);
    // The lot is shown here as its slaughter date in yyyyMMdd form, unlike the dd/MM/yyyy of the
    // other messages.
    EXPECT_EQ(r.recusa->texto,
              QStringLiteral("O Lote (") + QDate::currentDate().addDays(-1).toString(u"yyyyMMdd") +
                  QStringLiteral(") Sequência ( 1 ) deste Produto não está cadastrado na Matéria-Prima "
                                 "da OP 1! Verifique!"));
}

TEST_F(Exigencias, TheBoxesSlaughterDateIsComparedAgainAtTheConfirmation)
{
    Database &db = TestDb::instance().db();
    const QDate ontem = QDate::currentDate().addDays(-1);
    const std::optional<LoteEtiqueta> caixa = lerLoteEntrada(db, QStringLiteral("00010500"), 1);
    const std::optional<LoteEtiqueta> quarto = lerLoteEntrada(db, QStringLiteral("R000000000100113"), 1);
    // Both labels must be read before their lots are compared, otherwise the expectations below
    // would say nothing about dates.
    ASSERT_TRUE(caixa && quarto);
    EXPECT_FALSE(verificarDataAbateEtiqueta(db, ontem, caixa, kMercadoInterno, 0));
    // The order's date becomes two days ago while the box still says yesterday; the message names
    // only the date read from the label.
    const std::optional<Recusa> r = verificarDataAbateEtiqueta(db, ontem.addDays(-1), caixa, kMercadoInterno, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto, QStringLiteral("Data de Abate lido(") + data(-1) +
                            QStringLiteral(") diferente da Matéria-Prima Informada na OP!"));
    // A quarter is dated through its carcass's record when it is read; the domestic market may
    // leave the date to its destinations, which do not ask for it.
    EXPECT_FALSE(verificarDataAbateEtiqueta(db, ontem.addDays(-1), quarto, kMercadoInterno, 0));
    // Same box and same wrong date as the refused call; only the last argument changes, from 0 to
    // 1, and that lifts the comparison.
    EXPECT_FALSE(verificarDataAbateEtiqueta(db, ontem.addDays(-1), caixa, kMercadoInterno, 1));
}

TEST_F(Exigencias, AnOrderTiedToAReceptionTakesOnlyTheProductsItBrought)
{
    Database &db = TestDb::instance().db();
    // Order 2 (table 1) takes its tips from reception 1; order 1 has no reception.
    EXPECT_FALSE(verificarProdutoRecepcao(db, QStringLiteral("1003"), 2, 1, 2, 1));
    EXPECT_FALSE(verificarProdutoRecepcao(db, QStringLiteral("1001"), 1, 1, 1, 1));
    const std::optional<Recusa> r = verificarProdutoRecepcao(db, QStringLiteral("1001"), 2, 1, 2, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto, QStringLiteral("Produto não permitido!\nO lote de matéria prima 2 da Ordem de Produção 1 está "
                                       "relacionado à recepção [1] e este produto não foi recepcionado!"));
}
