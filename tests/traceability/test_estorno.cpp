#include "../devices/ajudantes.h"
#include "devices/conexaobalanca.h"
#include "devices/parametrizacaoperiferico.h"
#include "estacaoteclado.h"
#include "fotografia.h"
#include "framework/numedit.h"
#include "modal.h"
#include "pesagemmanual.h"
#include "plugin/errorhook.h"
#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/gravacaopesagem.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "testdb.h"
#include "traceability/estornopesagem.h"
#include "traceability/pesagemdesossadetalheestorno.h"
#include "traceability/pesagemdesossaleituraetiqueta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QSettings>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace estacao;
using rastreabilidade::TEtiqueta;

namespace {

using EstacaoDeTeste = EstacaoLeitorTeclado;

// The station on a terminal whose barcode reader is serial ("S") on COM2, its reads ended by CR.
std::unique_ptr<TF_PesagemDesossaDetalhe> estacaoLeitorSerial(TF_PesagemDesossa *lista)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoLeitor = QStringLiteral("S");
    p.PortaComunicacaoLeitor = QStringLiteral("COM2");
    p.BitsSegundosLeitor = 9600;
    p.StringFimLeitor = QStringLiteral("\r");
    return std::make_unique<EstacaoParametrizada>(lista, p);
}

using pesagemmanual::kOrdem;

// Every row of the tables a weighing writes.
Fotografia fotografar(Database &db = TestDb::instance().db())
{
    return fotografar({QStringLiteral("vordo_pec.pesagem_desossa"), QStringLiteral("vordo_pec.pesagem_desossa_capote"),
                       QStringLiteral("vordo_pec.pesagem_desossa_tara_lote"), QStringLiteral("vordo_pcp.lote_entrada"),
                       QStringLiteral("vordo_pcp.quarteio"), QStringLiteral("vordo_pcp.conta_corrente_lote"),
                       QStringLiteral("vordo_ven.conta_corrente_produto")},
                      db);
}

int inteiro(const QString &sql)
{
    Query q(TestDb::instance().db(), sql);
    return q.first() ? q.value(0).toInt() : -1;
}

double pesagemDoLote(double lote)
{
    Query q(TestDb::instance().db(),
            QStringLiteral("SELECT max(id_pesagem_desossa)::float8 FROM vordo_pec.pesagem_desossa"
                           " WHERE id_lote_entrada = :lote"));
    q.bind(QStringLiteral("lote"), lote);
    return q.first() ? q.value(0).toDouble() : 0;
}

// The ERP's stock routines book a weighing into the product ledger: the raw material's exit and
// the entry it gave, each row pointing at the weighing and the weighing at both.
void lancarNoRazaoProduto(double idPesagem)
{
    Query q(TestDb::instance().db(),
            QStringLiteral(
                "WITH p AS (SELECT * FROM vordo_pec.pesagem_desossa WHERE id_pesagem_desossa = :id),"
                " m AS (INSERT INTO vordo_ven.conta_corrente_produto (data_movimento, codigo_empresa,"
                " sequencial_produto, id_lote_entrada, entrada_saida, quantidade, quantidade2, historico, usuario,"
                " id_pesagem_desossa, operacao)"
                " SELECT p.data_movimento, 1, p.sequencial_produto, p.id_lote_entrada, o.op, p.peso, 1,"
                " p.etiqueta_rastreabilidade, 'ERP', p.id_pesagem_desossa, o.op FROM p, (VALUES ('S'), ('E')) o(op)"
                " RETURNING sequencial_conta_corrente, operacao)"
                " UPDATE vordo_pec.pesagem_desossa SET"
                " sq_conta_corrente_saida = (SELECT sequencial_conta_corrente FROM m WHERE operacao = 'S'),"
                " sq_conta_corrente_entrada = (SELECT sequencial_conta_corrente FROM m WHERE operacao = 'E')"
                " WHERE id_pesagem_desossa = :id"));
    q.bind(QStringLiteral("id"), idPesagem);
    q.exec();
    Query conta(TestDb::instance().db(),
                QStringLiteral("SELECT count(*) FROM vordo_ven.conta_corrente_produto c"
                               " JOIN vordo_pec.pesagem_desossa p ON c.sequencial_conta_corrente IN"
                               " (p.sq_conta_corrente_saida, p.sq_conta_corrente_entrada)"
                               " WHERE p.id_pesagem_desossa = :id AND c.id_pesagem_desossa = :id"));
    conta.bind(QStringLiteral("id"), idPesagem);
    ASSERT_TRUE(conta.first());
    ASSERT_EQ(conta.value(0).toInt(), 2) << "weighing " << idPesagem << " not booked in the product ledger";
}

