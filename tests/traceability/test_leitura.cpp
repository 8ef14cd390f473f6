#include "../devices/ajudantes.h"
#include "../labels/ajudantes.h"
#include "devices/conexaobalanca.h"
#include "devices/parametrizacaoperiferico.h"
#include "modal.h"
#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/gravacaopesagem.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace estacao;

namespace {

// The demo terminal with its reader as the test chooses it: serial ("S") on COM2, each label
// ended by a carriage return, or a keyboard reader ("L") typing into the label field. With
// `balanca`, also the demo's scale on COM1, read with the generic layout (stability at 2, weight
// at 3..8, grams).
class EstacaoDeTeste : public TF_PesagemDesossaDetalhe
{
public:
    EstacaoDeTeste(TF_PesagemDesossa *lista, const QString &tipoLeitor)
        : TF_PesagemDesossaDetalhe(lista), m_tipoLeitor(tipoLeitor)
    {}
    bool balanca = false;

protected:
    TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int, const QString &, double) override
    {
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.TipoLeitor = m_tipoLeitor;
        p.PortaComunicacaoLeitor = QStringLiteral("COM2");
        p.BitsSegundosLeitor = 9600;
        p.StringFimLeitor = QStringLiteral("\r");
        if (balanca) {
            p.TipoRotinaBalanca = QStringLiteral("G");
            p.balancaComunicacao = QStringLiteral("S");
            p.PortaComunicacao = QStringLiteral("COM1");
            p.BitsSegundos = 9600;
            p.BitsDados = 8;
            p.BitsParada = 1;
            p.CaracterInicio = 2;
            p.CaracterFim = 13;
            p.PosicoesInicioEstab = 2;
            p.CaracterEstab = QStringLiteral("S");
            p.PosicoesInicioPeso = 3;
            p.TamanhoString = 6;
            p.NumeroDecimais = 3;
            p.UtilizaEstabilizacaoBalanca = 1;
        }
        return p;
    }

private:
    QString m_tipoLeitor;
};

int inteiro(const QString &sql)
{
    Query q(TestDb::instance().db(), sql);
    return q.first() ? q.value(0).toInt() : -1;
}

