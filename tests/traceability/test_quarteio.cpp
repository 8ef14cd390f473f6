/*
 * Drives the deboning station window as an operator would: a label is handed to
 * LerCodigoBarraAcumulado, a weight is typed and F5 is pressed, then the dialogs shown, the rows
 * written and the jobs received by the label printer are checked. The fixture puts the
 * configuration rows and the two port files in place, and abrir() opens the order list, locates an
 * order and builds the station on it. Tests that switch a setting do so before abrir() and put it
 * back through a scope guard, because database rows outlive the windows.
 */
#include "../devices/ajudantes.h"
#include "../labels/ajudantes.h"
#include "espera.h"
#include "estacaoteclado.h"
#include "modal.h"
#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace estacao;

namespace {

// Both are values of ID_ORDEM_PRODUCAO, which abrir() looks up in the order list.
constexpr double kMercadoInterno = 1; // forequarters for the domestic market
constexpr double kUniaoEuropeia = 13; // forequarters for the EU sales order

// Gives the first column of the first row, or -1 when there is no row, so a missing lot cannot
// pass for one whose cancelado is 0. A NULL value does come back as 0.
int inteiro(const QString &sql)
{
    Query q(TestDb::instance().db(), sql);
    return q.first() ? q.value(0).toInt() : -1;
}

// Counts the whole table, so tests compare it before and after a step and do not depend on how
// many weighings were there already.
int pesagens()
{
    return inteiro(QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa"));
}

// The deboning station with a keyboard reader, in the reader-and-scale mode with the weight
// typed, forequarters (1001) chosen: the way a quarter is read and weighed.
class LeituraQuarteio : public ::testing::Test
{
protected:
    // Runs before abrir(), so the windows are created with the rows and both port files already in
    // place.
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        qputenv("ClientName", "DESOSSA01");
        // Stock control version 1 with yield control off is the common starting point; the test
        // for another version changes it after this.
        for (const char *sql :
             {"UPDATE vordo_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1,"
              " pesagem_desossa_leitor = 1 WHERE username = 'OPERADOR'",
              "UPDATE vordo.config_vordo SET versao_controle_estoque = 1, utiliza_rendimento = 0"})
            TestDb::instance().admin(QString::fromUtf8(sql));
        // The pseudo-terminal must exist before its path goes into PORT.INI. A failed assertion
        // here also keeps the test body from running, though TearDown still runs.
        ASSERT_TRUE(ptyBalanca.ok());
        QSettings ini(pastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Portas/COM1"), ptyBalanca.caminho());
        ini.sync();
        // This file has a relative path, so it lands in the working directory and not in the
        // temporary folder like PORT.INI. TearDown removes it, or the printer port of this test
        // would still be configured for the next one.
        QSettings impressora(QStringLiteral("PORTIMPRESSORA.INI"), QSettings::IniFormat);
        impressora.setValue(QStringLiteral("F_PesagemDesossaDetalhe/PORTIMPRESSORA"), rede.porta());
        impressora.sync();
    }

    // The station was built with a pointer to the list window, so it is destroyed first. This also
    // runs after a failed abrir(), where resetting an empty pointer does nothing.
    void TearDown() override
    {
        estacao.reset();
        lista.reset();
        QFile::remove(QStringLiteral("PORTIMPRESSORA.INI"));
    }

    // Returns false at the first step that fails, so callers wrap it in ASSERT_TRUE; past that
    // point the station may not exist. Product 1001 is typed whatever the order, and a test that
    // needs another product types it afterwards.
    bool abrir(double ordem, int modo = LeitorEBalanca)
    {
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        // The list has to stand on the wanted order before the station is built on it.
        if (!QTest::qWaitForWindowExposed(lista.get()) ||
            !lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem))
            return false;
        estacao = std::make_unique<EstacaoLeitorTeclado>(lista.get());
        estacao->show();
        if (!QTest::qWaitForWindowExposed(estacao.get()))
            return false;
        estacao->cxRadioGroup1->item(modo)->click();
        estacao->Edit3->setText(QStringLiteral("1001"));
        // setText does not move the focus, so the handler for leaving the field is called directly
        // to have the product code taken.
        estacao->Edit3Exit();
        // Manual mode is already weighing by hand, so the check box step below is left out.
        if (modo == Manual)
            return estacao->formaEntrada() == Manual;
        // A click on a box already ticked would untick it, hence the test first. click() is used
        // because setChecked() would not emit clicked.
        if (!estacao->ChkPesagemManual->isChecked())
            estacao->ChkPesagemManual->click();
        // click() has no effect on a disabled button, so the resulting state is read back and not
        // assumed.
        return estacao->formaEntrada() == modo && estacao->ChkPesagemManual->isChecked();
    }

    // Members are destroyed in reverse order, so the windows declared last go before the printer
    // and the terminal they were configured with.
    ImpressoraRede rede;
    ParPty ptyBalanca;
    std::unique_ptr<TF_PesagemDesossa> lista;
    std::unique_ptr<EstacaoLeitorTeclado> estacao;
};

} // namespace