class Estorno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        qputenv("ClientName", "DESOSSA01");
        TestDb::instance().admin(QStringLiteral("DROP TRIGGER IF EXISTS falha_estorno ON vordo_pcp.lote_entrada"));
        pesagemmanual::prepararPlanta();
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
        if (TestDb::available())
            TestDb::instance().admin(QStringLiteral("DROP TRIGGER IF EXISTS falha_estorno ON vordo_pcp.lote_entrada"));
    }

    bool abrir()
    {
        return pesagemmanual::abrir(lista, estacao,
                                    [](TF_PesagemDesossa *l) { return std::make_unique<EstacaoDeTeste>(l); });
    }

    void pesar(double lote, const QString &caixa) { pesagemmanual::pesar(*estacao, lote, caixa); }

    void f10() { QTest::keyClick(estacao.get(), Qt::Key_F10); }

    // The reader-and-scale mode with the weight typed, a hook rack of `pecas` pieces whose tare
    // is `tara`.
    void prepararGancheira(int pecas, double tara)
    {
        estacao->cxRadioGroup1->item(LeitorEBalanca)->click();
        ASSERT_EQ(estacao->formaEntrada(), LeitorEBalanca);
        estacao->ChkPesagemManual->setChecked(true);
        estacao->ChkPesagemManualClick();
        estacao->vTaraCarretilha = tara;
        estacao->cbGancheira->click();
        ASSERT_TRUE(estacao->cbGancheira->isChecked());
        estacao->SpinGancheira->setValue(pecas);
    }

    // The keyboard reader's label as the label field hands it over once the field is left.
    void ler(const char *caixa)
    {
        estacao->Edit2->setFocus();
        estacao->Edit6->setEnabled(true);
        estacao->Edit6->setText(QString::fromLatin1(caixa));
        estacao->Edit6Exit();
    }
    void altF10() { QTest::keyClick(estacao.get(), Qt::Key_F10, Qt::AltModifier); }

    // The answer to the reversal dialog: the label typed and left with Enter, then what the
    // dialog showed, then `tecla` (F5 OK, F4 Cancel). Messages the read shows are answered by
    // the answers queued after this one.
    ModalAnswerer::Answer lerNoDialogo(const QString &leitura, Qt::Key tecla, QString *mostrado = nullptr,
                                       bool *okHabilitado = nullptr)
    {
        return [=](QWidget *w) {
            // Acted on after the answerer returns, so the read's own messages are answered too.
            QTimer::singleShot(0, w, [=] {
                auto *dialogo = qobject_cast<TF_PesagemDesossaDetalheEstorno *>(w);
                ASSERT_NE(dialogo, nullptr);
                dialogo->activateWindow();
                dialogo->edtEtiqueta->setFocus();
                dialogo->edtEtiqueta->setText(leitura);
                QTest::keyClick(dialogo->edtEtiqueta, Qt::Key_Return);
                if (mostrado)
                    *mostrado = dialogo->detalhes.value(QStringLiteral("NumeroSerie"))->text() + u'|' +
                                dialogo->detalhes.value(QStringLiteral("Etiqueta"))->text();
                if (okHabilitado)
                    *okHabilitado = dialogo->SpeedButton2->isEnabled();
                QTest::keyClick(dialogo, tecla);
                // A dialog that stayed open after its message is cancelled.
                if (dialogo->isVisible())
                    QTest::keyClick(dialogo, Qt::Key_F4);
            });
        };
    }

    // The plant generates slaughter stock, so product 1002 is quartered automatically, until
    // the guard returned goes.
    static auto gerarEstoqueAbate()
    {
        TestDb::instance().admin(QStringLiteral("UPDATE vordo.config_vordo SET gerar_estoque_abate = 'X'"));
        return qScopeGuard([] {
            TestDb::instance().admin(QStringLiteral("UPDATE vordo.config_vordo SET gerar_estoque_abate = NULL"));
        });
    }

    // A weighing of product 1002 read by the quartering label of slaughter record `registro`,
    // side 1: the writer generates the quarter with it.
    static void gravarQuarteioAutomatico(int registro)
    {
        DadosPesagem d{};
        d.idOrdemProducao = kOrdem;
        d.codigoProduto = QStringLiteral("1002");
        d.formaEntrada = Leitor;
        d.usuario = QStringLiteral("OPERADOR");
        d.pesoGravar = 55.2;
        d.idLinhaProducao = 1;
        d.formatoNumeroCaixa = QStringLiteral("00000000");
        d.dataProducao = QDate::currentDate();
        d.diasValidade = 7;
        d.etiqueta = d.codBarra = QStringLiteral("R%1").arg(registro, 13, 10, QLatin1Char('0')) + QStringLiteral("11");
        d.idRegistroAbate = registro;
        d.banda = 1;
        d.tipoPeca = 1;
        GravacaoPesagem gravacao(TestDb::instance().db());
        const ResultadoGravacao r =
            gravacao.gravar(d, proximoSequencial(QStringLiteral("vordo_pec.sq_pesagem_desossa")));
        ASSERT_FALSE(r.foiRecusada()) << r.mensagem.toStdString();
        ASSERT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM vordo_pcp.quarteio WHERE id_registro_abate = %1"
                                         " AND quarteio_gerado = 1")
                              .arg(registro)),
                  1);
    }

    std::unique_ptr<TF_PesagemDesossa> lista;
    ParPty ptyBalanca;
    ParPty ptyLeitor;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

} // namespace