int pesagens()
{
    return inteiro(QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa"));
}

// A steady frame of the scale's generic layout.
QByteArray quadroBalanca(double kg)
{
    return "\x02S" + QByteArray::number(qRound(kg * 1000)).rightJustified(6, '0') + "\r";
}

QString hoje(int dias)
{
    return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
}

class LeituraEtiqueta : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        qputenv("ClientName", "DESOSSA01");
        // Box 500 back in stock, so each way of reading weighs it afresh.
        for (const char *sql :
             {"DELETE FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada = 500",
              "UPDATE vordo_pcp.lote_entrada SET cancelado = 0, data_cancelamento = NULL,"
              " usuario_cancelamento = NULL WHERE id_lote_entrada = 500",
              "UPDATE vordo_rh.funcionario SET pesagem_desossa_leitor = 1 WHERE username = 'OPERADOR'",
              "UPDATE vordo.config_vordo SET versao_controle_estoque = 1, utiliza_rendimento = 0"})
            TestDb::instance().admin(QString::fromUtf8(sql));
        ASSERT_TRUE(ptyBalanca.ok() && ptyLeitor.ok());
        QSettings ini(pastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Portas/COM1"), ptyBalanca.caminho());
        ini.setValue(QStringLiteral("Portas/COM2"), ptyLeitor.caminho());
        ini.sync();
        QSettings impressora(QStringLiteral("PORTIMPRESSORA.INI"), QSettings::IniFormat);
        impressora.setValue(QStringLiteral("F_PesagemDesossaDetalhe/PORTIMPRESSORA"), rede.porta());
        impressora.sync();
    }

    void TearDown() override
    {
        estacao.reset();
        lista.reset();
        QFile::remove(QStringLiteral("PORTIMPRESSORA.INI"));
    }

    // The station on `ordem` in the reader mode, nothing chosen yet. With `balanca` the scale
    // on COM1 too, connected in the scale mode first and left so as the operator turns to the
    // reader mode.
    bool abrir(const QString &tipoLeitor, double ordem = 1, bool balanca = false)
    {
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        if (!QTest::qWaitForWindowExposed(lista.get()) ||
            !lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem))
            return false;
        estacao = std::make_unique<EstacaoDeTeste>(lista.get(), tipoLeitor);
        estacao->balanca = balanca;
        estacao->show();
        if (!QTest::qWaitForWindowExposed(estacao.get()))
            return false;
        if (balanca) {
            estacao->cxRadioGroup1->item(Balanca)->click();
            if (!estacao->ComPortBalanca || !estacao->ComPortBalanca->conectada())
                return false;
        }
        estacao->cxRadioGroup1->item(Leitor)->click();
        return estacao->formaEntrada() == Leitor;
    }

    // Box 500 was weighed once, with its own weight, its lot consumed and its labels printed.
    void conferirCaixa500(const ModalAnswerer &modais)
    {
        EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
        Query q(
            TestDb::instance().db(),
            QStringLiteral("SELECT id_ordem_producao, peso::float8 AS peso, forma_entrada, etiqueta_rastreabilidade,"
                           " id_endereco_almoxarifado, sequencial_produto FROM vordo_pec.pesagem_desossa"
                           " WHERE id_lote_entrada = 500"));
        ASSERT_TRUE(q.first()) << "no weighing of box 500: " << modais.shown.join(u'|').toStdString();
        EXPECT_EQ(q.num(QStringLiteral("id_ordem_producao")), 1);
        EXPECT_DOUBLE_EQ(q.num(QStringLiteral("peso")), 20.0);
        EXPECT_EQ(q.text(QStringLiteral("forma_entrada")), QStringLiteral("L"));
        EXPECT_EQ(q.text(QStringLiteral("etiqueta_rastreabilidade")), QStringLiteral("00010500"));
        EXPECT_EQ(q.num(QStringLiteral("id_endereco_almoxarifado")), 1);
        EXPECT_EQ(q.num(QStringLiteral("sequencial_produto")), 1);
        EXPECT_FALSE(q.next()) << "box 500 weighed twice";
        EXPECT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 500"), 1);
        EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 500"
                          " AND data_cancelamento = current_date"),
                  1);
        ASSERT_TRUE(rede.esperarTrabalhos(2)) << rede.trabalhos.size();
        EXPECT_TRUE(rede.trabalhos.last().dados.contains("Peso: 20,000 kg"))
            << rede.trabalhos.last().dados.toStdString();
        EXPECT_FALSE(TestDb::instance().db().inTransaction());
        EXPECT_TRUE(estacao->CodBarra.isEmpty());
    }

    ImpressoraRede rede;
    ParPty ptyBalanca;
    ParPty ptyLeitor;
    std::unique_ptr<TF_PesagemDesossa> lista;
    std::unique_ptr<EstacaoDeTeste> estacao;
};

} // namespace

TEST_F(LeituraEtiqueta, ASerialReaderWeighsTheBoxItReads)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(QStringLiteral("S")));
    const int antes = pesagens();

    ptyLeitor.escrever("00010500\r");

    ASSERT_TRUE(esperar([&] { return pesagens() == antes + 1; }, 15000)) << modais.shown.join(u'|').toStdString();
    conferirCaixa500(modais);

    // The same box read again is refused, with one message: its lot is no longer in stock.
    modais.click(QStringLiteral("btnOkMsg"));
    const qsizetype vistas = modais.titles.size();
    ptyLeitor.escrever("00010500\r");
    ASSERT_TRUE(
        esperar([&] { return modais.titles.size() > vistas && !estacao->leituraEtiqueta.fila.processando(); }, 15000));
    EXPECT_EQ(modais.shown.last(), QStringLiteral("Etiqueta não localizada no estoque!"));
    EXPECT_EQ(modais.titles.size(), vistas + 1) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(pesagens(), antes + 1);
}

