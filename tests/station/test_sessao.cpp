// The weighing session's rules, without a screen.
#include "station/sessaopesagem.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace estacao;

namespace {

// Every field differs from its empty value, so one that fails to be cleared or copied cannot pass
// unnoticed.
CaixaEmPesagem caixaLida()
{
    CaixaEmPesagem c;
    c.rastreada = true;
    c.idLoteEntrada = 501;
    c.idCarcacaPesagem = 7001;
    c.idRegistroAbate = 88;
    c.idEnderecoAlmoxarifado = 12;
    c.banda = 2;
    c.tipoPeca = 3;
    return c;
}

} // namespace

TEST(SessaoPesagem, AWeighingWithoutALabelCarriesNoKeyOfTheBoxReadBefore)
{
    SessaoPesagem sessao;
    sessao.definirCaixa(caixaLida());

    const IdentidadeGravada lida = sessao.identidadeParaGravar(true);
    EXPECT_EQ(lida.idLoteEntrada, 501);
    EXPECT_EQ(lida.idCarcacaPesagem, 7001);
    EXPECT_EQ(lida.idRegistroAbate, 88);
    EXPECT_EQ(lida.idEnderecoAlmoxarifado, 12);

    // The box is still held by the session. Passing false only keeps its four keys out of the row
    // to be saved.
    const IdentidadeGravada digitada = sessao.identidadeParaGravar(false);
    EXPECT_EQ(digitada.idLoteEntrada, 0);
    EXPECT_EQ(digitada.idCarcacaPesagem, 0);
    EXPECT_EQ(digitada.idRegistroAbate, 0);
    EXPECT_EQ(digitada.idEnderecoAlmoxarifado, 0);
}

TEST(SessaoPesagem, ABoxForgottenLeavesNothingOfItForTheNextWeighing)
{
    SessaoPesagem sessao;
    QSignalSpy mudou(&sessao, &SessaoPesagem::caixaMudou);
    // Setting a whole box is announced once, however many fields change; forgetting it adds the
    // second signal counted below.
    sessao.definirCaixa(caixaLida());
    sessao.esquecerCaixa();
    // Comparing with a default box covers each field that its equality looks at.
    EXPECT_EQ(sessao.caixa(), CaixaEmPesagem{});
    // Not even the side or piece type, which a row takes whether or not a label was read.
    const IdentidadeGravada g = sessao.identidadeParaGravar(true);
    EXPECT_EQ(g.banda, 0);
    EXPECT_EQ(g.tipoPeca, 0);
    EXPECT_EQ(mudou.count(), 2);
    // Forgetting an empty box tells no one.
    sessao.esquecerCaixa();
    EXPECT_EQ(mudou.count(), 2);
}

TEST(SessaoPesagem, EachPartOfABoxIsSetOnItsOwnAndAnnouncedOnce)
{
    SessaoPesagem sessao;
    QSignalSpy mudou(&sessao, &SessaoPesagem::caixaMudou);
    sessao.definirLote(501);
    // Takes the slaughter record first and the carcass weighing second, and announces both
    // together. That is why six calls fill seven fields and give six signals.
    sessao.definirCarcaca(88, 7001);
    sessao.definirEndereco(12);
    sessao.definirBanda(2);
    sessao.definirTipoPeca(3);
    sessao.marcarRastreada(true);
    EXPECT_EQ(sessao.caixa(), caixaLida());
    EXPECT_EQ(mudou.count(), 6);
    sessao.definirLote(501);
    EXPECT_EQ(mudou.count(), 6) << "the same value is no change";
}

TEST(SessaoPesagem, TheWeighingStateIsAnnouncedWhenItChanges)
{
    SessaoPesagem sessao;
    QSignalSpy mudou(&sessao, &SessaoPesagem::estadoMudou);
    EXPECT_FALSE(sessao.pesagemAberta());
    sessao.definirPesagemAberta(true);
    sessao.definirPesando(true);
    sessao.definirNovaPesagem(true);
    EXPECT_TRUE(sessao.pesagemAberta() && sessao.pesando() && sessao.novaPesagem());
    // The three flags share one signal, one emission per change.
    EXPECT_EQ(mudou.count(), 3);
    // Already true, so the count must stay at 3.
    sessao.definirPesando(true);
    EXPECT_EQ(mudou.count(), 3);
}
