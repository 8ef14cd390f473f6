/*
 * Feeds label readings to validarEtiquetaCaixa and checks whether each is accepted or refused, and
 * for refusals the rule letter and the full message. The inputs start from the same station data
 * built by estacao, which single cases then adjust. The tests also change rows of the demo stock
 * and do not restore them, so a box altered for one rule, such as 503, 504, 505 or 506, is no
 * longer a plain box for whatever runs later.
 */
#include "testdb.h"
#include "traceability/validacaoetiqueta.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace rastreio;

namespace {

// Day counted from today, negative for the past, in the format the messages use. The expected
// texts therefore stay right on whatever day the tests run.
QString data(int dias)
{
    return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
}

// The demo station on order 1 (forequarters of yesterday's slaughter, SIF 1234) in the reader
// mode, on a line that blocks expired raw material.
EntradaEtiqueta estacao(const QString &leitura)
{
    EntradaEtiqueta e;
    e.codBarra = leitura;
    e.codigoEmpresa = 1;
    e.formaEntrada = 2;
    e.idOrdemSelecionada = 1;
    e.idOrdemLista = 1;
    e.idTabelaPcp = 1;
    // Box 504 is given a slaughter date five days back, which differs from this one and brings out
    // rule S.
    e.dataAbateOrdem = QDate::currentDate().addDays(-1);
    e.bloqueiaMateriaPrimaVencida = 1;
    // Box 505 is set to 5 pieces, one above this limit, which brings out rule Q.
    e.pecasMaximaGancheira = 4;
    return e;
}

class Validacao : public ::testing::Test
{
protected:
    void SetUp() override { REQUIRE_TEST_DB(); }
    Database &db() { return TestDb::instance().db(); }
};

} // namespace