// A box read and weighed, then reversed with F10: its lot is in stock again. A weight typed in the
// manual mode afterwards weighs no box: it is written without a lot or carcass, and the box read
// before stays in stock.
TEST_F(LeituraEtiqueta, AManualWeighingAfterAReadBoxConsumesNoLot)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(QStringLiteral("S")));
    const int antes = pesagens();
    ptyLeitor.escrever("00010500\r");
    ASSERT_TRUE(esperar([&] { return pesagens() == antes + 1; }, 15000)) << modais.shown.join(u'|').toStdString();
    modais.click(QStringLiteral("Yes"));
    QTest::keyClick(estacao.get(), Qt::Key_F10);
    ASSERT_EQ(pesagens(), antes);
    ASSERT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 500"), 0);

    estacao->cxRadioGroup1->item(Manual)->click();
    ASSERT_EQ(estacao->formaEntrada(), Manual);
    estacao->Edit2->setText(QStringLiteral("17.250"));
    estacao->B_Confirma->setEnabled(true);
    QTest::keyClick(estacao.get(), Qt::Key_F5);

    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
    ASSERT_EQ(pesagens(), antes + 1) << modais.shown.join(u'|').toStdString();
    Query q(TestDb::instance().db(),
            QStringLiteral("SELECT peso::float8 AS peso, forma_entrada, id_lote_entrada, id_registro_abate,"
                           " etiqueta_rastreabilidade FROM vordo_pec.pesagem_desossa"
                           " WHERE id_ordem_producao = 1 ORDER BY numero DESC LIMIT 1"));
    ASSERT_TRUE(q.first());
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("peso")), 17.25);
    EXPECT_EQ(q.text(QStringLiteral("forma_entrada")), QStringLiteral("M"));
    EXPECT_TRUE(q.isNull(QStringLiteral("id_lote_entrada"))) << q.num(QStringLiteral("id_lote_entrada"));
    EXPECT_TRUE(q.isNull(QStringLiteral("id_registro_abate")));
    EXPECT_TRUE(q.isNull(QStringLiteral("etiqueta_rastreabilidade")));
    EXPECT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 500"), 0);

    // A box refused at its read (out of date), then a weight typed: the same.
    estacao->cxRadioGroup1->item(Leitor)->click();
    modais.click(QStringLiteral("btnOkMsg"));
    ptyLeitor.escrever("00010512\r");
    ASSERT_TRUE(esperar([&] { return modais.shown.size() > 1; }, 15000));
    ASSERT_TRUE(modais.shown.last().contains(QStringLiteral("data validade vencida")))
        << modais.shown.last().toStdString();
    estacao->cxRadioGroup1->item(Manual)->click();
    estacao->Edit2->setText(QStringLiteral("18.500"));
    estacao->B_Confirma->setEnabled(true);
    QTest::keyClick(estacao.get(), Qt::Key_F5);
    ASSERT_EQ(pesagens(), antes + 2) << modais.shown.join(u'|').toStdString();
    ASSERT_TRUE(q.first());
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("peso")), 18.5);
    EXPECT_TRUE(q.isNull(QStringLiteral("id_lote_entrada"))) << q.num(QStringLiteral("id_lote_entrada"));
    EXPECT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 512"), 0);

    // A label still in the field with its lot when the operator turns to the manual mode: dropped.
    estacao->cxRadioGroup1->item(Leitor)->click();
    estacao->Edit6->setText(QStringLiteral("00010501"));
    estacao->sessao().definirLote(501);
    estacao->cxRadioGroup1->item(Manual)->click();
    EXPECT_TRUE(estacao->Edit6->text().isEmpty());
    estacao->Edit2->setText(QStringLiteral("19.500"));
    estacao->B_Confirma->setEnabled(true);
    QTest::keyClick(estacao.get(), Qt::Key_F5);
    ASSERT_EQ(pesagens(), antes + 3) << modais.shown.join(u'|').toStdString();
    ASSERT_TRUE(q.first());
    EXPECT_TRUE(q.isNull(QStringLiteral("id_lote_entrada"))) << q.num(QStringLiteral("id_lote_entrada"));
    EXPECT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 501"), 0);
}

TEST_F(LeituraEtiqueta, ABurstOfReadsWeighsEachBoxOnceInTheOrderRead)
{
    ModalAnswerer modais;
    modais.click(QStringLiteral("btnOkMsg"));
    ASSERT_TRUE(abrir(QStringLiteral("S")));
    const int antes = pesagens();

    // Three labels in one go: the later ones arrive while the first is being weighed.
    ptyLeitor.escrever("00010501\r00010502\r00010501\r");

    ASSERT_TRUE(esperar([&] { return pesagens() == antes + 2 && !modais.shown.isEmpty(); }, 20000))
        << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(pesagens(), antes + 2);
    EXPECT_EQ(modais.shown, QStringList{QStringLiteral("Etiqueta não localizada no estoque!")});
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada = 501"), 1);
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada = 502"), 1);
    EXPECT_LT(inteiro("SELECT max(id_pesagem_desossa) FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada = 501"),
              inteiro("SELECT max(id_pesagem_desossa) FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada = 502"));
}