// Weigh a box through the station, reverse it with F10: every table the weighing wrote is as it
// was, the lot is in stock again. Answering No first leaves the weighing untouched.
TEST_F(Estorno, F10IsTheExactInverseOfTheLastWeighing)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    const Fotografia antes = fotografar();
    const int linhasGrade = estacao->gradePesagens->rowCount();

    pesar(501, QStringLiteral("00010501"));
    lancarNoRazaoProduto(pesagemDoLote(501));
    const Fotografia pesado = fotografar();
    const QStringList escrito = diferencas(antes, pesado);
    ASSERT_FALSE(escrito.filter(QStringLiteral("+ vordo_pec.pesagem_desossa ")).isEmpty()) << listar(modais.shown);
    ASSERT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 501"), 1);

    modais.click(QStringLiteral("No"));
    f10();
    ASSERT_EQ(modais.shown.size(), 1);
    EXPECT_TRUE(modais.shown.first().contains(QStringLiteral("Deseja estornar a ultima pesagem?")))
        << modais.shown.first().toStdString();
    EXPECT_EQ(diferencas(pesado, fotografar()), QStringList{});

    modais.click(QStringLiteral("Yes"));
    f10();
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{}) << listar(diferencas(antes, fotografar()));
    EXPECT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 501"), 0);
    EXPECT_EQ(estacao->gradePesagens->rowCount(), linhasGrade);
    EXPECT_EQ(estacao->Edit1->text(), QString::number(estacao->numero_carcaca, 'f', 0));
    EXPECT_FALSE(estacao->Etiqueta.ConfimadoEstorno);
}

// A lot weighed twice by reader: reversing the last weighing takes both rows back, with both
// weighings' rows in the product ledger; another weighing's rows stay.
TEST_F(Estorno, EveryWeighingOfTheLotGoes)
{
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, numero,"
        " peso, data_movimento, forma_entrada, id_lote_entrada) VALUES (90003, 1, 1, 900, 9, localtimestamp, 'L', "
        "503)"));
    const auto semOutra = qScopeGuard([] {
        TestDb::instance().admin(
            QStringLiteral("DELETE FROM vordo_ven.conta_corrente_produto WHERE id_pesagem_desossa = 90003;"
                           " DELETE FROM vordo_pec.pesagem_desossa WHERE id_pesagem_desossa = 90003"));
    });
    lancarNoRazaoProduto(90003);
    const Fotografia antes = fotografar();
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, numero,"
        " peso, data_movimento, forma_entrada, id_lote_entrada) VALUES"
        " (90001, 1, 1, 901, 10, localtimestamp, 'L', 502), (90002, 1, 1, 902, 11, localtimestamp, 'L', 502)"));
    lancarNoRazaoProduto(90001);
    lancarNoRazaoProduto(90002);
    TEtiqueta etiqueta;
    ASSERT_TRUE(rastreabilidade::preencherUltimaPesagem(etiqueta, kOrdem, 0));
    EXPECT_EQ(etiqueta.idPesagemDesossa, 90002);
    EXPECT_EQ(etiqueta.idLoteEntrada, 502);
    EXPECT_TRUE(rastreabilidade::estornarEtiquetas(etiqueta));
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{});
    // The record was cleared: running it again reverses nothing.
    EXPECT_FALSE(rastreabilidade::estornarEtiquetas(etiqueta));
}

// A reversal that fails on its last statement leaves the weighing, its rows and the consumed lot
// as they were, and the operator sees the database's reason.
TEST_F(Estorno, AReversalFailingHalfWayChangesNothing)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    const Fotografia antes = fotografar();
    pesar(503, QStringLiteral("00010503"));
    lancarNoRazaoProduto(pesagemDoLote(503));
    const Fotografia pesado = fotografar();
    ASSERT_NE(diferencas(antes, pesado), QStringList{}) << listar(modais.shown);

    TestDb::instance().admin(
        QStringLiteral("CREATE OR REPLACE FUNCTION public.falha_estorno() RETURNS trigger LANGUAGE plpgsql AS"
                       " $$BEGIN RAISE EXCEPTION 'estoque bloqueado'; END$$"));
    TestDb::instance().admin(
        QStringLiteral("CREATE TRIGGER falha_estorno BEFORE UPDATE ON vordo_pcp.lote_entrada FOR EACH ROW"
                       " WHEN (OLD.cancelado = 1 AND NEW.cancelado = 0) EXECUTE FUNCTION public.falha_estorno()"));
    QString erro;
    setErrorHook([&](const QString &mensagem) { erro = mensagem; });
    const auto semGancho = qScopeGuard([] { setErrorHook({}); });
    modais.click(QStringLiteral("Yes"));
    f10();
    EXPECT_TRUE(erro.contains(QStringLiteral("estoque bloqueado"))) << erro.toStdString();
    EXPECT_EQ(diferencas(pesado, fotografar()), QStringList{});
    EXPECT_FALSE(TestDb::instance().db().inTransaction());

    TestDb::instance().admin(QStringLiteral("DROP TRIGGER falha_estorno ON vordo_pcp.lote_entrada"));
    modais.click(QStringLiteral("Yes"));
    f10();
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{});
}

