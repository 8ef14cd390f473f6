#include "../devices/ajudantes.h"
#include "estacaoteclado.h"
#include "fotografia.h"
#include "modal.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "testdb.h"
#include "traceability/pallet.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace estacao;

namespace {

const QStringList kTabelas = {QStringLiteral("vordo_pec.pesagem_desossa"), QStringLiteral("vordo_pcp.lote_entrada"),
                              QStringLiteral("vordo_pcp.pallet"), QStringLiteral("vordo_ven.conta_corrente_produto")};

QVariant valor(const QString &sql)
{
    Query q(TestDb::instance().db(), sql);
    return q.first() ? q.value(0) : QVariant();
}

// The weighings of the lots `lotes` (a SQL list), as "box weight order" lines, by box.
QStringList pesagensDe(const QString &lotes)
{
    Query q(TestDb::instance().db(),
            QStringLiteral("SELECT etiqueta_rastreabilidade || ' ' || to_char(peso, 'FM990.000') || ' ' ||"
                           " id_ordem_producao AS linha FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada IN (%1)"
                           " ORDER BY etiqueta_rastreabilidade")
                .arg(lotes));
    q.exec();
    QStringList linhas;
    while (q.next())
        linhas << q.text(QStringLiteral("linha"));
    return linhas;
}

// The weights the station's grid shows, as the grid formats them.
QStringList pesosDaGrade(const QStandardItemModel *grade)
{
    QStringList pesos;
    for (int linha = 0; linha < grade->rowCount(); ++linha)
        for (int coluna = 0; coluna < grade->columnCount(); ++coluna)
            if (grade->headerData(coluna, Qt::Horizontal).toString().contains(QStringLiteral("Peso")))
                pesos << grade->item(linha, coluna)->text();
    return pesos;
}

// Runs `acao` once, the first time `alvo` is shown.
class AoMostrar : public QObject
{
public:
    AoMostrar(QWidget *alvo, std::function<void()> acao) : m_acao(std::move(acao)) { alvo->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && m_acao)
            std::exchange(m_acao, nullptr)();
        return false;
    }

private:
    std::function<void()> m_acao;
};

class Pallet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        qputenv("ClientName", "DESOSSA01");
        for (const char *sql :
             {"UPDATE vordo_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1,"
              " permitir_pesagem_desossa_aut = 1, pesagem_desossa_leitor = 1 WHERE username = 'OPERADOR'",
              "UPDATE vordo.config_vordo SET versao_controle_estoque = 1, utiliza_rendimento = 0",
              "UPDATE vordo_pcp.parametros SET utiliza_controle_producao = 1, reclas_produtos_entr_desossa = 0,"
              " exige_produto_materia_prima_op = 0"})
            TestDb::instance().admin(QString::fromUtf8(sql));
        ASSERT_TRUE(ptyBalanca.ok() && ptyLeitor.ok());
        QFile::remove(QStringLiteral("PORTIMPRESSORA.INI"));
        QSettings ini(pastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Portas"));
        ini.setValue(QStringLiteral("COM1"), ptyBalanca.caminho());
        ini.setValue(QStringLiteral("COM2"), ptyLeitor.caminho());
        ini.endGroup();
        ini.sync();
    }

    void TearDown() override
    {
        estacao.reset();
        lista.reset();
    }

    // The station on order 1 in entry mode `modo`.
    bool abrir(int modo)
    {
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        if (!QTest::qWaitForWindowExposed(lista.get()) ||
            !lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 1))
            return false;
        estacao = std::make_unique<EstacaoLeitorTeclado>(lista.get());
        estacao->show();
        if (!QTest::qWaitForWindowExposed(estacao.get()))
            return false;
        estacao->cxRadioGroup1->item(modo)->click();
        return estacao->formaEntrada() == modo;
    }

    // The keyboard reader types a label and leaves the field.
    void ler(const QString &etiqueta)
    {
        estacao->Edit6->setEnabled(true);
        estacao->Edit6->setFocus();
        estacao->Edit6->clear();
        QTest::keyClicks(estacao->Edit6, etiqueta);
        QTest::keyClick(estacao->Edit6, Qt::Key_Tab);
    }

    // The operator types the load's weight by hand and confirms with F5.
    void pesarDigitado(const QString &peso)
    {
        estacao->ChkPesagemManual->setChecked(true);
        estacao->Edit2->setText(peso);
        estacao->B_Confirma->setEnabled(true);
        QTest::keyClick(estacao.get(), Qt::Key_F5);
    }

    ParPty ptyBalanca;
    ParPty ptyLeitor;
    std::unique_ptr<TF_PesagemDesossa> lista;
    std::unique_ptr<EstacaoLeitorTeclado> estacao;
};

} // namespace