TEST_F(LeituraEtiqueta, AKeyboardReaderWeighsTheBoxItTypes)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(QStringLiteral("L")));
    ASSERT_TRUE(estacao->CheckBox2->isChecked());
    ASSERT_TRUE(estacao->Edit6->isEnabled());
    estacao->Edit6->setFocus();
    const int antes = pesagens();

    QTest::keyClicks(estacao->Edit6, QStringLiteral("00010500"));
    QTest::keyClick(estacao->Edit6, Qt::Key_Tab);

    ASSERT_TRUE(esperar([&] { return pesagens() == antes + 1; }, 15000)) << modais.shown.join(u'|').toStdString();
    conferirCaixa500(modais);
    // Ready for the next scan.
    EXPECT_TRUE(estacao->CheckBox2->isChecked());
    EXPECT_TRUE(estacao->Edit6->isEnabled());
    EXPECT_TRUE(estacao->Edit6->text().isEmpty());
}

TEST_F(LeituraEtiqueta, ACodeTypedAfterF12WeighsTheBox)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(QStringLiteral("S")));
    ASSERT_FALSE(estacao->Edit6->isEnabled());
    const int antes = pesagens();

    QTest::keyClick(estacao.get(), Qt::Key_F12);
    ASSERT_TRUE(estacao->Edit6->isEnabled());
    estacao->Edit6->setFocus();
    QTest::keyClicks(estacao->Edit6, QStringLiteral("00010500"));
    QTest::keyClick(estacao->Edit6, Qt::Key_Tab);

    ASSERT_TRUE(esperar([&] { return pesagens() == antes + 1; }, 15000)) << modais.shown.join(u'|').toStdString();
    conferirCaixa500(modais);
    EXPECT_FALSE(estacao->CheckBox2->isChecked()) << "typing is a one-shot in the reader mode";
}

// The box of Ctrl+Shift+E, once closed, hands the keyboard back to the station: F12 and a label
// typed into the label field, ended with Enter as a keyboard ends it, weigh the box.
TEST_F(LeituraEtiqueta, AfterTheTypedCodeBoxF12AndATypedLabelStillWeigh)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(QStringLiteral("S")));
    const int antes = pesagens();
    // What the operator types goes where the station's focus is.
    const auto teclar = [&](int tecla, const QString &texto = {}) {
        QWidget *alvo = estacao->focusWidget() ? estacao->focusWidget() : estacao.get();
        QTest::keyClick(alvo, Qt::Key(tecla), Qt::NoModifier);
        if (!texto.isEmpty())
            QTest::keyClicks(estacao->focusWidget(), texto);
    };
    modais.then([](QWidget *caixa) { qobject_cast<QDialog *>(caixa)->reject(); });
    QTest::keyClick(estacao.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    // The box answered and gone, the station has the keyboard again.
    EXPECT_TRUE(esperar([&] {
        const QWidget *caixa = QApplication::activeModalWidget();
        return modais.pending() == 0 && !(caixa && caixa->inherits("QInputDialog")) && estacao->isActiveWindow();
    }));

    teclar(Qt::Key_F12, QStringLiteral("00010500"));
    ASSERT_EQ(estacao->Edit6->text(), QStringLiteral("00010500"));
    teclar(Qt::Key_Return);

    ASSERT_TRUE(esperar([&] { return pesagens() == antes + 1; }, 15000)) << modais.shown.join(u'|').toStdString();
    conferirCaixa500(modais);
}