// Two stations reverse the same weighing: the second waits on the first and, once that one has
// committed, is told the weighing is gone; the lot is returned once.
TEST_F(Estorno, TwoStationsReversingTheSameWeighing)
{
    const Fotografia antes = fotografar();
    TestDb::instance().admin(QStringLiteral(
        "INSERT INTO vordo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, numero,"
        " peso, data_movimento, forma_entrada, id_lote_entrada) VALUES (90010, 1, 1, 910, 10, localtimestamp, 'L', "
        "504)"));
    TestDb::instance().admin(
        QStringLiteral("UPDATE vordo_pcp.lote_entrada SET cancelado = 1, data_cancelamento ="
                       " current_date, usuario_cancelamento = 'OPERADOR' WHERE id_lote_entrada = 504"));

    Database estacaoA(QStringLiteral("estorno_a"));
    estacaoA.adopt(TestDb::instance().connect(QStringLiteral("estorno_a"), QStringLiteral("operador"),
                                              TestDb::operatorPassword()));
    TEtiqueta etiquetaA;
    ASSERT_TRUE(rastreabilidade::preencherUltimaPesagem(etiquetaA, kOrdem, 0, estacaoA));
    TEtiqueta etiquetaB = etiquetaA;
    auto transacaoA = std::make_unique<Transaction>(estacaoA);
    ASSERT_TRUE(rastreabilidade::estornarEtiquetas(etiquetaA, estacaoA));

    std::atomic<bool> terminou{false};
    QString erroB;
    std::thread estacaoB([&] {
        {
            Database b(QStringLiteral("estorno_b"));
            b.adopt(TestDb::instance().connect(QStringLiteral("estorno_b"), QStringLiteral("operador"),
                                               TestDb::operatorPassword()));
            try {
                rastreabilidade::estornarEtiquetas(etiquetaB, b);
            } catch (const DbError &e) {
                erroB = e.message();
            }
            b.connection().close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("estorno_b"));
        terminou = true;
    });
    // B must be queued on the weighing's row while A's reversal is open.
    const bool esperando = esperar(
        [] {
            return inteiro("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                           " AND wait_event_type = 'Lock'") > 0;
        },
        60000);
    EXPECT_TRUE(esperando);
    EXPECT_FALSE(terminou.load());
    transacaoA->commit();
    transacaoA.reset();
    estacaoB.join();

    EXPECT_TRUE(erroB.contains(QStringLiteral("A pesagem 90010 já foi estornada por outra estação!")))
        << erroB.toStdString();
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{});
    estacaoA.connection().close();
}

// Alt+F10: the box read in the dialog shows its weighing's details and OK reverses it exactly;
// the dialog opened again and cancelled reverses nothing more.
TEST_F(Estorno, AltF10ReversesTheBoxReadInTheDialog)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    const Fotografia antes = fotografar();
    pesar(502, QStringLiteral("00010502"));
    pesar(503, QStringLiteral("00010503"));
    const Fotografia pesado = fotografar();
    ASSERT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada IN (502, 503)"), 2)
        << listar(modais.shown);

    QString mostrado;
    bool ok = false;
    modais.then(lerNoDialogo(QStringLiteral("00010502"), Qt::Key_F5, &mostrado, &ok));
    altF10();
    EXPECT_TRUE(ok);
    EXPECT_EQ(mostrado, QStringLiteral("00010502|"));
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    // Only box 502 went back: the picture equals the one before its weighing but for box 503.
    EXPECT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 502"), 0);
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada = 503"), 1);
    EXPECT_FALSE(estacao->Etiqueta.ConfimadoEstorno);

    modais.then(lerNoDialogo(QStringLiteral("00010503"), Qt::Key_F4));
    altF10();
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada = 503"), 1);
    EXPECT_EQ(estacao->Etiqueta.idPesagemDesossa, 0);

    modais.then(lerNoDialogo(QStringLiteral("00010503"), Qt::Key_F5));
    altF10();
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{}) << listar(diferencas(antes, fotografar()));
    EXPECT_NE(diferencas(pesado, antes), QStringList{});
}

