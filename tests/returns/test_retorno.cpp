#include "../devices/ajudantes.h"
#include "../labels/ajudantes.h"
#include "devices/parametrizacaoperiferico.h"
#include "fotografia.h"
#include "framework/numedit.h"
#include "framework/verificasenha.h"
#include "labels/impressoraetiqueta.h"
#include "modal.h"
#include "pesagemmanual.h"
#include "returns/pesagemdesossaretorno.h"
#include "returns/pesagemdesossaretornoestorno.h"
#include "returns/retorno.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "testdb.h"
#include "traceability/impressao2via.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace estacao;

namespace {

// The rules without the screen.

TEST(RetornoRegras, ATypedLabelIsPaddedToSixteenUnlessItsLengthIsABoxNumber)
{
    const struct
    {
        const char *digitado;
        int parametro; // QTD_DIGITOS of the barcode parameter of its length, 0 when none
        const char *resultado;
    } casos[] = {
        {"1234", 0, "R000000000001234"},     {"A12", 0, "A000000000000012"},
        {"R55", 0, "R000000000000055"},      {"00010501", 8, "00010501"},
        {"00010501", 6, "R000000000010501"}, {"R000000000001234", 0, "R000000000001234"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(retorno::completarEtiqueta(QString::fromLatin1(c.digitado), c.parametro),
                  QString::fromLatin1(c.resultado))
            << c.digitado;
}

TEST(RetornoRegras, ChecksOfAConfirmationInTheirOrder)
{
    using retorno::Recusa;
    const struct
    {
        retorno::Conferencia c;
        Recusa recusa;
    } casos[] = {
        {{-0.1, QString(), QString(), 0, 0, 0}, Recusa::TaraNegativa},
        {{0, QString(), QStringLiteral("1001"), 1, 10, 0}, Recusa::SemEtiqueta},
        {{0, QStringLiteral("00010501"), QString(), 1, 10, 0}, Recusa::SemProduto},
        {{0, QStringLiteral("00010501"), QStringLiteral("1001"), 0, 10, 0}, Recusa::PesoZerado},
        // A 10 kg box with 8 kg back already: 2.5 kg more is too much, 2 kg is exactly the rest.
        {{0, QStringLiteral("00010501"), QStringLiteral("1001"), 2.5, 10, 8}, Recusa::PesoAcimaDaEtiqueta},
        {{0, QStringLiteral("00010501"), QStringLiteral("1001"), 2, 10, 8}, Recusa::Nenhuma},
        {{0, QStringLiteral("00010501"), QStringLiteral("1001"), 2.3, 10.3, 8}, Recusa::Nenhuma},
    };
    for (const auto &c : casos)
        EXPECT_EQ(retorno::conferir(c.c), c.recusa) << c.c.liquido << " after " << c.c.jaRetornado;
}

TEST(RetornoRegras, TheScaleMustBeEmptiedBetweenTwoBoxes)
{
    using retorno::AcaoPeso;
    bool nova = true;
    EXPECT_EQ(retorno::lerPeso(4.1, false, 0, false, nova), AcaoPeso::Aguardar);
    EXPECT_EQ(retorno::lerPeso(4.1, true, 0, false, nova), AcaoPeso::Liberar);
    nova = false; // confirmed
    // A second box put on top without emptying the scale is never offered.
    EXPECT_EQ(retorno::lerPeso(9.3, true, 0, false, nova), AcaoPeso::Aguardar);
    EXPECT_EQ(retorno::lerPeso(9.3, true, 0, true, nova), AcaoPeso::Aguardar);
    EXPECT_EQ(retorno::lerPeso(0, true, 0, false, nova), AcaoPeso::Mostrar);
    EXPECT_TRUE(nova);
    // With automatic weighing the first steady weight above the minimum is confirmed.
    EXPECT_EQ(retorno::lerPeso(0.4, true, 0.5, true, nova), AcaoPeso::Aguardar);
    EXPECT_EQ(retorno::lerPeso(3.2, false, 0.5, true, nova), AcaoPeso::Aguardar);
    EXPECT_EQ(retorno::lerPeso(3.2, true, 0.5, true, nova), AcaoPeso::Confirmar);
}

// The screens on the demo terminal: a keyboard reader, and its scale on COM1 read with the
// generic layout (stability at 2, weight at 3..8, grams).
class EstacaoRetorno : public TF_PesagemDesossaDetalhe
{
public:
    using TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe;

protected:
    TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int, const QString &, double) override
    {
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.TipoLeitor = QStringLiteral("L");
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
        return p;
    }
};

QByteArray quadro(double kg, bool estavel)
{
    return "\x02" + QByteArray(estavel ? "S" : "M") + QByteArray::number(qRound(kg * 1000)).rightJustified(6, '0') +
           "\r";
}

const QStringList kTabelasRetorno{QStringLiteral("vordo_pcp.lote_entrada"),
                                  QStringLiteral("vordo_pec.entrada_desossa_retorno"),
                                  QStringLiteral("vordo_pcp.segunda_via")};

QVariant valor(const QString &sql)
{
    Query q(TestDb::instance().db(), sql);
    return q.first() ? q.value(0) : QVariant();
}

class Retorno : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        qputenv("ClientName", "DESOSSA01");
        sessaoComoNoHost();
        pesagemmanual::prepararPlanta();
        static bool retornoCriado = false;
        if (!retornoCriado) {
            retornoCriado = true;
            criarRetornoAnterior();
        }
        ASSERT_TRUE(ptyBalanca.ok());
        mapearPortas(ptyBalanca.caminho(), QString());
        QSettings ini(QStringLiteral("PORTIMPRESSORA.INI"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("F_PesagemDesossaDetalhe/PORTIMPRESSORA"), impressora.porta());
        ini.sync();
    }

    // Box 00096520 (21 kg) was weighed into order 1, and 4.250 kg of it came back as box 00096521.
    static void criarRetornoAnterior()
    {
        TestDb &db = TestDb::instance();
        db.admin(QStringLiteral("INSERT INTO vordo_pcp.lote_entrada (id_lote_entrada, sequencial_produto, "
                                "numero_caixa, data_producao, peso,"
                                " quantidade, codigo_almoxarifado, data_validade, cancelado) VALUES"
                                " (96520, 1, '00096520', current_date - 1, 21, 1, 10, current_date + 7, 1),"
                                " (96521, 1, '00096521', current_date - 1, 4.25, 1, 10, current_date + 7, 0)"));
        db.admin(
            QStringLiteral("INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, "
                           "peso, data_movimento,"
                           " forma_entrada, id_lote_entrada) VALUES (1, 1, 9001, 21, localtimestamp(0), 'L', 96520)"));
        db.admin(QStringLiteral(
            "INSERT INTO vordo_pec.entrada_desossa_retorno (id_ordem_producao, id_lote_entrada_lido, peso_retorno,"
            " qtde_pecas_retorno, id_lote_entrada_retorno) VALUES (1, 96520, 4.25, 1, 96521)"));
    }

    void TearDown() override
    {
        estacao.reset();
        lista.reset();
        QFile::remove(QStringLiteral("PORTIMPRESSORA.INI"));
        Database &db = TestDb::instance().db();
        if (db.isAdopted()) {
            db.detach();
            db.setParams(m_parametrosDoTeste);
            db.open();
        }
        QSqlDatabase::database(QStringLiteral("host_retorno"), false).close();
    }

    // The module's session as the host hands it over: the host's open connection, made with the
    // operator's password, and the session's parameter list, which holds no password. The
    // cluster takes no connection without one: every connection the screens open for
    // themselves (the label job, the supervisor's check) must bring the session's own.
    void sessaoComoNoHost()
    {
        TestDb &t = TestDb::instance();
        m_parametrosDoTeste = t.db().params();
        QSqlDatabase host =
            t.connect(QStringLiteral("host_retorno"), QStringLiteral("operador"), TestDb::operatorPassword());
        t.db().setParams({QStringLiteral("SERVER NAME=") + t.serverName(), QStringLiteral("USER NAME=operador")});
        t.db().adopt(host);
    }

    bool abrir()
    {
        return pesagemmanual::abrir(lista, estacao,
                                    [](TF_PesagemDesossa *l) { return std::make_unique<EstacaoRetorno>(l); });
    }

    void pesarNaEstacao(double lote, const QString &caixa) { pesagemmanual::pesar(*estacao, lote, caixa); }

    // Opens the return screen from the station and runs `cenario` on it; the screen closes after.
    void naTelaDeRetorno(const std::function<void(TF_PesagemDesossaRetorno &)> &cenario)
    {
        modais.then([cenario](QWidget *w) {
            auto *tela = qobject_cast<TF_PesagemDesossaRetorno *>(w);
            ASSERT_NE(tela, nullptr);
            QTimer::singleShot(0, tela, [tela, cenario] {
                cenario(*tela);
                tela->close();
            });
        });
        estacao->btnRetornarMateriaPrima->click();
    }

    // F1, the box label typed, and a steady weight of `bruto` on the scale.
    void pesarRetorno(TF_PesagemDesossaRetorno &tela, const QString &caixa, double tara, double bruto)
    {
        QTest::keyClick(&tela, Qt::Key_F1);
        tela.edtTara->setValue(tara);
        tela.edtManualID->setFocus();
        QTest::keyClicks(tela.edtManualID, caixa);
        QTest::keyClick(tela.edtManualID, Qt::Key_Return);
        ASSERT_TRUE(tela.Pesando) << listar(modais.shown);
        ptyBalanca.escrever(quadro(bruto, true));
        ASSERT_TRUE(esperar([&] { return tela.btnConfirma->isEnabled(); }, 15000));
    }

    std::unique_ptr<TF_PesagemDesossa> lista;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
    ParPty ptyBalanca;
    ImpressoraRede impressora;
    ModalAnswerer modais;
    QStringList m_parametrosDoTeste;
};

// A box weighed in at the station comes back in part: the new lot has a new box number, its
// label leaves on the station's printer, and the reversal takes back exactly what was written.
TEST_F(Retorno, AReturnAndItsReversalAreExactInverses)
{
    ASSERT_TRUE(abrir());
    pesarNaEstacao(501, QStringLiteral("00010501"));
    ASSERT_EQ(
        valor(QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada = 501")).toInt(), 1)
        << listar(modais.shown);
    const Fotografia antes = fotografar(kTabelasRetorno);

    QString caixaNova, linhaGrade, mensagem;
    bool telaEstornoOk = false;
    naTelaDeRetorno([&](TF_PesagemDesossaRetorno &tela) {
        pesarRetorno(tela, QStringLiteral("00010501"), 0.5, 4.6);
        EXPECT_EQ(tela.txtPesoLiquido->text(), QStringLiteral("4.100"));
        QTest::keyClick(&tela, Qt::Key_F5);
        mensagem = tela.lblMensagem->text();
        caixaNova = tela.modeloRetorno->item(0, 0)->text();
        linhaGrade = QStringList{tela.modeloRetorno->item(0, 1)->text(), tela.modeloRetorno->item(0, 4)->text(),
                                 tela.modeloRetorno->item(0, 5)->text()}
                         .join(u'|');

        // Ctrl+F2: the latest return is the one just made.
        modais.then([&](QWidget *w) {
            auto *dialogo = qobject_cast<TF_PesagemDesossaRetornoEstorno *>(w);
            ASSERT_NE(dialogo, nullptr);
            QTimer::singleShot(0, dialogo, [&, dialogo] {
                telaEstornoOk = dialogo->edtEtiqueta->text() == caixaNova && dialogo->SpeedButton2->isEnabled();
                QTest::keyClick(dialogo, Qt::Key_F5);
            });
        });
        modais.click(QStringLiteral("SpeedButton1")); // "Estorno realizado com sucesso!"
        QTest::keyClick(&tela, Qt::Key_F2, Qt::ControlModifier);
        EXPECT_EQ(tela.modeloRetorno->rowCount() > 0 ? tela.modeloRetorno->item(0, 0)->text() : QString(),
                  QStringLiteral("00096521")); // the earlier return is the newest again
    });
    EXPECT_EQ(mensagem, QStringLiteral("Etiqueta : 00010501. Peso Liquido: 4.10, Gravada com Sucesso"))
        << listar(modais.shown);
    EXPECT_EQ(linhaGrade, QStringLiteral("DIANTEIRO BOVINO|4.100|1"));
    EXPECT_NE(caixaNova, QStringLiteral("00010501"));
    EXPECT_EQ(caixaNova.size(), 8);
    // The station's own labels of the weighing may still be arriving: the return's label is the
    // job that carries the new box number.
    QByteArray etiqueta;
    esperar(
        [&] {
            for (const auto &t : impressora.trabalhos)
                if (t.fechado && t.dados.contains(caixaNova.toLatin1()))
                    etiqueta = t.dados;
            return !etiqueta.isEmpty();
        },
        15000);
    EXPECT_TRUE(etiqueta.contains("^BCN,120,Y,N,N^FD" + caixaNova.toLatin1() + "^FS")) << impressora.trabalhos.size();
    EXPECT_TRUE(etiqueta.contains("4,100 kg")) << etiqueta.toStdString();
    EXPECT_TRUE(telaEstornoOk);
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("Estorno realizado com sucesso!"))) << listar(modais.shown);
    EXPECT_EQ(diferencas(antes, fotografar(kTabelasRetorno)), QStringList{})
        << listar(diferencas(antes, fotografar(kTabelasRetorno)));
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
}

// A return whose new lot has left stock, or was cancelled, is not reversed: the refusal is told
// and nothing is deleted.
TEST_F(Retorno, AReversalIsRefusedOnceTheNewLotLeftStock)
{
    ASSERT_TRUE(abrir());
    const struct
    {
        const char *coluna;
        QString texto;
    } casos[] = {
        {"expedido", QStringLiteral("Operação não permitida! Esta Etiqueta já foi baixada no estoque!")},
        {"cancelado",
         QStringLiteral("Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        TestDb::instance().admin(
            QStringLiteral("UPDATE vordo_pcp.lote_entrada SET %1 = 1 WHERE id_lote_entrada = 96521")
                .arg(QLatin1String(c.coluna)));
        const Fotografia antes = fotografar(kTabelasRetorno);
        modais.shown.clear();
        naTelaDeRetorno([&](TF_PesagemDesossaRetorno &tela) {
            modais.then([](QWidget *w) {
                auto *dialogo = qobject_cast<TF_PesagemDesossaRetornoEstorno *>(w);
                ASSERT_NE(dialogo, nullptr);
                QTimer::singleShot(0, dialogo, [dialogo] { QTest::keyClick(dialogo, Qt::Key_F5); });
            });
            modais.click(QStringLiteral("SpeedButton1"));
            QTest::keyClick(&tela, Qt::Key_F2, Qt::ControlModifier);
        });
        EXPECT_TRUE(modais.shown.contains(c.texto)) << listar(modais.shown);
        EXPECT_FALSE(modais.shown.contains(QStringLiteral("Estorno realizado com sucesso!")));
        EXPECT_EQ(diferencas(antes, fotografar(kTabelasRetorno)), QStringList{});
        TestDb::instance().admin(
            QStringLiteral("UPDATE vordo_pcp.lote_entrada SET %1 = 0 WHERE id_lote_entrada = 96521")
                .arg(QLatin1String(c.coluna)));
    }
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
}

// The supervisor's login for the password dialog.
ModalAnswerer::Answer logarSupervisor()
{
    return [](QWidget *w) {
        auto *senha = qobject_cast<TF_VerificaSenha *>(w);
        ASSERT_NE(senha, nullptr);
        QTimer::singleShot(0, senha, [senha] {
            senha->Usuario->setText(QStringLiteral("supervisor"));
            QTest::keyClicks(senha->Senha, TestDb::supervisorPassword());
            QTest::keyClick(senha->Senha, Qt::Key_Return);
        });
    };
}

// F10 on the earlier return: without a reason nothing is printed or logged; with one the copy of
// box 00096521 is printed once and logged once with its reason.
TEST_F(Retorno, ASecondCopyNeedsAReasonAndIsLoggedOncePerCopy)
{
    ASSERT_TRUE(abrir());
    TestDb::instance().admin(
        QStringLiteral("UPDATE vordo_rh.funcionario SET permite_impressao_2_via = 1 WHERE username = 'SUPERVISOR'"));
    const auto copias = [] {
        return valor(QStringLiteral("SELECT count(*) FROM vordo_pcp.segunda_via WHERE id_lote_entrada = 96521"
                                    " AND id_motivo_segunda_via = 3"))
            .toInt();
    };
    const int logadasAntes = copias();
    const auto segundaVia = [&](const QString &motivo) {
        naTelaDeRetorno([&](TF_PesagemDesossaRetorno &tela) {
            modais.then(logarSupervisor()).then([motivo](QWidget *w) {
                auto *dialogo = qobject_cast<TF_Impressao2Via *>(w);
                ASSERT_NE(dialogo, nullptr);
                QTimer::singleShot(0, dialogo, [dialogo, motivo] {
                    dialogo->edtMotivo->setText(motivo);
                    dialogo->SpeedButton2->click();
                    if (dialogo->isVisible())
                        dialogo->SpeedButton1->click();
                });
            });
            if (motivo.isEmpty())
                modais.click(QStringLiteral("OK")); // "É obrigatório informar o motivo…"
            QTest::keyClick(&tela, Qt::Key_F10);
        });
    };

    segundaVia(QString());
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("É obrigatório informar o motivo da 2ª Via da Etiqueta!")))
        << listar(modais.shown);
    EXPECT_EQ(copias(), logadasAntes);

