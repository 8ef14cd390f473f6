#include "testdb.h"
#include "traceability/exigenciasdestino.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace rastreio;

namespace {

constexpr double kMercadoInterno = 1; // order 1: forequarters for the domestic market
constexpr double kUniaoEuropeia = 13; // order 13: forequarters for the EU sales order

QString data(int dias)
{
    return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
}

// The demo station on `ordem`, the plant enabled for the EU, the order's raw material from
// yesterday's slaughter.
EntradaExigencias estacao(double ordem)
{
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
    const QString lado = etiqueta.size() == 16 ? etiqueta.mid(14, 1) : QString();
    return verificarExigenciasDestinoEtiqueta(TestDb::instance().db(), e, etiqueta, 0, lado, 0).recusa;
}

class Exigencias : public ::testing::Test
{
protected:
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
        const std::optional<Recusa> mi = verificar(estacao(kMercadoInterno), etiqueta);
        EXPECT_FALSE(mi) << mi->texto.toStdString();
        const std::optional<Recusa> ue = verificar(estacao(kUniaoEuropeia), etiqueta);
        EXPECT_EQ(ue ? ue->texto : QString(), c.textoUE);
    }
}

TEST_F(Exigencias, TheSlaughterDateAndTheEuEnablementChangeTheVerdict)
{
    const QString etiqueta = QStringLiteral("R000000000100113");
    EntradaExigencias outroDia = estacao(kUniaoEuropeia);
    outroDia.dataAbateOrdem = QDate::currentDate().addDays(-2);
    const std::optional<Recusa> data2 = verificar(outroDia, etiqueta);
    ASSERT_TRUE(data2);
    EXPECT_EQ(data2->texto, QStringLiteral("A data de abate da ordem de produção (") + data(-2) +
                                QStringLiteral(") não é a mesma do abate da carcaça (") + data(-1) +
                                QStringLiteral("). \nE o destino informado na Ordem de Venda exige que essas datas "
                                               "sejam iguais!"));
    // The domestic market does not ask for the same day.
    outroDia.idOrdemProducao = kMercadoInterno;
    EXPECT_FALSE(verificar(outroDia, etiqueta));

    EntradaExigencias semData = estacao(kUniaoEuropeia);
    semData.dataAbateOrdem = QDate();
    const std::optional<Recusa> falta = verificar(semData, etiqueta);
    ASSERT_TRUE(falta);
    EXPECT_EQ(falta->texto, QStringLiteral("Operação não Pemitida! É necessário informar a Data de Abate para a Ordem "
                                           "de Produção na Aba \"Lote Matéria-Prima\"."));

    // Not enabled for the EU: the origin is not judged, pH is judged by the classification.
    EntradaExigencias semUE = estacao(kUniaoEuropeia);
    semUE.habilitadoUE = false;
    EXPECT_FALSE(verificar(semUE, QStringLiteral("R000000000100223")));
    TestDb::instance().admin(QStringLiteral(
        "UPDATE vordo_pec.registro_abate SET resultado_classificacao = 'NE' WHERE id_registro_abate = 1002"));
    const std::optional<Recusa> ne = verificar(semUE, QStringLiteral("R000000000100223"));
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
    const ResultadoExigencias r = verificarExigenciasDestinoEtiqueta(
        db, estacao(kUniaoEuropeia), QStringLiteral("R000000000100513"), 0, QStringLiteral("1"), 0);
    EXPECT_EQ(r.idRegistroAbate, 1005);
    EXPECT_EQ(r.idCarcacaPesagem, 9005);
    EXPECT_EQ(r.motivos, QStringLiteral("ABSCESSO"));
    ASSERT_TRUE(r.registro);
    // What the destination label prints: the slaughter sequence and the day.
    EXPECT_EQ(r.registro->loteEtiqueta, QStringLiteral("0005"));
    EXPECT_EQ(r.registro->dia, QStringLiteral("212"));
    EXPECT_EQ(r.registro->idDestinoProcedencia, 3);
    EXPECT_EQ(verificarDesclassificacaoLote(db, 2, kUniaoEuropeia), QStringLiteral("UE"));
    EXPECT_TRUE(verificarDesclassificacaoLote(db, 2, kMercadoInterno).isEmpty());
}