TEST_F(LeituraEtiqueta, RefusedLabelsShowTheirTextAndWriteNothing)
{
    struct Caso
    {
        QString leitura;
        double ordem;
        QString texto;
    };
    const Caso casos[] = {
        {QStringLiteral("00010512"), 1,
         QStringLiteral("Operação não permitida! Produto com data validade vencida (") + hoje(-1) +
             QStringLiteral(")! Verifique!")},
        {QStringLiteral("00010513"), 1,
         QStringLiteral("Operação não permitida! Esse produto foi bloqueado pelo Setor: 3-QUALIDADE! Pelo motivo: "
                        "7-TEMPERATURA ACIMA DO LIMITE! Verifique!")},
        {QStringLiteral("00010514"), 2,
         QStringLiteral("Esta etiqueta possui entrada de Recepção Física (2) e a matéria-prima Informada está com à "
                        "( 1) ")},
        {QStringLiteral("00010515"), 1,
         QStringLiteral("Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!")},
        {QStringLiteral("00010516"), 1, QStringLiteral("Etiqueta já lida na Desossa!")},
        {QStringLiteral("00010517"), 1,
         QStringLiteral("Operação não permitida.\n A Etiqueta lida pertence à Gancheira 1 !")},
        {QStringLiteral("00010510"), 1, QStringLiteral("Etiqueta não localizada no estoque!")},
        {QStringLiteral("12345"), 1, QStringLiteral("Etiqueta não localizada no estoque!")},
        {QStringLiteral("G99"), 1, QStringLiteral("A Etiqueta de Gancheira não Encontrada no Sistema! ")},
        {QStringLiteral("GX1"), 1, QStringLiteral("A Etiqueta de Gancheira não Encontrada no Sistema! ")},
        {QStringLiteral("P7"), 1,
         QStringLiteral("Não foi encontrado o Pallet 7, verifique se o mesmo foi desmontado!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.leitura.toStdString());
        ModalAnswerer modais;
        modais.click(QStringLiteral("btnOkMsg"));
        ASSERT_TRUE(abrir(QStringLiteral("S"), c.ordem));
        const int antes = pesagens();
        const int cancelados = inteiro("SELECT count(*) FROM vordo_pcp.lote_entrada WHERE cancelado = 1");

        estacao->LerCodigoBarraAcumulado(c.leitura);

        EXPECT_EQ(modais.shown, QStringList{c.texto});
        EXPECT_EQ(modais.unexpected, 0);
        EXPECT_EQ(pesagens(), antes);
        EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pcp.lote_entrada WHERE cancelado = 1"), cancelados);
        EXPECT_TRUE(estacao->CodBarra.isEmpty());
        estacao.reset();
        lista.reset();
    }
}

// Two stations read box 500 at the same moment. The other one writes its weighing first and holds
// the box's lot in its open transaction; this station's confirmation waits on that lot and, once
// the other commits, is told that the box was just weighed there, and writes nothing.
TEST_F(LeituraEtiqueta, TheStationThatLosesABoxToAnotherIsToldWhereItWasWeighed)
{
    ModalAnswerer modais;
    modais.click(QStringLiteral("btnOkMsg"));
    ASSERT_TRUE(abrir(QStringLiteral("S")));
    const int antes = pesagens();

    std::atomic<bool> gravada{false};
    std::atomic<bool> esperou{false};
    QString erro;
    std::thread outraEstacao([&] {
        const QString nome = QStringLiteral("desossa02");
        {
            Database base(nome);
            base.adopt(TestDb::instance().connect(nome, QStringLiteral("operador"), TestDb::operatorPassword()));
            try {
                Transaction transacao(base);
                DadosPesagem d{};
                d.idOrdemProducao = 1;
                d.codigoProduto = QStringLiteral("1001");
                d.formaEntrada = Leitor;
                d.usuario = QStringLiteral("OPERADOR");
                d.nomeTerminal = QStringLiteral("DESOSSA02");
                d.pesoGravar = 20;
                d.idLoteEntrada = 500;
                d.etiqueta = d.codBarra = QStringLiteral("00010500");
                GravacaoPesagem gravacao(base);
                gravacao.gravar(d, proximoSequencial(QStringLiteral("vordo_pec.sq_pesagem_desossa"), base));
                gravada = true;
                // Committed once this station waits on the lot.
                esperou = esperar(
                    [&] {
                        Query q(base, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                                     "current_database() AND wait_event_type = 'Lock'"));
                        return q.first() && q.integer(QStringLiteral("count")) > 0;
                    },
                    30000);
                transacao.commit();
            } catch (const DbError &e) {
                erro = e.message();
            }
            base.connection().close();
        }
        QSqlDatabase::removeDatabase(nome);
        gravada = true;
    });
    ASSERT_TRUE(esperar([&] { return gravada.load(); }, 15000));

    ptyLeitor.escrever("00010500\r");

    const bool mostrou = esperar([&] { return !modais.shown.isEmpty(); }, 30000);
    outraEstacao.join();
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_TRUE(mostrou);
    EXPECT_TRUE(esperou.load()) << "this station never waited on the other's lot";
    EXPECT_EQ(modais.shown, QStringList{QStringLiteral("A caixa 00010500 acabou de ser pesada em outra estação "
                                                       "(DESOSSA02)!")});
    EXPECT_EQ(modais.unexpected, 0);
    EXPECT_EQ(pesagens(), antes + 1);
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada = 500 AND "
                      "nome_terminal = 'DESOSSA02'"),
              1);
    // Nothing of the box was printed here.
    ASSERT_TRUE(rede.esperarMarca());
    for (const auto &t : rede.trabalhos)
        EXPECT_TRUE(t.dados.isEmpty()) << t.dados.toStdString();
    EXPECT_TRUE(estacao->CodBarra.isEmpty());
}