TEST_F(Validacao, EachDemoLabelIsAcceptedOrRefusedByItsRuleWithItsText)
{
    // Small fixtures for the rules the demo boxes do not show: a 10-character layout that cuts
    // a short number, a lot of another inspection service, a quarter slaughtered on another day.
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave)"
        " VALUES (90, 'CURTA', 10);"
        "INSERT INTO vordo_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras, coluna_relacionada,"
        " posicao, qtd_digitos) VALUES (90, 'NUMERO_CAIXA', 5, 8);"
        "UPDATE vordo_pcp.lote_entrada SET codigo_sif = 999 WHERE id_lote_entrada = 503;"
        "INSERT INTO vordo_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, data_abate, id_idade)"
        " VALUES (4567, 77, current_date - 5, 2);"
        "INSERT INTO vordo_pcp.quarteio (sequencial_produto, id_carcaca_pesagem, data_movimentacao, id_lote_entrada,"
        " id_registro_abate, banda, tipo_peca) VALUES (1, 77, now(), 504, 4567, 1, 3);"
        // Box 505 holds 5 pieces, one more than the hook rack takes.
        "UPDATE vordo_ven.produto SET apuracao_quantidade_expedida = 1 WHERE sequencial_produto = 2;"
        "UPDATE vordo_pcp.lote_entrada SET quantidade = 5 WHERE id_lote_entrada = 505;"));

    // One reading with its expected outcome. ajuste changes the station data before the check;
    // left empty it tests as false in the loop, and the case runs on the plain data.
    struct Caso
    {
        QString leitura;
        char regra; // 0: accepted
        QString texto;
        std::function<void(EntradaEtiqueta &)> ajuste = {};
    };
    // Some boxes come up twice because the outcome also depends on the station: 00010500 is
    // accepted, but refused by L once the order has reception 1 and the box has none. 00010512 is
    // refused by E both times, with another text while a pallet is read. In 78910001050100000000,
    // positions 5 to 12 give box 00010501. Layout 90 wants 8 digits from position 5, but
    // 0001050012 has only six left there, 050012, so it is refused by B.
    const Caso casos[] = {
        {QStringLiteral("00010500"), 0, {}},
        // A packing-line label carries the box number at positions 5 to 12.
        {QStringLiteral("78910001050100000000"), 0, {}},
        {QStringLiteral("00010512"), 'E',
         QStringLiteral("Operação não permitida! Produto com data validade vencida (") + data(-1) +
             QStringLiteral(")! Verifique!")},
        {QStringLiteral("00010512"), 'E',
         QStringLiteral("Operação não permitida! Produto com data validade vencida (") + data(-1) +
             QStringLiteral(") dentro deste Pallet! Verifique!"),
         [](EntradaEtiqueta &e) { e.lendoPallet = true; }},
        {QStringLiteral("00010513"), 'F',
         QStringLiteral("Operação não permitida! Esse produto foi bloqueado pelo Setor: 3-QUALIDADE! Pelo motivo: "
                        "7-TEMPERATURA ACIMA DO LIMITE! Verifique!")},
        {QStringLiteral("00010514"), 'L',
         QStringLiteral("Esta etiqueta possui entrada de Recepção Física (2) e a matéria-prima Informada está com à "
                        "( 1) "),
         [](EntradaEtiqueta &e) { e.idRecepcaoProdutoOrdem = 1; }},
        {QStringLiteral("00010500"), 'L',
         QStringLiteral("Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção "
                        "( 1) "),
         [](EntradaEtiqueta &e) { e.idRecepcaoProdutoOrdem = 1; }},
        {QStringLiteral("00010515"), 'N',
         QStringLiteral("Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!")},
        {QStringLiteral("00010516"), 'K', QStringLiteral("Etiqueta já lida na Desossa!")},
        {QStringLiteral("00010517"), 'A',
         QStringLiteral("Operação não permitida.\n A Etiqueta lida pertence à Gancheira 1 !")},
        {QStringLiteral("00010510"), 'J', QStringLiteral("Etiqueta Inexistente!")},
        {QStringLiteral("00010511"), 'J', QStringLiteral("Etiqueta Inexistente!")},
        {QStringLiteral("000105000"), 'J', QStringLiteral("Etiqueta Inexistente!")},
        {QStringLiteral("0001050012"), 'B', QStringLiteral("Código de Barras Inválido!")},
        {QStringLiteral("00010503"), 'I',
         QStringLiteral("Não é permitido gravar o SIF 999!\nO lote de Matéria-Prima 1, da Ordem de Produção 1 "
                        "pertence ao SIF 1234!")},
        {QStringLiteral("00010504"), 'S',
         QStringLiteral("Data de Abate lido(") + data(-5) +
             QStringLiteral(") diferente da Matéria-Prima Informada na OP!")},
        {QStringLiteral("00010505"), 'Q',
         QStringLiteral("Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima "
                        "Configurada nos Parâmetros da Produção.")},
    };
    for (const Caso &c : casos) {
        // Built anew for each case, so that an adjustment does not carry over to the next one.
        EntradaEtiqueta e = estacao(c.leitura);
        if (c.ajuste)
            c.ajuste(e);
        const ResultadoEtiqueta r = validarEtiquetaCaixa(db(), e, ModoValidacao::Leitura);
        if (c.regra == 0) {
            // The streamed text is evaluated only when the expectation fails, that is, when there
            // is a refusal to read it from.
            EXPECT_TRUE(r.aceita()) << c.leitura.toStdString() << ": " << r.recusa->texto.toStdString();
            continue;
        }
        // Has to stop the test here, because the lines below read recusa, which an accepted result
        // need not have.
        ASSERT_FALSE(r.aceita()) << c.leitura.toStdString();
        EXPECT_EQ(r.recusa->regra, c.regra) << c.leitura.toStdString() << ": " << r.recusa->texto.toStdString();
        // The whole text is compared, since the letter alone does not tell apart the two E cases,
        // the two L cases or the three J cases.
        EXPECT_EQ(r.recusa->texto, c.texto) << c.leitura.toStdString();
    }
}