// The label reads as a carcass record, a side and a piece: R, 0000000001001, 1 and 3 give record
// 1001, side 1 and piece type 3, the values expected in the session and in the saved row.
TEST_F(LeituraQuarteio, AQuarterReadForTheDomesticOrderIsWeighedWithItsCarcass)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(kMercadoInterno));
    const int antes = pesagens();

    estacao->LerCodigoBarraAcumulado(QStringLiteral("R000000000100113"));
    ASSERT_TRUE(modais.shown.isEmpty()) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(estacao->sessao().caixa().idRegistroAbate, 1001);
    EXPECT_EQ(estacao->sessao().caixa().tipoPeca, 3);
    // The carcass's classification is shown and fixed.
    EXPECT_FALSE(estacao->DBLookupComboBox2->isEnabled());
    EXPECT_EQ(estacao->Q_SiglaTipificacao.num(QStringLiteral("ID_TIPIFICACAO_GADO")), 1);

    estacao->Edit2->setText(QStringLiteral("31.250"));
    QTest::keyClick(estacao.get(), Qt::Key_F5);

    // No waiting is needed: keyClick delivers F5 synchronously, and the weighing is expected to be
    // written by the time it returns.
    ASSERT_EQ(pesagens(), antes + 1) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
    // The inner joins leave a row only if the weighing points to a lot that also has a quartering
    // record, so a weighing saved without its lot fails at first(). The final next() shows that
    // the label was recorded once.
    Query q(TestDb::instance().db(),
            QStringLiteral("SELECT p.id_ordem_producao, p.peso::float8 AS peso, p.forma_entrada, p.id_registro_abate,"
                           " p.banda, p.id_lote_entrada, q.tipo_peca, le.cancelado"
                           "  FROM vordo_pec.pesagem_desossa p"
                           "  JOIN vordo_pcp.quarteio q ON q.id_lote_entrada = p.id_lote_entrada"
                           "  JOIN vordo_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada"
                           " WHERE p.etiqueta_rastreabilidade = 'R000000000100113'"));
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.num(QStringLiteral("id_ordem_producao")), kMercadoInterno);
    // 31.25 is exact in binary, so no rounding enters the comparison.
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("peso")), 31.25);
    EXPECT_EQ(q.text(QStringLiteral("forma_entrada")), QStringLiteral("A"));
    EXPECT_EQ(q.num(QStringLiteral("id_registro_abate")), 1001);
    EXPECT_EQ(q.num(QStringLiteral("banda")), 1);
    EXPECT_EQ(q.num(QStringLiteral("id_lote_entrada")), 601);
    EXPECT_EQ(q.num(QStringLiteral("tipo_peca")), 3);
    // The weighed quarter's lot is consumed by the weighing.
    EXPECT_EQ(q.integer(QStringLiteral("cancelado")), 1);
    EXPECT_FALSE(q.next());

    // The destination label carries the carcass's slaughter lot and day.
    ASSERT_TRUE(rede.esperarTrabalhos(2)) << rede.trabalhos.size();
    // The order of the jobs is not assumed: one of them must hold both texts, since the lot in one
    // job and the day in another would not make a destination label.
    bool destino = false;
    for (const ImpressoraRede::Trabalho &t : std::as_const(rede.trabalhos))
        destino = destino || (t.dados.contains("Lote: 0001") && t.dados.contains("Dia: 212"));
    EXPECT_TRUE(destino) << rede.trabalhos.first().dados.toStdString();

    // The same quarter read again for the order is refused.
    modais.click(QStringLiteral("btnOkMsg"));
    // With lot 601 marked as not consumed again, the refusal below cannot be put down to the lot;
    // what remains is the weighing already recorded.
    TestDb::instance().admin(
        QStringLiteral("UPDATE vordo_pcp.lote_entrada SET cancelado = 0 WHERE id_lote_entrada = 601"));
    // The same quarter with its side written as a letter: A3 here stands for the 13 of the first
    // read. It must be recognised although the text differs from the stored label.
    estacao->LerCodigoBarraAcumulado(QStringLiteral("R0000000001001A3"));
    // The list was not cleared since the start, so this equality also shows that the first read
    // and weighing raised no dialog.
    EXPECT_EQ(modais.shown, QStringList{QStringLiteral("Etiqueta já Lida!")});
    EXPECT_EQ(pesagens(), antes + 1);
}