// A printed hook-rack label weighs every box of the rack at once; read again, its boxes are
// refused and nothing more is written; a dismantled rack is told with its date and user.
TEST_F(LeituraEtiqueta, AHookRackLabelWeighsEveryBoxOfTheRackOnce)
{
    ModalAnswerer modais;
    modais.click(QStringLiteral("btnOkMsg"));
    ASSERT_TRUE(abrir(QStringLiteral("S")));
    const int antes = pesagens();

    estacao->LerCodigoBarraAcumulado(QStringLiteral("G2"));

    ASSERT_TRUE(esperar([&] { return pesagens() == antes + 3; }, 15000)) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(inteiro("SELECT count(DISTINCT p.id_lote_entrada) FROM vordo_pec.pesagem_desossa p "
                      "JOIN vordo_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada "
                      "WHERE l.id_gancheira = 2 AND p.id_ordem_producao = 1"),
              3);
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pcp.lote_entrada WHERE id_gancheira = 2 AND cancelado = 1"), 3);

    estacao->LerCodigoBarraAcumulado(QStringLiteral("G2"));
    EXPECT_TRUE(esperar([&] { return modais.shown.size() >= 1; }, 5000));
    EXPECT_EQ(pesagens(), antes + 3);

    TestDb::instance().admin(QStringLiteral("UPDATE vordo_pcp.gancheira SET data_desmontagem = DATE '2026-12-01', "
                                            "usuario_desmontagem = 'JOANA' WHERE id_gancheira = 2"));
    modais.shown.clear();
    estacao->LerCodigoBarraAcumulado(QStringLiteral("G2"));
    EXPECT_EQ(modais.shown, QStringList{QStringLiteral(
                                "Etiqueta da Gancheira já foi desmontada em 01/12/2026 pelo usuário JOANA! ")});
    EXPECT_EQ(pesagens(), antes + 3);
}