TEST_F(Validacao, AnAcceptedBoxGivesItsLotAndTheRecheckBeforeWritingSkipsOnlyTheReadingRules)
{
    ResultadoEtiqueta r = validarEtiquetaCaixa(db(), estacao(QStringLiteral("00010506")), ModoValidacao::Leitura);
    ASSERT_TRUE(r.aceita()) << r.recusa->texto.toStdString();
    // lote is optional and is dereferenced below, so its absence must end the test first.
    ASSERT_TRUE(r.lote.has_value());
    EXPECT_EQ(r.numeroCaixa, QStringLiteral("00010506"));
    EXPECT_EQ(r.idLoteEntrada, 506);
    EXPECT_EQ(r.lote->peso, 23.0);
    EXPECT_EQ(r.idEnderecoAlmoxarifado, 1);
    EXPECT_EQ(r.codigoProduto, QStringLiteral("1002"));
    EXPECT_EQ(r.descricaoProduto, QStringLiteral("TRASEIRO BOVINO"));
    EXPECT_FALSE(r.aceitacaoDireta);

    // With reclassification allowed the product already chosen stays.
    EntradaEtiqueta reclassifica = estacao(QStringLiteral("00010506"));
    reclassifica.reclasProdutos = 1;
    reclassifica.produtoAtual = QStringLiteral("1001");
    // The box itself holds product 1002, as checked above, so 1001 can only come from
    // produtoAtual.
    EXPECT_EQ(validarEtiquetaCaixa(db(), reclassifica, ModoValidacao::Leitura).codigoProduto, QStringLiteral("1001"));

    // The expired box is refused when read, not again when written; the hook-rack box too.
    EXPECT_FALSE(validarEtiquetaCaixa(db(), estacao(QStringLiteral("00010512")), ModoValidacao::Leitura).aceita());
    // Same box and same station data as the line above; only the mode differs, so the mode alone
    // lifts the expiry rule.
    EXPECT_TRUE(validarEtiquetaCaixa(db(), estacao(QStringLiteral("00010512")), ModoValidacao::Revalidacao).aceita());
    EXPECT_TRUE(validarEtiquetaCaixa(db(), estacao(QStringLiteral("00010517")), ModoValidacao::Revalidacao).aceita());

    // A box another station weighed meanwhile is refused at the re-check.
    TestDb::instance().admin(
        QStringLiteral("UPDATE vordo_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 506"));
    // The re-check still looks up the state of the lot. A cancelled lot gets the same text as a
    // number that does not exist, although this box was accepted at the start of the test. The
    // update comes last because box 506 cannot be accepted after it.
    r = validarEtiquetaCaixa(db(), estacao(QStringLiteral("00010506")), ModoValidacao::Revalidacao);
    ASSERT_FALSE(r.aceita());
    EXPECT_EQ(r.recusa->texto, QStringLiteral("Etiqueta Inexistente!"));
}

TEST_F(Validacao, ALabelIsNeverPartOfTheStatement)
{
    // Quotes that would close a string literal, a condition that is always true after a valid box
    // number, 10,240 apostrophes, control characters, and letters outside Latin-1. QStringLiteral
    // takes its length from the array, so the leading null character does not cut that reading
    // down to an empty one.
    for (const QString &leitura :
         {QStringLiteral("0001'; DROP TABLE vordo_pcp.lote_entrada; --"), QStringLiteral("00010500' OR '1'='1"),
          QString(10 * 1024, u'\''), QStringLiteral("\x00\x01\x02\r\n"), QStringLiteral("Р0001050€")}) {
        const ResultadoEtiqueta r = validarEtiquetaCaixa(db(), estacao(leitura), ModoValidacao::Leitura);
        // Only the refusal matters here, not which rule gives it. left(40) keeps the long reading
        // from flooding the failure message.
        EXPECT_FALSE(r.aceita()) << leitura.left(40).toStdString();
    }
    // If one of the readings had run as a statement and dropped or emptied the table, either this
    // query or the count would fail.
    Query q(db(), QStringLiteral("SELECT count(*) AS n FROM vordo_pcp.lote_entrada"));
    ASSERT_TRUE(q.first());
    EXPECT_GT(q.integer(QStringLiteral("n")), 0);
}