// Carcass 1003 has a pH of 6.1 and the market takes 5.4 to 6, so it fails on the upper limit.
TEST_F(LeituraQuarteio, AQuarterTheEuDoesNotAcceptIsRefusedWithItsReasonAndNothingWritten)
{
    ModalAnswerer modais;
    // Two answers are lined up, one for the refusal at the read and one for the refusal at F5.
    modais.click(QStringLiteral("btnOkMsg")).click(QStringLiteral("btnOkMsg"));
    ASSERT_TRUE(abrir(kUniaoEuropeia));
    const int antes = pesagens();

    estacao->LerCodigoBarraAcumulado(QStringLiteral("R000000000100313"));

    EXPECT_EQ(modais.shown, QStringList{QStringLiteral("Esta carcaça não está classificada por PH!\nPH Carcaça = "
                                                       "6.1\nPH Mercado Destino = 5.4 a 6")});
    EXPECT_TRUE(estacao->v_erro);

    // Weighing it all the same is refused again at the confirmation.
    modais.shown.clear();
    estacao->Edit2->setText(QStringLiteral("30.000"));
    QTest::keyClick(estacao.get(), Qt::Key_F5);
    // value(0) gives an empty string for an empty list, so a missing dialog fails the comparison
    // without an out-of-range access.
    EXPECT_EQ(modais.shown.value(0), QStringLiteral("Esta carcaça não está classificada por PH!\nPH Carcaça = 6.1\nPH "
                                                    "Mercado Destino = 5.4 a 6"));
    EXPECT_EQ(pesagens(), antes);
    // The refused quarter stays in stock; the -1 of a missing lot would fail here too.
    EXPECT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 603"), 0);
    EXPECT_TRUE(rede.trabalhos.isEmpty());
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(LeituraQuarteio, ALineThatControlsOriginsRefusesAQuarterFromAnOriginTheOrderWasNotGiven)
{
    TestDb &db = TestDb::instance();
    db.admin(QStringLiteral(
        "UPDATE vordo_pcp.linha_producao SET ativar_validacao_procedencia = 1 WHERE id_linha_producao = 1"));
    // SetUp does not reset this column, so the guard does. It runs when the test body ends,
    // including an early return from a failed ASSERT.
    const auto restaurar = qScopeGuard([&db] {
        db.admin(QStringLiteral(
            "UPDATE vordo_pcp.linha_producao SET ativar_validacao_procedencia = 0 WHERE id_linha_producao = 1"));
    });
    ModalAnswerer modais;
    modais.click(QStringLiteral("OK"));
    ASSERT_TRUE(abrir(kUniaoEuropeia));

    // Carcass 1002's side B comes from a farm the EU order was not given.
    estacao->LerCodigoBarraAcumulado(QStringLiteral("R000000000100223"));

    EXPECT_EQ(modais.shown, QStringList{QStringLiteral("Não é possível fazer a Entrada dessa MP, a procedência da "
                                                       "mesma é \"NHUE\" e não está permitida para esta Ordem de "
                                                       "Produção! Procedências permitidas: (HUE)!")});
    EXPECT_EQ(modais.unexpected, 0);
    // Unlike the pH refusal, which leaves a weighing to be tried and refused again, this one drops
    // the read: the label field is emptied and the session holds no carcass.
    EXPECT_TRUE(estacao->Edit6->text().isEmpty());
    EXPECT_EQ(estacao->sessao().caixa().idRegistroAbate, 0) << "the read was abandoned";
}

TEST_F(LeituraQuarteio, TheLabelsSlaughterLotSwitchesTheStationToItsOrder)
{
    TestDb &db = TestDb::instance();
    db.admin(QStringLiteral("UPDATE vordo_pec.lote_abate SET lote_etiqueta = 77 WHERE id_lote_abate = 1"));
    const auto restaurar = qScopeGuard([&db] {
        db.admin(QStringLiteral("UPDATE vordo_pec.lote_abate SET lote_etiqueta = 0 WHERE id_lote_abate = 1"));
    });
    ModalAnswerer modais;
    // Order 2 weighs tips; the forequarter read belongs to order 1, which took its slaughter lot.
    ASSERT_TRUE(abrir(2));
    // abrir() had typed 1001. Replacing it with 1003 means that the 1001 expected at the end can
    // only come from the switch of order.
    estacao->Edit3->setText(QStringLiteral("1003"));
    estacao->Edit3Exit();

    estacao->LerCodigoBarraAcumulado(QStringLiteral("R000000000100313"));

    EXPECT_TRUE(modais.shown.isEmpty()) << modais.shown.join(u'|').toStdString();
    // The order dataset, the number on screen and the product must all move together, or the
    // quarter would be weighed under a mix of two orders.
    EXPECT_EQ(estacao->Q_OrdemProducao.num(QStringLiteral("ID_ORDEM_PRODUCAO")), kMercadoInterno);
    EXPECT_EQ(estacao->txtOrdemProducao->text(), QStringLiteral("1"));
    EXPECT_EQ(estacao->Edit3->text(), QStringLiteral("1001"));
    EXPECT_EQ(estacao->sessao().caixa().idRegistroAbate, 1003);
}

TEST_F(LeituraQuarteio, AProductTheOrdersReceptionDidNotBringIsNotWeighed)
{
    ModalAnswerer modais;
    modais.click(QStringLiteral("btnOkMsg"));
    // Order 2 takes its tips from reception 1, which brought no forequarters.
    ASSERT_TRUE(abrir(2, Manual));
    const int antes = pesagens();
    // No label is read in this test, so the product tried against order 2 is the 1001 that abrir()
    // typed.
    estacao->Edit2->setText(QStringLiteral("12.000"));
    estacao->B_Confirma->setEnabled(true);

    QTest::keyClick(estacao.get(), Qt::Key_F5);

    EXPECT_EQ(modais.shown, QStringList{QStringLiteral("Produto não permitido!\nO lote de matéria prima 2 da Ordem de "
                                                       "Produção 1 está relacionado à recepção [1] e este produto não "
                                                       "foi recepcionado!")});
    EXPECT_EQ(pesagens(), antes);
}

TEST_F(LeituraQuarteio, WithoutQuarteringLabelsTheQuartersBoxIsReadAsABoxLabel)
{
    TestDb &db = TestDb::instance();
    // Changed before abrir(), because ProcessoEtiqueta is checked as soon as the station is open.
    db.admin(QStringLiteral("UPDATE vordo.config_vordo SET imprimir_etq_quarteio = 0"));
    const auto restaurar =
        qScopeGuard([&db] { db.admin(QStringLiteral("UPDATE vordo.config_vordo SET imprimir_etq_quarteio = 1")); });
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(kMercadoInterno));
    // A precondition: with ProcessoEtiqueta set, the read below would not be exercising the box
    // label path.
    ASSERT_FALSE(estacao->ProcessoEtiqueta);

    estacao->LerCodigoBarraAcumulado(QStringLiteral("R000000000100413"));

    EXPECT_TRUE(modais.shown.isEmpty()) << modais.shown.join(u'|').toStdString();
    EXPECT_FALSE(estacao->v_erro);
    // The quarter's box was accepted as the box of the weighing.
    ASSERT_TRUE(estacao->leituraEtiqueta.loteEntrada);
    // The lot is dereferenced only after the assertion above has shown that there is one. Carcass
    // 1004's quarter is in lot 604.
    EXPECT_EQ(estacao->leituraEtiqueta.loteEntrada->idLoteEntrada, 604);
    EXPECT_EQ(estacao->leituraEtiqueta.etiquetaAceita, QStringLiteral("R000000000100413"));
}