// Pallet 1: one read records its three boxes into order 1 with their own weights, consumes
// their lots and dismantles the pallet; the grid shows what was written.
TEST_F(Pallet, AnOrdinaryPalletIsFedWholeFromOneRead)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Leitor));
    // Order 1's last number went to a weighing since reversed: its labels carry that number.
    const int estornado = valor(QStringLiteral("SELECT pkg_pesagem_desossa.numero_seguinte(1) + 4")).toInt();
    TestDb::instance().admin(QStringLiteral("INSERT INTO vordo_pec.pesagem_desossa (id_pesagem_desossa,"
                                            " id_ordem_producao, sequencial_produto, numero, peso, data_movimento)"
                                            " VALUES (90100, 1, 1, %1, 1, localtimestamp);"
                                            " DELETE FROM vordo_pec.pesagem_desossa WHERE id_pesagem_desossa = 90100")
                                 .arg(estornado));
    const Fotografia antes = fotografar(kTabelas);

    ler(QStringLiteral("P1"));

    ASSERT_TRUE(esperar([&] { return pesagensDe(QStringLiteral("540, 541, 542")).size() == 3; }, 15000))
        << listar(modais.shown);
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    EXPECT_EQ(pesagensDe(QStringLiteral("540, 541, 542")),
              (QStringList{QStringLiteral("00010540 20.100 1"), QStringLiteral("00010541 20.200 1"),
                           QStringLiteral("00010542 20.300 1")}));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT count(*) FROM vordo_pcp.lote_entrada WHERE id_lote_entrada IN (540, 541, 542)"
                             " AND cancelado = 1 AND id_pallet IS NULL"))
            .toInt(),
        3);
    EXPECT_FALSE(valor(QStringLiteral("SELECT data_desmontagem FROM vordo_pcp.pallet WHERE id_pallet = 1")).isNull());
    // The boxes take the numbers after the reversed one, never that one again.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM"
                                   " vordo_pec.pesagem_desossa WHERE id_lote_entrada IN (540, 541, 542)"))
                  .toString(),
              QStringLiteral("%1,%2,%3").arg(estornado + 1).arg(estornado + 2).arg(estornado + 3));
    // The boxes' own weights are recorded: no tare was taken off them.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(DISTINCT tara_carretilha::text, ',') FROM"
                                   " vordo_pec.pesagem_desossa WHERE id_lote_entrada IN (540, 541, 542)"))
                  .toString(),
              QStringLiteral("0.000"));
    // Nothing else changed: three weighings, three lots consumed, the pallet dismantled.
    const QStringList escrito = diferencas(antes, fotografar(kTabelas));
    EXPECT_EQ(escrito.filter(QStringLiteral("+ vordo_pec.pesagem_desossa ")).size(), 3) << listar(escrito);
    EXPECT_EQ(escrito.filter(QStringLiteral("+ vordo_pcp.lote_entrada ")).size(), 3) << listar(escrito);
    EXPECT_EQ(escrito.filter(QStringLiteral("+ vordo_pcp.pallet ")).size(), 1) << listar(escrito);
    EXPECT_EQ(escrito.size(), 3 + 2 * 3 + 2) << listar(escrito);
    const QStringList grade = pesosDaGrade(estacao->gradePesagens);
    for (const char *peso : {"20.100", "20.200", "20.300"})
        EXPECT_TRUE(grade.contains(QString::fromLatin1(peso))) << peso << " not in " << listar(grade);
    EXPECT_FALSE(TestDb::instance().db().inTransaction());

    // Read again, the pallet is gone.
    ler(QStringLiteral("P1"));
    ASSERT_TRUE(esperar([&] { return !modais.shown.isEmpty(); }, 15000));
    EXPECT_EQ(modais.shown.last(),
              QStringLiteral("Não foi encontrado o Pallet 1, verifique se o mesmo foi desmontado!"));
}