// Alt+F10 on a terminal with a serial reader: while the dialog is open the station's reader port
// is closed and the dialog reads on its own port, a read ending at CR LF; the label read fills
// the details and OK reverses its weighing exactly. The dialog's port stores its settings in
// its own section of PORT.INI, and the station's port is open again afterwards (in the reader
// modes only). A port that could not open reads once F8 has set it up.
TEST_F(Estorno, AltF10ReadsTheLabelWithTheSerialReader)
{
    ModalAnswerer modais;
    ASSERT_TRUE(pesagemmanual::abrir(lista, estacao, estacaoLeitorSerial));
    const Fotografia antes = fotografar();
    pesar(504, QStringLiteral("00010504"));
    ASSERT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 504"), 1)
        << listar(modais.shown);
    // The reader mode opens the station's reader port (the manual mode keeps it closed).
    estacao->cxRadioGroup1->item(Leitor)->click();
    ASSERT_TRUE(estacao->ComPortLeitor->aberto());

    bool portaEstacao = true;
    bool portaDialogo = false;
    bool leitorEscolhido = false;
    bool okHabilitado = false;
    QString mostrado;
    modais.then([&](QWidget *w) {
        QTimer::singleShot(0, w, [&, w] {
            auto *dialogo = qobject_cast<TF_PesagemDesossaDetalheEstorno *>(w);
            ASSERT_NE(dialogo, nullptr);
            portaEstacao = estacao->ComPortLeitor->aberto();
            portaDialogo = dialogo->ComPort3->aberto();
            leitorEscolhido = dialogo->chkLeitor->isChecked() && dialogo->edtEtiqueta->isReadOnly() &&
                              !dialogo->btnConfigurar->isHidden();
            QLabel *serie = dialogo->detalhes.value(QStringLiteral("NumeroSerie"));
            ptyLeitor.escrever("00010504\r\n");
            if (esperar([&] { return !serie->text().isEmpty(); }, 15000)) {
                mostrado = serie->text() + u'|' + dialogo->edtEtiqueta->text();
                okHabilitado = dialogo->SpeedButton2->isEnabled();
            }
            QTest::keyClick(dialogo, Qt::Key_F5);
            if (dialogo->isVisible())
                QTest::keyClick(dialogo, Qt::Key_F4);
        });
    });
    altF10();

    EXPECT_FALSE(portaEstacao);
    EXPECT_TRUE(portaDialogo);
    EXPECT_TRUE(leitorEscolhido);
    EXPECT_EQ(mostrado, QStringLiteral("00010504|00010504"));
    EXPECT_TRUE(okHabilitado);
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{}) << listar(diferencas(antes, fotografar()));
    EXPECT_TRUE(estacao->ComPortLeitor->aberto());
    QSettings ini(pastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
    EXPECT_FALSE(ini.value(QStringLiteral("ComPort3/Port")).toString().isEmpty()) << listar(ini.childGroups());

    // In the manual mode the station's reader is closed, and stays closed after the dialog. The
    // reader busy elsewhere, the dialog's port does not open; once it is free, F8 sets the port
    // up on it and the dialog reads from it. Cancel reverses nothing.
    estacao->cxRadioGroup1->item(Manual)->click();
    ASSERT_FALSE(estacao->ComPortLeitor->aberto());
    pesar(503, QStringLiteral("00010503"));
    const Fotografia pesado = fotografar();
    auto ocupada = std::make_unique<QSerialPort>(ptyLeitor.caminho());
    ASSERT_TRUE(ocupada->open(QIODevice::ReadWrite));
    portaDialogo = true;
    mostrado.clear();
    modais
        .then([&](QWidget *w) {
            QTimer::singleShot(0, w, [&, w] {
                auto *dialogo = qobject_cast<TF_PesagemDesossaDetalheEstorno *>(w);
                ASSERT_NE(dialogo, nullptr);
                portaDialogo = dialogo->ComPort3->aberto();
                ocupada.reset();
                QTest::keyClick(dialogo, Qt::Key_F8); // answered below
                ptyLeitor.escrever("00010503\r\n");
                QLabel *serie = dialogo->detalhes.value(QStringLiteral("NumeroSerie"));
                if (esperar([&] { return !serie->text().isEmpty(); }, 15000))
                    mostrado = serie->text();
                QTest::keyClick(dialogo, Qt::Key_F4);
            });
        })
        .then([&](QWidget *configuracao) {
            auto *porta = configuracao->findChild<QComboBox *>(QStringLiteral("Port"));
            ASSERT_NE(porta, nullptr);
            porta->setCurrentText(ptyLeitor.caminho());
            ModalAnswerer::clickButton(configuracao, QStringLiteral("OK"));
        });
    altF10();
    EXPECT_FALSE(portaDialogo);
    EXPECT_EQ(mostrado, QStringLiteral("00010503"));
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    EXPECT_EQ(diferencas(pesado, fotografar()), QStringList{});
    EXPECT_FALSE(estacao->ComPortLeitor->aberto());
}

// Every refusal of the dialog: its message (27), the read dropped, OK disabled, nothing changed.
TEST_F(Estorno, TheDialogRefusesWhatItCannotReverse)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    const Fotografia antes = fotografar();
    struct Caso
    {
        const char *leitura;
        const char *mensagem; // empty: the read is ignored without a word
    };
    const Caso casos[] = {
        {"00010517", "A Etiqueta lida pertence à Gancheira 1.\nPara estornar informe a etiqueta da Gancheira!"},
        {"00010505", "Etiqueta não Encontrada !"}, // in stock, never weighed
        {"G999", "Etiqueta não Encontrada !"},
        {"12345", ""}, // no layout for its length
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.leitura);
        modais.shown.clear();
        modais.titles.clear();
        bool ok = true;
        modais.then(lerNoDialogo(QString::fromUtf8(c.leitura), Qt::Key_F4, nullptr, &ok));
        if (*c.mensagem)
            modais.click(QStringLiteral("btnOkMsg"));
        altF10();
        EXPECT_FALSE(ok);
        EXPECT_EQ(modais.pending(), 0);
        const QString esperado = QString::fromUtf8(c.mensagem);
        if (esperado.isEmpty())
            EXPECT_EQ(modais.titles.size(), 1) << listar(modais.titles); // the dialog alone
        else
            EXPECT_TRUE(modais.shown.contains(esperado)) << listar(modais.shown);
    }
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{});
}

// A hook rack: its label in the dialog reverses every box of the rack; F10 on a box of the rack
// asks first and then does the same. A rack with a box never weighed reverses nothing.
TEST_F(Estorno, AHookRackIsReversedWhole)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    const Fotografia antes = fotografar();
    auto pesarGancheira = [&] {
        for (int lote : {520, 521, 522})
            pesar(lote, QStringLiteral("000%1").arg(10000 + lote));
        ASSERT_EQ(inteiro("SELECT count(*) FROM vordo_pcp.lote_entrada WHERE id_gancheira = 2 AND cancelado = 1"), 3)
            << listar(modais.shown);
    };

    pesarGancheira();
    modais.then(lerNoDialogo(QStringLiteral("G2"), Qt::Key_F5));
    altF10();
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{}) << listar(diferencas(antes, fotografar()));

    pesarGancheira();
    modais.shown.clear();
    modais.click(QStringLiteral("Yes")).click(QStringLiteral("Yes"));
    f10();
    EXPECT_TRUE(modais.shown.contains(
        QStringLiteral("Esta etiqueta está na gancheira 2. Serão estornadas todas as etiquetas desta gancheira.\n"
                       "Deseja continuar?")))
        << listar(modais.shown);
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{}) << listar(diferencas(antes, fotografar()));

    // Box 522 not weighed: the rack's reversal stops and the two weighed boxes stay weighed.
    pesar(520, QStringLiteral("00010520"));
    pesar(521, QStringLiteral("00010521"));
    const Fotografia parcial = fotografar();
    modais.shown.clear();
    modais.then(lerNoDialogo(QStringLiteral("G2"), Qt::Key_F5)).click(QStringLiteral("btnOkMsg"));
    altF10();
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("Etiqueta de Gancheira não encontrada nessa Pesagem !")))
        << listar(modais.shown);
    EXPECT_EQ(diferencas(parcial, fotografar()), QStringList{});
}