// A printed hook rack whose third box is no longer in stock: the two boxes weighed before it are
// undone with it, and their four labels, which had already left, are named for removal by
// weighing number, on the screen and in the weighing log.
TEST_F(LeituraEtiqueta, AHookRackUndoneByItsThirdBoxNamesTheLabelsTheOthersPrinted)
{
    TestDb &db = TestDb::instance();
    db.admin(QStringLiteral(
        "INSERT INTO vordo_pcp.gancheira (id_gancheira, data_montagem, usuario_montagem)"
        " VALUES (3, localtimestamp(0), 'OPERADOR');"
        " INSERT INTO vordo_pcp.lote_entrada (id_lote_entrada, sequencial_produto, numero_caixa, data_producao, peso,"
        " quantidade, tipo_embalagem, codigo_almoxarifado, id_endereco_almoxarifado, origem, data_etiqueta,"
        " data_validade, data_abate, id_parametro_lote, liberado, cancelado, expedido, id_gancheira)"
        " SELECT i, 1, to_char(10000 + i, 'FM00000000'), current_date - 1, 20 + (i % 10) * 0.25, 1, 1, 10, 1, 'P',"
        " current_date - 1 + time '14:00', current_date + 7, current_date - 1, 1, 1,"
        " CASE WHEN i = 962 THEN 1 ELSE 0 END, 0, 3 FROM generate_series(960, 962) AS i"));
    const auto restaurar = qScopeGuard([&] {
        db.admin(QStringLiteral("DELETE FROM vordo_pec.pesagem_desossa_log WHERE descricao LIKE 'ETIQUETAS A RETIRAR%';"
                                " DELETE FROM vordo_pcp.lote_entrada WHERE id_gancheira = 3;"
                                " DELETE FROM vordo_pcp.gancheira WHERE id_gancheira = 3"));
    });
    ModalAnswerer modais;
    modais.click(QStringLiteral("btnOkMsg")).click(QStringLiteral("btnOkMsg"));
    ASSERT_TRUE(abrir(QStringLiteral("S")));
    const int antes = pesagens();
    const int numero = inteiro("SELECT pkg_pesagem_desossa.numero_seguinte(1)");

    ASSERT_EQ(inteiro("SELECT count(*) FROM vordo_pcp.gancheira WHERE id_gancheira = 3"), 1);
    ASSERT_EQ(inteiro("SELECT count(*) FROM vordo_pcp.lote_entrada WHERE id_gancheira = 3"), 3);
    estacao->LerCodigoBarraAcumulado(QStringLiteral("G3"));

    ASSERT_TRUE(esperar([&] { return modais.shown.size() >= 2; }, 15000)) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(pesagens(), antes);
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pcp.lote_entrada WHERE id_gancheira = 3 AND cancelado = 1"), 1);
    EXPECT_FALSE(db.db().inTransaction());
    ASSERT_TRUE(rede.esperarTrabalhos(4)) << rede.trabalhos.size();
    EXPECT_EQ(rede.trabalhos.size(), 4);

    // Each label sent, by its weighing's number (its barcode follows).
    const QStringList linhas = modais.shown.last().split(u'\n');
    ASSERT_EQ(linhas.size(), 5) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("Retire da impressora as etiquetas destas pesagens, que não foram gravadas:"));
    const QStringList esperadas = {
        QStringLiteral("- etiqueta de destino da pesagem nº %1, ").arg(numero),
        QStringLiteral("- etiqueta da linha da pesagem nº %1, ").arg(numero),
        QStringLiteral("- etiqueta de destino da pesagem nº %1, ").arg(numero + 1),
        QStringLiteral("- etiqueta da linha da pesagem nº %1, ").arg(numero + 1),
    };
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_TRUE(linhas[i + 1].startsWith(esperadas[i])) << linhas[i + 1].toStdString();
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa_log WHERE descricao LIKE"
                      " 'ETIQUETAS A RETIRAR, PESAGEM DESFEITA - %'"),
              2);
}

// The serial reader closes in the scale mode and must read again once the operator is back on
// a reader mode: here the reader-and-scale mode, which opens the weighing on the label read.
TEST_F(LeituraEtiqueta, TheSerialReaderReadsAgainAfterTheScaleMode)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir(QStringLiteral("S")));
    estacao->cxRadioGroup1->item(Balanca)->click();
    ASSERT_EQ(estacao->formaEntrada(), Balanca);
    estacao->cxRadioGroup1->item(LeitorEBalanca)->click();
    ASSERT_EQ(estacao->formaEntrada(), LeitorEBalanca);
    ASSERT_FALSE(estacao->sessao().pesando());

    ptyLeitor.escrever("00010500\r");

    EXPECT_TRUE(esperar([&] { return estacao->sessao().pesando(); }, 15000)) << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(estacao->leituraEtiqueta.etiquetaAceita, QStringLiteral("00010500"));
    EXPECT_EQ(modais.unexpected, 0);
}