// Pallet 2's middle box expired: the operator is told, and nothing of the pallet is written.
TEST_F(Pallet, OneRefusedBoxWritesNothingOfThePallet)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Leitor));
    const Fotografia antes = fotografar(kTabelas);

    ler(QStringLiteral("P2"));

    ASSERT_TRUE(esperar([&] { return !modais.shown.isEmpty(); }, 15000));
    EXPECT_TRUE(modais.shown.first().contains(QStringLiteral("vencid"), Qt::CaseInsensitive)) << listar(modais.shown);
    EXPECT_EQ(diferencas(antes, fotografar(kTabelas)), QStringList{})
        << listar(diferencas(antes, fotografar(kTabelas)));
    EXPECT_FALSE(TestDb::instance().db().inTransaction());
}

// Pallet 3 (tendal, boxes of 10, 20 and 30 kg) weighed at 66.001 kg: 11.000, 22.000 and 33.001.
TEST_F(Pallet, ATendalPalletSharesTheWeightToTheGram)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(LeitorEBalanca));
    ler(QStringLiteral("P3"));
    ASSERT_TRUE(esperar([&] { return estacao->vLendoPalletTendal; }, 15000)) << listar(modais.shown);
    EXPECT_EQ(estacao->cdsPalletTendal->rowCount(), 3);
    EXPECT_TRUE(pesagensDe(QStringLiteral("546, 547, 548")).isEmpty());

    pesarDigitado(QStringLiteral("66.001"));

    ASSERT_TRUE(esperar([&] { return pesagensDe(QStringLiteral("546, 547, 548")).size() == 3; }, 15000))
        << listar(modais.shown);
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    EXPECT_EQ(pesagensDe(QStringLiteral("546, 547, 548")),
              (QStringList{QStringLiteral("00010546 11.000 1"), QStringLiteral("00010547 22.000 1"),
                           QStringLiteral("00010548 33.001 1")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT sum(peso)::text FROM vordo_pec.pesagem_desossa"
                                   " WHERE id_lote_entrada IN (546, 547, 548)"))
                  .toString(),
              QStringLiteral("66.001"));
    EXPECT_FALSE(valor(QStringLiteral("SELECT data_desmontagem FROM vordo_pcp.pallet WHERE id_pallet = 3")).isNull());
    EXPECT_FALSE(estacao->vLendoPalletTendal);
    EXPECT_EQ(estacao->cdsPalletTendal->rowCount(), 0);
}

// Table 1's trimmings (12 and 15 kg) weighed at 20 kg: both boxes become a lot of exactly 20 kg,
// weighed and consumed, and a lot of 7 kg left in stock with a new box number.
TEST_F(Pallet, AGroupedLoadSplitsItsLotsToTheWeighedQuantity)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(LeitorEBalanca));
    const Fotografia antes = fotografar(kTabelas);
    ler(QStringLiteral("OP00000000100001007"));
    ASSERT_TRUE(esperar([&] { return estacao->vLendoPalletAgrupadoPorLote; }, 15000)) << listar(modais.shown);
    EXPECT_EQ(estacao->cdsPalletAgrupadoPorLote->rowCount(), 2);

    pesarDigitado(QStringLiteral("20.000"));

    ASSERT_TRUE(esperar([&] { return !estacao->vLendoPalletAgrupadoPorLote; }, 15000)) << listar(modais.shown);
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vordo_pcp.lote_entrada WHERE id_lote_entrada IN (550, 551)"))
                  .toInt(),
              0);
    Query novos(TestDb::instance().db(),
                QStringLiteral("SELECT l.peso::text AS peso, l.cancelado, l.numero_caixa, p.peso::text AS pesado"
                               " FROM vordo_pcp.lote_entrada l"
                               " LEFT JOIN vordo_pec.pesagem_desossa p ON p.id_lote_entrada = l.id_lote_entrada"
                               " WHERE l.id_tabela_pcp = 1 AND l.sequencial_produto = 14 ORDER BY l.peso DESC"));
    ASSERT_TRUE(novos.first());
    EXPECT_EQ(novos.text(QStringLiteral("peso")), QStringLiteral("20.000"));
    EXPECT_EQ(novos.integer(QStringLiteral("cancelado")), 1);
    EXPECT_EQ(novos.text(QStringLiteral("pesado")), QStringLiteral("20.000"));
    const QString caixaPesada = novos.text(QStringLiteral("numero_caixa"));
    ASSERT_TRUE(novos.next());
    EXPECT_EQ(novos.text(QStringLiteral("peso")), QStringLiteral("7.000"));
    EXPECT_EQ(novos.integer(QStringLiteral("cancelado")), 0);
    EXPECT_TRUE(novos.isNull(QStringLiteral("pesado")));
    EXPECT_NE(novos.text(QStringLiteral("numero_caixa")), caixaPesada);
    EXPECT_FALSE(novos.next());
    // The stock movement of the taken lots is carried over to the new ones, to the gram.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(quantidade::text, ' ' ORDER BY quantidade DESC)"
                                   " FROM vordo_ven.conta_corrente_produto WHERE sequencial_produto = 14"))
                  .toString(),
              QStringLiteral("20.000 7.000"));
    EXPECT_FALSE(TestDb::instance().db().inTransaction());
    const QStringList escrito = diferencas(antes, fotografar(kTabelas));
    EXPECT_EQ(escrito.filter(QStringLiteral("+ vordo_pec.pesagem_desossa ")).size(), 1) << listar(escrito);
}