// The destination label of a box prints its carcass's slaughter lot and day when the box's
// carcass is known, and no such line when it is not.
TEST_F(LeituraQuarteio, ABoxsDestinationLabelPrintsItsCarcasssLotAndDayOnlyWhenKnown)
{
    // Box 00010650 holds the forequarter of carcass 1008 (slaughter sequence 8, day 212).
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, sequencia,"
        " data_abate, numero_brinco, id_especie, id_tipificacao, id_qualidade, id_idade, procedencia_final,"
        " procedencia_final_b, id_dia, id_endereco_almoxarifado, resultado_classificacao)"
        " VALUES (1008, 1, 9008, 8, current_date - 1, 'BR0008', 1, 1, 1, 1, 3, 3, 1, 1, 'EX');"
        " INSERT INTO vordo_pcp.lote_entrada (id_lote_entrada, sequencial_produto, numero_caixa, data_producao, peso,"
        " quantidade, tipo_embalagem, codigo_almoxarifado, id_endereco_almoxarifado, origem, data_validade,"
        " data_abate, id_parametro_lote, liberado)"
        " VALUES (650, 1, '00010650', current_date - 1, 30, 1, 1, 10, 1, 'P', current_date + 7, current_date - 1,"
        " 1, 1);"
        " INSERT INTO vordo_pcp.quarteio (codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto,"
        " id_carcaca_pesagem, data_movimentacao, peso, usuario_criacao, id_linha_producao, forma_pesagem, tipo_peca,"
        " id_registro_abate, banda, origem, id_lote_entrada)"
        " VALUES (10, 1, 1, 9008, current_date - 1, 30, 'OPERADOR', 1, 'Q', 3, 1008, 1, 'A', 650)"));
    // One box to read and the text its destination label must contain; a null linha means that
    // neither a lot nor a day may be printed.
    struct Caso
    {
        const char *caixa;
        const char *linha; // the line of the carcass, or none
    };
    // The carcass's sequencia of 8 is printed padded to four digits, 0008. The expected text
    // includes the field position, the font and the line end, so a line printed elsewhere on the
    // label fails as well.
    const Caso casos[] = {{"00010650", "^FO30,130^A0N,30,30^FDLote: 0008  Dia: 212^FS\r\n"}, {"00010501", nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caixa);
        // Declared inside the loop so that each case starts with no dialogs recorded.
        ModalAnswerer modais;
        ASSERT_TRUE(abrir(kMercadoInterno));
        // Drops the jobs of the previous case, so that first() below is a job of this one.
        rede.trabalhos.clear();
        estacao->LerCodigoBarraAcumulado(QString::fromLatin1(c.caixa));
        ASSERT_TRUE(modais.shown.isEmpty()) << modais.shown.join(u'|').toStdString();
        const int antes = pesagens();
        estacao->Edit2->setText(QStringLiteral("29.500"));
        QTest::keyClick(estacao.get(), Qt::Key_F5);
        ASSERT_EQ(pesagens(), antes + 1) << modais.shown.join(u'|').toStdString();

        ASSERT_TRUE(rede.esperarTrabalhos(2)) << rede.trabalhos.size();
        const QByteArray destino = rede.trabalhos.first().dados;
        // Proves that the first job is the destination label before its content is judged.
        // Otherwise the check for a missing lot and day could pass on some other label.
        ASSERT_TRUE(destino.startsWith("^XA^CI27^PW812^LL203\r\n")) << destino.toStdString();
        if (c.linha)
            EXPECT_TRUE(destino.contains(c.linha)) << destino.toStdString();
        else
            EXPECT_FALSE(destino.contains("Lote") || destino.contains("Dia")) << destino.toStdString();
        EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
        // The next abrir() assigns the list first, which would destroy the old list while the old
        // station still pointed to it, so both are closed here, station first.
        estacao.reset();
        lista.reset();
    }
}