// A quarter generated by the weighing of a product quartered automatically is reversed with it:
// the quarter stays as a reversed record (date and user of the reversal) and its own lot, born
// consumed, stays out of stock; nothing else differs from the picture before the weighing.
TEST_F(Estorno, AnAutomaticQuarterIsReversed)
{
    const auto semEstoqueAbate = gerarEstoqueAbate();
    const Fotografia antes = fotografar();
    ASSERT_NO_FATAL_FAILURE(gravarQuarteioAutomatico(7777));

    TEtiqueta e;
    ASSERT_TRUE(rastreabilidade::preencherUltimaPesagem(e, kOrdem, 0));
    EXPECT_NE(e.idQuarteio, 0);
    ASSERT_TRUE(rastreabilidade::estornarEtiquetas(e));

    // Besides that reversed quarter and its lot, the database is as before the weighing.
    Query q(TestDb::instance().db(),
            QStringLiteral("SELECT q.id_quarteio, q.data_estorno IS NOT NULL AS estornado, q.usuario_estorno,"
                           " q.quarteio_gerado, l.cancelado FROM vordo_pcp.quarteio q"
                           " JOIN vordo_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada"
                           " WHERE q.id_registro_abate = 7777"));
    ASSERT_TRUE(q.first());
    EXPECT_TRUE(q.value(QStringLiteral("estornado")).toBool());
    EXPECT_FALSE(q.text(QStringLiteral("usuario_estorno")).isEmpty());
    EXPECT_EQ(q.integer(QStringLiteral("quarteio_gerado")), 0);
    EXPECT_EQ(q.integer(QStringLiteral("cancelado")), 1);
    QStringList outras;
    for (const QString &linha : diferencas(antes, fotografar()))
        if (!linha.startsWith(QStringLiteral("+ vordo_pcp.quarteio ")) &&
            !linha.startsWith(QStringLiteral("+ vordo_pcp.lote_entrada ")))
            outras.append(linha);
    EXPECT_EQ(outras, QStringList{}) << listar(outras);
    EXPECT_EQ(diferencas(antes, fotografar()).size(), 2) << listar(diferencas(antes, fotografar()));
}

// F10 on the weighing of a product quartered automatically puts the station back on that product,
// its exit handling run (its description shown); while the plant generates no slaughter stock the
// lookup finds nothing and the station stays on its product.
TEST_F(Estorno, F10PutsTheStationBackOnTheQuarteringProduct)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    const QString descricao1001 = estacao->Label13->text();
    ASSERT_FALSE(descricao1001.isEmpty());
    struct Caso
    {
        int registro;
        bool gerarEstoqueAbate; // when the reversal runs
        const char *produto;
        const char *descricao; // empty: the description of 1001
    };
    const Caso casos[] = {{7801, true, "1002", "TRASEIRO BOVINO"}, {7802, false, "1001", ""}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.registro);
        {
            const auto estoqueAbate = gerarEstoqueAbate();
            ASSERT_NO_FATAL_FAILURE(gravarQuarteioAutomatico(c.registro));
            if (c.gerarEstoqueAbate) {
                modais.click(QStringLiteral("Yes"));
                f10();
            }
        }
        if (!c.gerarEstoqueAbate) {
            modais.click(QStringLiteral("Yes"));
            f10();
        }
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM vordo_pcp.quarteio WHERE id_registro_abate = %1"
                                         " AND data_estorno IS NOT NULL")
                              .arg(c.registro)),
                  1);
        EXPECT_EQ(estacao->Edit3->text(), QString::fromLatin1(c.produto));
        EXPECT_EQ(estacao->Label13->text(), *c.descricao ? QString::fromUtf8(c.descricao) : descricao1001);
        estacao->Edit3->setText(QStringLiteral("1001"));
        estacao->Edit3Exit();
    }
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
}