// Another station records a pallet while this one is still validating its boxes: this one is
// told so and writes nothing of its own; the pallet is recorded once.
TEST_F(Pallet, OfTwoStationsFeedingOnePalletOneWinsAndTheOtherIsRefused)
{
    // Pallet 90: three boxes like pallet 1's.
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pcp.pallet (id_pallet, data_montagem) VALUES (90, localtimestamp);"
        " INSERT INTO vordo_pcp.lote_entrada (id_lote_entrada, sequencial_produto, numero_caixa, data_producao, peso,"
        " quantidade, tipo_embalagem, codigo_almoxarifado, id_endereco_almoxarifado, origem, data_validade,"
        " data_abate, id_parametro_lote, id_pallet)"
        " SELECT 590 + g, 1, '0001059' || g, current_date - 1, 20, 1, 1, 10, 1, 'P', current_date + 7,"
        " current_date - 1, 1, 90 FROM generate_series(0, 2) g"));
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Leitor));
    {
        Database rival(QStringLiteral("pallet_rival"));
        rival.adopt(TestDb::instance().connect(QStringLiteral("pallet_rival"), QStringLiteral("operador"),
                                               TestDb::operatorPassword()));
        AoMostrar outraEstacao(estacao->pnlProgresso, [&] {
            rastreio::RegistrosPallet r;
            r.idPallet = 90;
            r.idTabelaPcp = 1;
            r.nomeTerminal = QStringLiteral("RIVAL");
            inTransaction(
                [&] {
                    rastreio::incluirRegistrosPallet(rival, r);
                    rastreio::desmontarPallet(rival, 90);
                },
                rival);
        });

        ler(QStringLiteral("P90"));

        ASSERT_TRUE(esperar([&] { return !modais.shown.isEmpty(); }, 15000));
        rival.connection().close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pallet_rival"));
    EXPECT_EQ(modais.shown, QStringList{QStringLiteral("O Pallet 90 foi alterado por outra estação! Leia o pallet "
                                                       "novamente.")});
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(DISTINCT nome_terminal, ',') || ' ' || count(*)"
                                   " FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada IN (590, 591, 592)"))
                  .toString(),
              QStringLiteral("RIVAL 3"));
    EXPECT_FALSE(TestDb::instance().db().inTransaction());
}