// With stock control other than version 1, a quartering label takes its quarter's product and
// lot, and the weighing records the label read.
TEST_F(LeituraQuarteio, WithOtherStockControlAQuarterLabelTakesItsQuartersProductAndLot)
{
    TestDb &db = TestDb::instance();
    // Overrides the version 1 that SetUp has just written, before the station is opened.
    db.admin(QStringLiteral("UPDATE vordo.config_vordo SET versao_controle_estoque = 2"));
    const auto restaurar =
        qScopeGuard([&db] { db.admin(QStringLiteral("UPDATE vordo.config_vordo SET versao_controle_estoque = 1")); });
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(kMercadoInterno));
    // Another product is typed so that finding 1001 after the read proves it was taken from the
    // quarter's label.
    estacao->Edit3->setText(QStringLiteral("1002"));
    estacao->Edit3Exit();
    // Dialogs from opening the station or typing the product are discarded, so the next assertion
    // judges the read alone.
    modais.shown.clear();

    estacao->LerCodigoBarraAcumulado(QStringLiteral("R0000000001006A3"));
    ASSERT_TRUE(modais.shown.isEmpty()) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(estacao->Edit3->text(), QStringLiteral("1001"));
    EXPECT_EQ(estacao->sessao().caixa().idLoteEntrada, 606);
    const int antes = pesagens();
    estacao->Edit2->setText(QStringLiteral("35.500"));
    QTest::keyClick(estacao.get(), Qt::Key_F5);
    ASSERT_EQ(pesagens(), antes + 1) << modais.shown.join(u'|').toStdString();
    // The count has just risen by one, so the highest id is this weighing. The product table is
    // joined because the weighing stores sequencial_produto, while the test knows the product by
    // its code, 1001.
    Query q(db.db(), QStringLiteral("SELECT p.id_lote_entrada, pr.codigo_produto, p.etiqueta_rastreabilidade"
                                    "  FROM vordo_pec.pesagem_desossa p"
                                    "  JOIN vordo_ven.produto pr ON pr.sequencial_produto = p.sequencial_produto"
                                    " ORDER BY p.id_pesagem_desossa DESC LIMIT 1"));
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.num(QStringLiteral("id_lote_entrada")), 606);
    EXPECT_EQ(q.text(QStringLiteral("codigo_produto")), QStringLiteral("1001"));
    // The label is saved with the side as a digit: R0000000001006A3 was read and R000000000100613
    // is stored, the form the repeated-read check in the first test also has to match.
    EXPECT_EQ(q.text(QStringLiteral("etiqueta_rastreabilidade")), QStringLiteral("R000000000100613"));
}