// A hook rack of three boxes in the reader-and-scale mode: each label is collected in the
// summary (a label read twice is refused), the rack weighed once writes one record per box with
// its own label and lot (its weight typed, so no tare was taken off it and none is recorded), and
// reversing the three records restores every table, the boxes' own tares included.
TEST_F(Estorno, AHookRackOfThreeBoxesIsRecordedPieceByPieceAndReversed)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    const Fotografia antes = fotografar();
    prepararGancheira(3, 1.0);
    EXPECT_FALSE(estacao->edtTaraGancheira->isHidden());
    EXPECT_DOUBLE_EQ(estacao->edtTaraGancheira->Value(), 1.0);
    EXPECT_TRUE(estacao->SpinGancheira->isEnabled());
    ler("00010530");
    auto *resumo = estacao->F_PesagemDesossaLeituraEtiqueta.data();
    ASSERT_NE(resumo, nullptr) << listar(modais.shown);
    EXPECT_TRUE(resumo->isVisible());
    EXPECT_EQ(resumo->lblGancheira->text() + resumo->lblLidas->text() + resumo->lblRestantes->text(),
              QStringLiteral("003001002"));

    modais.click(QStringLiteral("btnOkMsg"));
    ler("00010530");
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("Etiqueta já Lida!"))) << listar(modais.shown);
    EXPECT_EQ(resumo->resumo.lidas(), 1);
    // The rack cannot be switched off while its labels are collected.
    modais.click(QStringLiteral("btnOkMsg"));
    estacao->cbGancheira->click();
    EXPECT_TRUE(estacao->cbGancheira->isChecked());
    EXPECT_DOUBLE_EQ(estacao->edtTaraGancheira->Value(), 1.0);

    ler("00010531");
    ler("00010532");
    EXPECT_FALSE(resumo->isVisible());
    estacao->Edit2->setText(QStringLiteral("63.000"));
    estacao->B_Confirma->setEnabled(true);
    QTest::keyClick(estacao.get(), Qt::Key_F5);
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown) << '\n' << listar(modais.titles);
    Query q(TestDb::instance().db(),
            QStringLiteral("SELECT p.etiqueta_rastreabilidade, p.id_lote_entrada, p.tara_gancheira::text AS tara,"
                           " l.tara_total::text AS tara_lote, l.cancelado FROM vordo_pec.pesagem_desossa p"
                           " JOIN vordo_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada"
                           " WHERE p.id_lote_entrada BETWEEN 530 AND 532 ORDER BY p.numero"));
    q.exec();
    QStringList linhas;
    while (q.next())
        linhas << QStringList{q.text(QStringLiteral("etiqueta_rastreabilidade")),
                              q.text(QStringLiteral("id_lote_entrada")), q.text(QStringLiteral("tara")),
                              q.text(QStringLiteral("tara_lote")), q.text(QStringLiteral("cancelado"))}
                      .join(u' ');
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("00010530 530 0.000 0.000 1"), QStringLiteral("00010531 531 0.000 0.000 1"),
                           QStringLiteral("00010532 532 0.000 0.000 1")}))
        << listar(linhas) << '\n'
        << listar(modais.shown);
    EXPECT_TRUE(estacao->F_PesagemDesossaLeituraEtiqueta.isNull());

    for (int i = 0; i < 3; ++i) {
        modais.click(QStringLiteral("Yes"));
        f10();
    }
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{}) << listar(diferencas(antes, fotografar()));
}

// The summary's own rules: a fourth label of a rack of three is refused and shows the summary
// again; OK before every label is read and the window's close command are refused with their
// texts; after Cancel the next label starts a new collection at place 1. Clearing the rack
// switch hides its tare and sets the count back to 1.
TEST_F(Estorno, TheSummaryCollectsOnlyWhatTheRackHolds)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    const Fotografia antes = fotografar();
    prepararGancheira(3, 1.5);
    ler("00010530");
    ler("00010531");
    auto *resumo = estacao->F_PesagemDesossaLeituraEtiqueta.data();
    ASSERT_NE(resumo, nullptr) << listar(modais.shown);

    modais.click(QStringLiteral("btnOkMsg"));
    resumo->SpeedButton2->click();
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("Foram lidas 2 etiquetas. Porém foi informado 3 peças na "
                                                     "gancheira!\nCancele a operação ou complete a leitura!")))
        << listar(modais.shown);
    EXPECT_TRUE(resumo->isVisible());
    modais.click(QStringLiteral("btnOkMsg"));
    resumo->close();
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("Você deve confirmar no botão \"OK\" ou cancelar o processo no "
                                                     "botão \"Cancela\" para sair desse tela!")))
        << listar(modais.shown);
    EXPECT_TRUE(resumo->isVisible());

    ler("00010532");
    EXPECT_FALSE(resumo->isVisible());
    modais.click(QStringLiteral("btnOkMsg"));
    ler("00010504");
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("Já foram lidas todas as 3 etiquetas informadas na Gancheira!\n"
                                                     "Pese o Produto ou aumente a quantidade de Peças da Gancheira.")))
        << listar(modais.shown);
    EXPECT_TRUE(resumo->isVisible());
    EXPECT_EQ(resumo->resumo.lidas(), 3);

    resumo->SpeedButton1->click();
    EXPECT_FALSE(resumo->isVisible());
    ler("00010504");
    ASSERT_FALSE(estacao->F_PesagemDesossaLeituraEtiqueta.isNull());
    const QList<rastreio::EtiquetaColetada> lidas = estacao->F_PesagemDesossaLeituraEtiqueta->resumo.qEtq();
    ASSERT_EQ(lidas.size(), 1);
    EXPECT_EQ(lidas.first().ID_ETIQUETA, 1);
    EXPECT_EQ(lidas.first().CODBAR_ETIQUETA, QStringLiteral("00010504"));
    EXPECT_EQ(lidas.first().ID_LOTE_ENTRADA, 504);

    estacao->F_PesagemDesossaLeituraEtiqueta->SpeedButton1->click();
    ler("00010505"); // discards the cancelled summary: a new one opens
    estacao->F_PesagemDesossaLeituraEtiqueta->SpeedButton1->click();
    estacao->descartarResumoEtiquetas();
    estacao->cbGancheira->click();
    EXPECT_FALSE(estacao->cbGancheira->isChecked());
    EXPECT_TRUE(estacao->edtTaraGancheira->isHidden());
    EXPECT_EQ(estacao->edtTaraGancheira->Value(), 0);
    EXPECT_EQ(estacao->SpinGancheira->value(), 1);
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    // Collecting writes nothing.
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{});
}