// Reception 3's boxes (12 and 15 kg) weighed at 20 kg: the reception items are re-split as the
// production lots are; a load with a box of exactly the weight takes that box as it is.
TEST_F(Pallet, AReceivedLoadSplitsItsItemsAndAnExactBoxIsTakenWhole)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(LeitorEBalanca));
    ler(QStringLiteral("RP00000000300001007"));
    ASSERT_TRUE(esperar([&] { return estacao->vLendoPalletAgrupadoPorLote; }, 15000)) << listar(modais.shown);
    pesarDigitado(QStringLiteral("20.000"));
    // A remembered "RP" label is read again after the weighing, so the next box of the same
    // stock needs no new read: what shows the write is the rows.
    const QString recebidos =
        QStringLiteral("SELECT string_agg(i.peso::text || ' ' || l.cancelado || ' ' ||"
                       " coalesce(p.peso::text, '-'), ', ' ORDER BY i.peso DESC)"
                       " FROM vordo_ven.item_recepcao_produto i"
                       " JOIN vordo_pcp.lote_entrada l USING (id_item_recepcao_produto)"
                       " LEFT JOIN vordo_pec.pesagem_desossa p ON p.id_lote_entrada = l.id_lote_entrada"
                       " WHERE i.id_recepcao_produto = 3");
    ASSERT_TRUE(esperar([&] { return valor(recebidos).toString().contains(QStringLiteral("20.000 1")); }, 15000))
        << listar(modais.shown) << valor(recebidos).toString().toStdString();
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    EXPECT_EQ(valor(recebidos).toString(), QStringLiteral("20.000 1 20.000, 7.000 0 -"));

    // Table 2's stock of 12 and 15 kg weighed at 15 kg: the 15 kg box itself, no new lot.
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pcp.lote_entrada (id_lote_entrada, sequencial_produto, id_tabela_pcp, numero_caixa,"
        " data_producao, peso, quantidade, tipo_embalagem, codigo_almoxarifado, id_endereco_almoxarifado, origem,"
        " data_validade, data_abate, id_parametro_lote) VALUES"
        " (595, 14, 2, '00010595', current_date - 1, 12, 1, 1, 10, 1, 'P', current_date + 7, current_date - 1, 1),"
        " (596, 14, 2, '00010596', current_date - 1, 15, 1, 1, 10, 1, 'P', current_date + 7, current_date - 1, 1)"));
    const Fotografia antes = fotografar(kTabelas);
    ler(QStringLiteral("OP00000000200001007"));
    ASSERT_TRUE(esperar([&] { return estacao->etiquetaAgrupada.chave == 2; }, 15000)) << listar(modais.shown);
    pesarDigitado(QStringLiteral("15.000"));
    ASSERT_TRUE(esperar([&] { return !pesagensDe(QStringLiteral("595, 596")).isEmpty(); }, 15000))
        << listar(modais.shown);
    EXPECT_EQ(pesagensDe(QStringLiteral("595, 596")), QStringList{QStringLiteral("00010596 15.000 1")});
    const QStringList escrito = diferencas(antes, fotografar(kTabelas));
    EXPECT_EQ(escrito.filter(QStringLiteral("+ vordo_pcp.lote_entrada ")).size(), 1) << listar(escrito);
    EXPECT_EQ(escrito.size(), 3) << listar(escrito); // the weighing, and lot 596 consumed (- and +)
}

// Under yield control, a pallet holding a forequarter and two boxes of a hindquarter, which is no
// raw material of the order's family: the hindquarter is named once, nothing is written and
// order 1 stays selected.
TEST_F(Pallet, APalletWithAProductOfAnotherFamilyIsRefusedNamingItOnce)
{
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pcp.pallet (id_pallet, data_montagem) VALUES (91, localtimestamp);"
        " INSERT INTO vordo_pcp.lote_entrada (id_lote_entrada, sequencial_produto, numero_caixa, data_producao, peso,"
        " quantidade, tipo_embalagem, codigo_almoxarifado, id_endereco_almoxarifado, origem, data_validade,"
        " data_abate, id_parametro_lote, id_pallet)"
        " SELECT 580 + g, CASE WHEN g = 0 THEN 1 ELSE 2 END, '0001058' || g, current_date - 1, 20, 1, 1, 10, 1, 'P',"
        " current_date + 7, current_date - 1, 1, 91 FROM generate_series(0, 2) g;"
        " UPDATE vordo.config_vordo SET utiliza_rendimento = 1"));
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(Leitor));
    const Fotografia antes = fotografar(kTabelas);

    ler(QStringLiteral("P91"));

    ASSERT_TRUE(esperar([&] { return !modais.shown.isEmpty(); }, 15000));
    const QString familia = lista->Q_PesagemDesossa.text(QStringLiteral("DESC_FAMILIA"));
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("O(s) Produto(s) 1002 não pertence à Família ") + familia))
        << listar(modais.shown);
    EXPECT_EQ(diferencas(antes, fotografar(kTabelas)), QStringList{});
    EXPECT_EQ(estacao->Q_OrdemProducao.num(QStringLiteral("ID_ORDEM_PRODUCAO")), 1);
    EXPECT_FALSE(TestDb::instance().db().inTransaction());
}