// A reader that was busy when the station opened stays closed; once it is free, the reader's
// set-up opens it and the station reads from it with the reader's start and end strings.
TEST_F(LeituraEtiqueta, AReaderOpenedByItsSetUpAfterAFailedOpeningReads)
{
    ModalAnswerer modais;
    auto ocupada = std::make_unique<QSerialPort>(ptyLeitor.caminho());
    ASSERT_TRUE(ocupada->open(QIODevice::ReadWrite));
    ASSERT_TRUE(abrir(QStringLiteral("S")));
    ASSERT_FALSE(estacao->ComPortLeitor->aberto());
    ocupada.reset();
    modais.then([&](QWidget *configuracao) {
        auto *porta = configuracao->findChild<QComboBox *>(QStringLiteral("Port"));
        ASSERT_NE(porta, nullptr);
        porta->setCurrentText(ptyLeitor.caminho());
        ModalAnswerer::clickButton(configuracao, QStringLiteral("OK"));
    });
    estacao->B_ConfLeitor->click();
    ASSERT_TRUE(estacao->ComPortLeitor->aberto()) << modais.shown.join(u'|').toStdString();

    ptyLeitor.escrever("00010500\r");

    // The reader mode weighs the box read.
    EXPECT_TRUE(esperar(
        [&] { return inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada = 500") == 1; },
        15000))
        << modais.shown.join(u'|').toStdString();
}

// A label refused right after an accepted one is told once, however the operator answers its
// message (F5, whose release reaches the station once the message is gone, or a click on Ok),
// with the station the active window again as the message closes (the label field then loses
// the focus as the read goes on) and the scale streaming steady frames all along.
TEST_F(LeituraEtiqueta, ARefusedReadIsToldOnce)
{
    struct Caso
    {
        const char *etiqueta;
        const char *texto;
    };
    const Caso casos[] = {
        {"00010512", "data validade vencida"},
        {"00010514", "não pertence à Família"},
        {"00010515", "peso do produto não pode ser menor ou igual a zero"},
        {"00010516", "Etiqueta já lida na Desossa!"},
    };
    using Resposta = std::function<void(QWidget *)>;
    const std::pair<const char *, Resposta> respostas[] = {
        {"F5",
         [&](QWidget *mensagem) {
             QTest::keyPress(mensagem->focusWidget() ? mensagem->focusWidget() : mensagem, Qt::Key_F5);
             estacao->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(estacao.get()));
             QTest::keyRelease(estacao->focusWidget() ? estacao->focusWidget() : estacao.get(), Qt::Key_F5);
         }},
        {"mouse",
         [&](QWidget *mensagem) {
             QTest::mouseClick(mensagem->findChild<QWidget *>(QStringLiteral("btnOkMsg")), Qt::LeftButton);
             estacao->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(estacao.get()));
         }},
    };
    ptyBalanca.falar(quadroBalanca(20.5), 20);
    const auto calarBalanca = qScopeGuard([&] { ptyBalanca.pararFala(); });
    for (const auto &[nome, responder] : respostas) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(nome) + " " + c.etiqueta);
            SetUp();
            ModalAnswerer modais;
            ASSERT_TRUE(abrir(QStringLiteral("S"), 1, true));
            const int antes = pesagens();
            ptyLeitor.escrever("00010500\r");
            ASSERT_TRUE(esperar([&] { return pesagens() == antes + 1; }, 15000))
                << modais.shown.join(u'|').toStdString();
            // Enough answers for a repeat to show.
            for (int i = 0; i < 4; ++i)
                modais.then(responder);
            const qsizetype vistas = modais.shown.size();
            // The refused label, then one more that is not in stock: whatever the first read
            // still sets off arrives before the second one's message.
            ptyLeitor.escrever(QByteArray(c.etiqueta) + "\r");
            ASSERT_TRUE(esperar([&] { return modais.shown.size() > vistas; }, 15000));
            ptyLeitor.escrever("00010510\r");
            ASSERT_TRUE(esperar(
                [&] {
                    return modais.shown.size() > vistas &&
                           modais.shown.last() == QStringLiteral("Etiqueta não localizada no estoque!") &&
                           !estacao->leituraEtiqueta.fila.processando();
                },
                15000))
                << modais.shown.join(u'|').toStdString();
            const QStringList ditos = modais.shown.mid(vistas);
            EXPECT_EQ(ditos.size(), 2) << ditos.join(u'|').toStdString();
            EXPECT_TRUE(ditos.value(0).contains(QString::fromUtf8(c.texto))) << ditos.join(u'|').toStdString();
            EXPECT_EQ(modais.unexpected, 0);
            EXPECT_EQ(pesagens(), antes + 1);
            estacao.reset();
            lista.reset();
        }
    }
}