// A rack is recorded only with one collected label per piece: F5 with two labels of a rack of
// three, or with three labels once the count went down to two, is refused with the summary's own
// text, writes nothing and shows the summary for the operator to complete or cancel.
TEST_F(Estorno, ARackIsNotRecordedWithoutOneLabelPerPiece)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    const Fotografia antes = fotografar();
    prepararGancheira(3, 1.0);
    ler("00010530");
    ler("00010531");
    // Guarded: a rack recorded anyway discards its summary.
    const QPointer<TF_PesagemDesossaLeituraEtiqueta> resumo = estacao->F_PesagemDesossaLeituraEtiqueta;
    ASSERT_FALSE(resumo.isNull()) << listar(modais.shown);
    // F5 on the rack's weight: refused with the summary's text, nothing written.
    auto pesarRecusado = [&](int lidas, int pecas) {
        modais.click(QStringLiteral("btnOkMsg"));
        estacao->Edit2->setText(QStringLiteral("63.000"));
        estacao->B_Confirma->setEnabled(true);
        QTest::keyClick(estacao.get(), Qt::Key_F5);
        EXPECT_EQ(modais.shown.value(modais.shown.size() - 1),
                  QStringLiteral("Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!\nCancele a "
                                 "operação ou complete a leitura!")
                      .arg(lidas)
                      .arg(pecas));
        EXPECT_EQ(diferencas(antes, fotografar()), QStringList{});
    };

    pesarRecusado(2, 3);
    ASSERT_FALSE(resumo.isNull());
    ler("00010532");
    ASSERT_FALSE(resumo->isVisible());
    estacao->SpinGancheira->setValue(2);
    pesarRecusado(3, 2);
    ASSERT_FALSE(resumo.isNull());
    EXPECT_TRUE(resumo->isVisible());
    EXPECT_EQ(resumo->resumo.lidas(), 3);
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
    resumo->SpeedButton1->click();
    estacao->descartarResumoEtiquetas();
}

// Under yield control each piece of a rack must be allowed in the order's lot for its own
// species: the second box of a rack of three comes from a pig carcass, which lot 1 does not
// take, so the rack is refused naming the species and nothing of it is written, the first box
// included.
TEST_F(Estorno, APieceOfASpeciesTheLotDoesNotTakeUndoesTheWholeRack)
{
    TestDb &db = TestDb::instance();
    db.admin(QStringLiteral(
        "UPDATE vordo.config_vordo SET utiliza_rendimento = 1;"
        " UPDATE vordo_pec.registro_abate SET id_especie = 2 WHERE id_registro_abate = 1002;"
        " INSERT INTO vordo_pcp.quarteio (codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto,"
        " id_carcaca_pesagem, data_movimentacao, peso, usuario_criacao, id_linha_producao, forma_pesagem, tipo_peca,"
        " id_registro_abate, banda, origem, id_lote_entrada) VALUES (10, 1, 1, 9002, current_date - 1 + time"
        " '15:00', 20.25, 'OPERADOR', 1, 'Q', 3, 1002, 2, 'A', 531)"));
    const auto restaurar = qScopeGuard([&] {
        estacao.reset();
        db.admin(QStringLiteral("DELETE FROM vordo_pcp.quarteio WHERE id_lote_entrada = 531;"
                                " UPDATE vordo_pec.registro_abate SET id_especie = 1 WHERE id_registro_abate = 1002;"
                                " UPDATE vordo.config_vordo SET utiliza_rendimento = 0"));
    });
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    const Fotografia antes = fotografar();
    prepararGancheira(3, 1.0);
    ler("00010530");
    ler("00010531");
    ler("00010532");
    ASSERT_EQ(estacao->F_PesagemDesossaLeituraEtiqueta->resumo.qEtq().value(1).ID_ESPECIE, 2) << listar(modais.shown);

    modais.click(QStringLiteral("btnOkMsg"));
    estacao->Edit2->setText(QStringLiteral("63.000"));
    estacao->B_Confirma->setEnabled(true);
    QTest::keyClick(estacao.get(), Qt::Key_F5);

    EXPECT_EQ(modais.shown, QStringList{QStringLiteral("Lote Informado não permitido para o usuário ou Espécie de Gado "
                                                       "código 2. Checar Cadastro de permissões do Lote e Espécies de "
                                                       "Gado!!!")});
    EXPECT_EQ(modais.unexpected, 0);
    EXPECT_EQ(diferencas(antes, fotografar()), QStringList{}) << listar(diferencas(antes, fotografar()));
    EXPECT_FALSE(db.db().inTransaction());
    EXPECT_TRUE(estacao->F_PesagemDesossaLeituraEtiqueta.isNull());
}
