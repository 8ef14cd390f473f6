#include "traceability/rateiopallet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace rastreio;

namespace {

qint64 soma(const QList<qint64> &partes)
{
    return std::accumulate(partes.begin(), partes.end(), qint64(0));
}

} // namespace

TEST(RateioPallet, SharesFollowTheStockWeightsAndAddUpToTheGram)
{
    struct Caso
    {
        QList<qint64> pesos;
        qint64 total;
        QList<qint64> esperado;
    };
    const Caso casos[] = {
        {{10000, 20000, 30000}, 66000, {11000, 22000, 33000}},
        {{10000, 20000, 30000}, 66001, {11000, 22000, 33001}},
        // Thirds of 10 kg: the rounding left over goes to the last box.
        {{1000, 1000, 1000}, 10000, {3333, 3333, 3334}},
        {{5000}, 4321, {4321}},
        // Boxes without stock weight share equally rather than dividing by zero.
        {{0, 0}, 1001, {500, 501}},
        // Half a gram: the even gram.
        {{1, 1, 2}, 2, {0, 0, 2}},
        {{1, 1, 2}, 6, {2, 2, 2}},
        {{}, 5000, {}},
    };
    for (const Caso &c : casos) {
        const QList<qint64> partes = ratearGramas(c.pesos, c.total);
        EXPECT_EQ(partes, c.esperado) << c.total;
        if (!c.pesos.isEmpty()) {
            EXPECT_EQ(soma(partes), c.total);
        }
    }
}

TEST(RateioPallet, AFullPalletOfUnevenBoxesSharesEveryGram)
{
    // 200 boxes of 18 to 30 kg on a scale that weighs them a little heavier or lighter.
    QList<qint64> pesos;
    qint64 estoque = 0;
    for (int i = 0; i < 200; ++i) {
        pesos << 18000 + (i * 7919) % 12001;
        estoque += pesos.last();
    }
    for (const qint64 total : {estoque - 12345, estoque, estoque + 1, estoque + 99999}) {
        const QList<qint64> partes = ratearGramas(pesos, total);
        ASSERT_EQ(partes.size(), 200);
        EXPECT_EQ(soma(partes), total);
        for (qsizetype i = 0; i < partes.size(); ++i) {
            const double exata = double(total) * double(pesos[i]) / double(estoque);
            // Each share within a gram of its exact share; the last also carries the rounding.
            EXPECT_LE(std::abs(double(partes[i]) - exata), i + 1 == partes.size() ? 100.0 : 0.5) << i;
        }
    }
}

TEST(RateioPallet, KilogramsBecomeWholeGrams)
{
    EXPECT_EQ(paraGramas(66.001), 66001);
    EXPECT_EQ(paraGramas(0.0005), 1);
    EXPECT_EQ(paraGramas(20.1 + 20.2), 40300);
    EXPECT_DOUBLE_EQ(deGramas(33001), 33.001);
}

TEST(SelecaoAgrupada, ABoxOfTheExactWeightIsTakenWholeOtherwiseBoxesInOrder)
{
    const QList<CaixaAgrupada> caixas = {{530, QStringLiteral("A"), 12000, 0, 0},
                                         {531, QStringLiteral("B"), 15000, 0, 0}};
    const SelecaoAgrupada inteira = selecionarCaixas(caixas, 15000);
    EXPECT_EQ(inteira.inteira, 1);
    EXPECT_TRUE(inteira.tomadas.isEmpty());

    const SelecaoAgrupada vinte = selecionarCaixas(caixas, 20000);
    EXPECT_EQ(vinte.inteira, -1);
    EXPECT_EQ(vinte.tomadas, (QList<int>{0, 1}));
    EXPECT_EQ(vinte.pesoTomado, 27000);

    const SelecaoAgrupada dez = selecionarCaixas(caixas, 10000);
    EXPECT_EQ(dez.tomadas, QList<int>{0});
}

TEST(SelecaoAgrupada, APalletIsTakenWhenAllItsLoadIs)
{
    // Pallet 7 holds 10 + 10 kg, pallet 8 holds 10 kg.
    const QList<CaixaAgrupada> caixas = {{1, QStringLiteral("1"), 10000, 7, 20000},
                                         {2, QStringLiteral("2"), 10000, 7, 20000},
                                         {3, QStringLiteral("3"), 10000, 8, 10000}};
    EXPECT_TRUE(selecionarCaixas(caixas, 5000).palletsTomados.isEmpty());
    EXPECT_EQ(selecionarCaixas(caixas, 20000).palletsTomados, QList<double>{7});
    EXPECT_EQ(selecionarCaixas(caixas, 29000).palletsTomados, (QList<double>{7, 8}));
}