    const auto comCaixa = [&] {
        int n = 0;
        for (const auto &t : impressora.trabalhos)
            n += t.fechado && t.dados.contains("^FD00096521^FS");
        return n;
    };
    EXPECT_EQ(comCaixa(), 0);
    segundaVia(QStringLiteral("3"));
    EXPECT_TRUE(esperar([&] { return comCaixa() == 1; }, 30000)) << impressora.trabalhos.size();
    EXPECT_TRUE(esperar([&] { return copias() == logadasAntes + 1; }, 30000));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT segunda_via FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 96521")).toInt(),
        1);
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
}

// A return whose new box had its label printed again is still reversed as any other: the return
// and its new lot go, and the second copy stays on record.
TEST_F(Retorno, AReturnWhoseLabelWasPrintedAgainIsReversedAndItsCopyStaysLogged)
{
    ASSERT_TRUE(abrir());
    TestDb::instance().admin(
        QStringLiteral("UPDATE vordo_rh.funcionario SET permite_impressao_2_via = 1 WHERE username = 'SUPERVISOR'"));
    pesarNaEstacao(503, QStringLiteral("00010503"));
    const QStringList tabelas{QStringLiteral("vordo_pcp.lote_entrada"),
                              QStringLiteral("vordo_pec.entrada_desossa_retorno")};
    const Fotografia antes = fotografar(tabelas);
    const auto copias = [](const QVariant &lote) {
        Query q(TestDb::instance().db(),
                QStringLiteral("SELECT count(*) FROM vordo_pcp.segunda_via WHERE id_lote_entrada = :lote"));
        q.bind(QStringLiteral("lote"), lote);
        return q.first() ? q.value(0).toInt() : -1;
    };

    QVariant loteNovo;
    naTelaDeRetorno([&](TF_PesagemDesossaRetorno &tela) {
        pesarRetorno(tela, QStringLiteral("00010503"), 0, 6.2);
        QTest::keyClick(&tela, Qt::Key_F5);
        loteNovo = valor(QStringLiteral("SELECT max(id_lote_entrada_retorno) FROM vordo_pec.entrada_desossa_retorno"
                                        " WHERE id_lote_entrada_lido = 503"));
        ASSERT_FALSE(loteNovo.isNull()) << listar(modais.shown);

        // F10 on the new return, the newest row: the supervisor's login and a reason.
        tela.gradeRetorno->setCurrentIndex(tela.modeloRetorno->index(0, 0));
        modais.then(logarSupervisor()).then([](QWidget *w) {
            auto *dialogo = qobject_cast<TF_Impressao2Via *>(w);
            ASSERT_NE(dialogo, nullptr);
            QTimer::singleShot(0, dialogo, [dialogo] {
                dialogo->edtMotivo->setText(QStringLiteral("3"));
                dialogo->SpeedButton2->click();
            });
        });
        QTest::keyClick(&tela, Qt::Key_F10);
        ASSERT_TRUE(esperar([&] { return copias(loteNovo) == 1; }, 30000)) << listar(modais.shown);

        // Ctrl+F2 and F5 on the latest return.
        modais.then([](QWidget *w) {
            auto *dialogo = qobject_cast<TF_PesagemDesossaRetornoEstorno *>(w);
            ASSERT_NE(dialogo, nullptr);
            QTimer::singleShot(0, dialogo, [dialogo] {
                QTest::keyClick(dialogo, Qt::Key_F5);
                if (dialogo->isVisible()) // a reversal that failed leaves the dialog open
                    dialogo->SpeedButton1->click();
            });
        });
        modais.click(QStringLiteral("SpeedButton1")); // "Estorno realizado com sucesso!"
        QTest::keyClick(&tela, Qt::Key_F2, Qt::ControlModifier);
    });
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("Estorno realizado com sucesso!"))) << listar(modais.shown);
    EXPECT_EQ(diferencas(antes, fotografar(tabelas)), QStringList{}) << listar(diferencas(antes, fotografar(tabelas)));
    EXPECT_EQ(copias(loteNovo), 1);
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
}