// Bone-in stock (forequarters of 9.5 and 10.0 kg) weighed at 9.8 kg: the closest box is taken
// whole and the weighing holds 9.8 kg.
TEST_F(Pallet, ABoneInLoadTakesTheClosestBoxWhole)
{
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pcp.lote_entrada (id_lote_entrada, sequencial_produto, id_tabela_pcp, numero_caixa,"
        " data_producao, peso, quantidade, tipo_embalagem, codigo_almoxarifado, id_endereco_almoxarifado, origem,"
        " data_validade, data_abate, id_parametro_lote) VALUES"
        " (585, 1, 3, '00010585', current_date - 1, 9.5, 1, 1, 10, 1, 'P', current_date + 7, current_date - 1, 1),"
        " (586, 1, 3, '00010586', current_date - 1, 10, 1, 1, 10, 1, 'P', current_date + 7, current_date - 1, 1)"));
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(LeitorEBalanca));
    ler(QStringLiteral("OP00000000300001001"));
    ASSERT_TRUE(esperar([&] { return estacao->vLendoPalletAgrupadoPorLote; }, 15000)) << listar(modais.shown);
    ASSERT_EQ(estacao->vTipoClassificacao, QStringLiteral("CCO"));

    pesarDigitado(QStringLiteral("9.800"));

    ASSERT_TRUE(esperar([&] { return !pesagensDe(QStringLiteral("585, 586")).isEmpty(); }, 15000))
        << listar(modais.shown);
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    EXPECT_EQ(pesagensDe(QStringLiteral("585, 586")), QStringList{QStringLiteral("00010586 9.800 1")});
    EXPECT_EQ(valor(QStringLiteral("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 585")).toInt(),
              0);
}

// A station whose reader is a serial one (its label field never has the focus): after a weighing
// of a received load, the remembered "RP" label is read again, so the rest of the load waits for
// the next weighing without a new read.
TEST_F(Pallet, TheRememberedLotLabelIsReadAgainAfterAWeighingWithASerialReader)
{
    ModalAnswerer modais;
    lista = std::make_unique<TF_PesagemDesossa>();
    lista->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.get()));
    ASSERT_TRUE(lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 1));
    TParametrizacaoPeriferico serial;
    serial.Parametrizado = true;
    serial.TipoLeitor = QStringLiteral("S");
    serial.PortaComunicacaoLeitor = QStringLiteral("COM2");
    serial.BitsSegundosLeitor = 9600;
    serial.StringFimLeitor = QStringLiteral("\r");
    auto *estacaoSerial = new EstacaoParametrizada(lista.get(), serial);
    std::unique_ptr<TF_PesagemDesossaDetalhe> dona(estacaoSerial);
    estacaoSerial->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(estacaoSerial));
    estacaoSerial->cxRadioGroup1->item(LeitorEBalanca)->click();
    ASSERT_EQ(estacaoSerial->formaEntrada(), LeitorEBalanca);

    const QString pesadasDaRecepcao =
        QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa p JOIN vordo_pcp.lote_entrada l"
                       " USING (id_lote_entrada) JOIN vordo_ven.item_recepcao_produto i"
                       " USING (id_item_recepcao_produto) WHERE i.id_recepcao_produto = 3");
    const int antes = valor(pesadasDaRecepcao).toInt();
    estacaoSerial->LerCodigoBarraAcumulado(QStringLiteral("RP00000000300001007"));
    ASSERT_TRUE(estacaoSerial->vLendoPalletAgrupadoPorLote) << listar(modais.shown);
    // The weight typed, F5 with the focus on the weight field.
    estacaoSerial->ChkPesagemManual->setChecked(true);
    estacaoSerial->Edit2->setFocus();
    estacaoSerial->Edit2->setText(QStringLiteral("5.000"));
    estacaoSerial->B_Confirma->setEnabled(true);
    QTest::keyClick(estacaoSerial, Qt::Key_F5);

    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    EXPECT_EQ(valor(pesadasDaRecepcao).toInt(), antes + 1);
    // Read again: what is left of reception 3 is the load now.
    EXPECT_TRUE(estacaoSerial->vLendoPalletAgrupadoPorLote);
    EXPECT_GE(estacaoSerial->cdsPalletAgrupadoPorLote->rowCount(), 1);
    EXPECT_EQ(estacaoSerial->Edit6->text(), QStringLiteral("RP00000000300001007"));
}