// A label that cannot be printed cancels the return: nothing of it stays, and the operator is
// told which box label did not print.
TEST_F(Retorno, AReturnWhoseLabelCannotBePrintedIsNotWritten)
{
    QTcpServer fechado; // a port that refuses: the printer is off
    fechado.listen(QHostAddress::LocalHost, 0);
    const QString porta = QStringLiteral("tcp://127.0.0.1:%1").arg(fechado.serverPort());
    fechado.close();
    ASSERT_TRUE(abrir());
    pesarNaEstacao(502, QStringLiteral("00010502"));
    QSettings ini(QStringLiteral("PORTIMPRESSORA.INI"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("F_PesagemDesossaDetalhe/PORTIMPRESSORA"), porta);
    ini.sync();
    estacao->F_PesagemQuarteioImpressora->carregarPortaTela(QStringLiteral("F_PesagemDesossaDetalhe"));
    ASSERT_EQ(estacao->portaImpressora(), porta);
    const Fotografia antes = fotografar(kTabelasRetorno);
    const QVariant sequencia = valor(QStringLiteral("SELECT last_value FROM vordo_pcp.sq_numero_caixa"));

    int linhas = -1;
    naTelaDeRetorno([&](TF_PesagemDesossaRetorno &tela) {
        pesarRetorno(tela, QStringLiteral("00010502"), 0, 3.2);
        modais.click(QStringLiteral("btnOk")).click(QStringLiteral("btnOk"));
        QTest::keyClick(&tela, Qt::Key_F5);
        linhas = tela.modeloRetorno->rowCount();
    });
    const QString caixa =
        QStringLiteral("%1").arg(valor(QStringLiteral("SELECT last_value FROM vordo_pcp.sq_numero_caixa")).toLongLong(),
                                 8, 10, QLatin1Char('0'));
    EXPECT_NE(valor(QStringLiteral("SELECT last_value FROM vordo_pcp.sq_numero_caixa")), sequencia);
    EXPECT_TRUE(modais.shown.contains(
        QStringLiteral("Etiqueta da caixa %1 não impressa: o retorno não foi gravado.").arg(caixa)))
        << listar(modais.shown);
    EXPECT_EQ(diferencas(antes, fotografar(kTabelasRetorno)), QStringList{})
        << listar(diferencas(antes, fotografar(kTabelasRetorno)));
    EXPECT_EQ(linhas, 1); // the earlier return only
    EXPECT_EQ(modais.unexpected, 0) << listar(modais.shown);
}

} // namespace
