#include "../devices/ajudantes.h"
#include "devices/conexaobalanca.h"
#include "devices/parametrizacaoperiferico.h"
#include "modal.h"
#include "station/aquisicaopeso.h"
#include "station/estacao.h"
#include "station/parametrosbalanca.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace estacao;

namespace {

constexpr double kOrdemIndustrializada = 7; // its line starts in the scale mode

// A TOLEDO frame of the demo terminal: STX, three status characters (the second is the
// stability, 'S' steady), six weight digits in grams, six tare digits, CR.
QByteArray toledo(double kg, bool estavel)
{
    return "\x02"
           "1" +
           QByteArray(estavel ? "S" : "M") + "0" + QByteArray::number(qRound(kg * 1000)).rightJustified(6, '0') +
           "000000\r";
}

// The network scale's generic layout on the demo terminal: stability at 2, weight at 3..8.
QByteArray generico(double kg, bool estavel)
{
    return "\x02" + QByteArray(estavel ? "S" : "M") + QByteArray::number(qRound(kg * 1000)).rightJustified(6, '0') +
           "\r";
}

// A TOLEDO frame whose six weight characters are given as they are (a sign, an overload code).
QByteArray toledoCampo(const char *campo, bool estavel)
{
    return "\x02"
           "1" +
           QByteArray(estavel ? "S" : "M") + "0" + QByteArray(campo) + "000000\r";
}

// A generic frame whose six weight characters are given as they are.
QByteArray genericoCampo(const char *campo, bool estavel)
{
    return "\x02" + QByteArray(estavel ? "S" : "M") + QByteArray(campo) + "\r";
}

TEST(AquisicaoPeso, FixedReadingOffersTheSecondEqualSteadyWeight)
{
    ParametrosLeituraFixa fixos;
    fixos.inicioString = 2;
    fixos.fimString = 13;
    fixos.balanca = QStringLiteral("TOLEDO");
    fixos.caracterEstab = QStringLiteral("S");
    fixos.numeroDecimais = 3;
    AquisicaoPeso aquisicao;
    aquisicao.configurar(nullptr, fixos, false);
    ContextoPesagem contexto;
    contexto.pesando = true;
    contexto.taraInformada = 0.34;
    contexto.taraTotal = 0.34;

    struct Caso
    {
        const char *nome;
        QList<QByteArray> quadros;
        QList<bool> ofertas;
        double oferecido = 0; // kg to record when offered
    };
    const Caso casos[] = {
        {"twice after moving",
         {toledo(5, false), toledo(12.34, true), toledo(12.34, true)},
         {false, false, true},
         12.0},
        {"a changed weight waits for its pair",
         {toledo(12.34, true), toledo(12.345, true), toledo(12.345, true)},
         {false, false, true},
         12.005},
        {"below one kilo never", {toledo(0.8, true), toledo(0.8, true), toledo(0.8, true)}, {false, false, false}},
        {"moving in between breaks the pair",
         {toledo(12.34, true), toledo(12.34, false), toledo(12.34, true)},
         {false, false, false}},
        {"no start character is ignored", {toledo(12.34, true), toledo(12.34, true).mid(1)}, {false, false}},
    };
    for (const Caso &c : casos) {
        EstadoPesagem estado;
        estado.novaPesagem = true;
        for (qsizetype i = 0; i < c.quadros.size(); ++i) {
            const ResultadoPesagem r = aquisicao.ler(QString::fromLatin1(c.quadros[i]), contexto, estado);
            EXPECT_EQ(r.oferecer, c.ofertas[i]) << c.nome << " frame " << i;
            if (r.oferecer) {
                EXPECT_NEAR(estado.pesoGravar, c.oferecido, 1e-9) << c.nome;
            }
        }
    }
}

TEST(AquisicaoPeso, GenericReadingRearmsOnlyWhenTheScaleIsEmptied)
{
    TParametrizacaoPeriferico p;
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 6;
    p.NumeroDecimais = 3;
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("S");
    p.UtilizaEstabilizacaoBalanca = 1;
    TBalanca balanca;
    balanca.configurar(p);
    AquisicaoPeso aquisicao;
    aquisicao.configurar(&balanca, {}, true);
    ContextoPesagem contexto;
    contexto.pesando = true;
    contexto.taraInformada = contexto.taraTotal = 1;
    auto ler = [&](const QByteArray &q, EstadoPesagem &e) {
        return aquisicao.ler(QString::fromLatin1(q), contexto, e);
    };

    // After a label read the same box (equal to 2 decimals) is not a new weighing.
    contexto.ultimoPesoGravado = 11.0;
    EstadoPesagem e;
    e.novaPesagem = true;
    e.validarNovaPesagem = true;
    EXPECT_FALSE(ler(generico(12.003, true), e).oferecer);
    EXPECT_FALSE(e.novaPesagem);
    EXPECT_FALSE(ler(generico(12.003, true), e).oferecer);
    // Loading moves: not empty yet. Emptied (net <= 1): re-armed, and the next box is offered.
    ler(generico(6, false), e);
    EXPECT_FALSE(e.novaPesagem);
    const ResultadoPesagem vazia = ler(generico(1.5, false), e);
    EXPECT_TRUE(e.novaPesagem);
    EXPECT_EQ(vazia.cor, CorPeso::Amarelo);
    EXPECT_TRUE(vazia.confirmaManual);
    const ResultadoPesagem nova = ler(generico(12.003, true), e);
    EXPECT_TRUE(nova.oferecer);
    EXPECT_DOUBLE_EQ(e.pesoGravar, 11.003);

    // A steady net of zero or less is shown and never offered.
    const ResultadoPesagem so = ler(generico(0.5, true), e);
    EXPECT_TRUE(so.mostrar);
    EXPECT_FALSE(so.oferecer);
    EXPECT_EQ(so.cor, CorPeso::Vermelho);

    // Stock-control version 2 in reader-and-scale mode without the message panel.
    contexto.ofertaPermitida = false;
    EXPECT_FALSE(ler(generico(20, true), e).oferecer);

    // A network message outside a weighing shows nothing and only re-arms.
    contexto.pesando = false;
    contexto.pesoMinimo = 0.5;
    e.novaPesagem = false;
    EXPECT_FALSE(ler(generico(0.3, false), e).mostrar);
    EXPECT_TRUE(e.novaPesagem);
}

class EstacaoBalanca : public ::testing::Test
{
protected:
    // Weighings written for the order the station weighs.
    int pesagensDaOrdem() const
    {
        Query q(QStringLiteral("SELECT count(*) AS n FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = :ordem"));
        q.bind(QStringLiteral("ordem"), estacao->Q_OrdemProducao.num(QStringLiteral("ID_ORDEM_PRODUCAO")));
        return q.first() ? q.integer(QStringLiteral("n")) : -1;
    }

    void SetUp() override
    {
        REQUIRE_TEST_DB();
        ASSERT_TRUE(ptyBalanca.ok() && ptyLeitor.ok());
        ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
        qputenv("ClientName", "DESOSSA01");
        for (const QString &sql :
             {QStringLiteral("UPDATE vordo_pcp.linha_producao SET forma_entrada_padrao = 'B'"),
              QStringLiteral("UPDATE vordo_rh.funcionario SET permite_pesagem_desossa_manual = 1,"
                             " pesagem_desossa_manual = 1, permitir_pesagem_desossa_aut = 1,"
                             " pesagem_desossa_leitor = 1 WHERE username = 'OPERADOR'"),
              // Without yield control no lot is asked, so each steady box is really confirmed.
              QStringLiteral("UPDATE vordo.config_vordo SET versao_controle_estoque = 1, utiliza_rendimento = 0"),
              QStringLiteral("UPDATE vordo_pcp.parametros SET utiliza_controle_producao = 1"),
              QStringLiteral("UPDATE vordo_pcp.ordem_producao SET situacao = 'P' WHERE id_ordem_producao = 7"),
              // Boxes weighed by the scale carry no carcass label: their order serves the domestic
              // market, which weighs them without one (the EU refuses meat it cannot trace).
              QStringLiteral("UPDATE vordo_pcp.item_tabela_pcp SET id_ordem_venda = NULL WHERE id_tabela_pcp = 6"),
              QStringLiteral("UPDATE vordo_pcp.parametro_balanca_item SET protocolo_captura_peso = 0,"
                             " comando_leitura_balanca = NULL, porta = 'COM1' WHERE id_parametro_balanca_item = 1"),
              QStringLiteral("UPDATE vordo_pcp.parametro_balanca_item SET ip_porta = %1"
                             " WHERE id_parametro_balanca_item = 2")
                  .arg(servidor.serverPort())})
            TestDb::instance().admin(sql);
        // The terminal's COM1 and COM2 are this test's pseudo-terminals.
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

    bool abrir()
    {
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        if (!QTest::qWaitForWindowExposed(lista.get()))
            return false;
        for (int r = 0; r < lista->Q_Linha.recordCount(); ++r)
            if (lista->Q_Linha.fieldAt(r, QStringLiteral("TIPO_PROCESSO")).toString() == QLatin1String("I")) {
                lista->DBLookupComboBox2->setCurrentIndex(r);
                emit lista->DBLookupComboBox2->activated(r);
            }
        if (!lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), kOrdemIndustrializada))
            return false;
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>(lista.get());
        simulacaoGravacao = QObject::connect(estacao->B_Confirma, &QPushButton::clicked, estacao.get(), [this] {
            ++confirmacoes;
            // What the confirmation does once it has recorded the box.
            estacao->sessao().definirNovaPesagem(false);
        });
        estacao->show();
        if (!QTest::qWaitForWindowExposed(estacao.get()))
            return false;
        contarMensagens();
        EXPECT_EQ(estacao->formaEntrada(), Balanca);
        return estacao->formaEntrada() == Balanca;
    }

    // Counts the scale messages the station has handled: this handler runs after the station's.
    void contarMensagens()
    {
        if (estacao->ComPortBalanca)
            QObject::connect(estacao->ComPortBalanca, &ConexaoBalanca::mensagemRecebida, estacao.get(),
                             [this] { ++mensagens; });
    }

    // Sends one frame and waits until the station is done with it.
    bool enviarQuadro(const QByteArray &quadro)
    {
        const int antes = mensagens;
        ptyBalanca.escrever(quadro);
        return esperar([&] { return mensagens > antes && !estacao->confirmando(); }, 15000);
    }

    qint64 ultimaPesagem() const
    {
        Query q(QStringLiteral("SELECT COALESCE(max(id_pesagem_desossa), 0) AS id FROM vordo_pec.pesagem_desossa"));
        return q.first() ? qint64(q.num(QStringLiteral("id"))) : -1;
    }

    // The weights written for the order after weighing `desde`, in order.
    QList<double> pesosGravadosDesde(qint64 desde) const
    {
        Query q(QStringLiteral("SELECT peso FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = :ordem"
                               " AND id_pesagem_desossa > :desde ORDER BY id_pesagem_desossa"));
        q.bind(QStringLiteral("ordem"), estacao->Q_OrdemProducao.num(QStringLiteral("ID_ORDEM_PRODUCAO")));
        q.bind(QStringLiteral("desde"), desde);
        QList<double> pesos;
        for (bool ok = q.first(); ok; ok = q.next())
            pesos << q.num(QStringLiteral("peso"));
        return pesos;
    }

    // Opens the weighing (F1): at once, nothing to wait for.
    void abrirPesagem() { QTest::keyClick(estacao.get(), Qt::Key_F1); }

    // Sends frames to the serial scale's port, all at once or in reads of `pedaco` bytes each, and
    // waits until the station has handled every one of them.
    bool enviar(const QByteArray &dados, int pedaco = 0)
    {
        const int antes = mensagens;
        if (pedaco <= 0) {
            ptyBalanca.escrever(dados);
        } else {
            for (qsizetype i = 0; i < dados.size(); i += pedaco) {
                const QByteArray parte = dados.mid(i, pedaco);
                if (!entregarEmLeituraPropria(*estacao->ComPortBalanca->dispositivo(),
                                              [&] { ptyBalanca.escrever(parte); }))
                    return false;
            }
        }
        const int quadros = int(dados.count('\r'));
        return esperar([&] { return mensagens >= antes + quadros && !estacao->confirmando(); }, 15000);
    }

    ParPty ptyBalanca;
    ParPty ptyLeitor;
    QTcpServer servidor;
    std::unique_ptr<TF_PesagemDesossa> lista;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
    int confirmacoes = 0;
    QMetaObject::Connection simulacaoGravacao;
    int mensagens = 0;
};

TEST_F(EstacaoBalanca, TheTerminalsRecordTakesTheItemOverTheStation)
{
    const TParametrizacaoPeriferico padrao = carregarParametrizacaoPeriferico(1, QStringLiteral("DESOSSA01"), 0);
    EXPECT_TRUE(padrao.Parametrizado);
    EXPECT_EQ(padrao.id_parametro_balanca_item.toInt(), 1);
    EXPECT_EQ(padrao.balancaComunicacao, QStringLiteral("S"));
    EXPECT_EQ(padrao.PortaComunicacao, QStringLiteral("COM1"));
    EXPECT_EQ(padrao.TipoRotinaBalanca, QStringLiteral("F"));
    EXPECT_EQ(padrao.Paridade, ppPar);
    EXPECT_EQ(padrao.BitsParada, 2);
    EXPECT_EQ(padrao.NumeroDecimais, 3);
    EXPECT_EQ(padrao.TipoLeitor, QStringLiteral("S"));
    EXPECT_EQ(padrao.PortaComunicacaoLeitor, QStringLiteral("COM2"));

    const TParametrizacaoPeriferico rede = carregarParametrizacaoPeriferico(1, QStringLiteral("DESOSSA01"), 2);
    EXPECT_EQ(rede.balancaComunicacao, QStringLiteral("I"));
    EXPECT_EQ(rede.balancaIP, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(rede.balancaIpPorta, qint16(servidor.serverPort()));
    EXPECT_EQ(rede.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_EQ(rede.PortaComunicacao, QStringLiteral("COM1")) << "the station's value under an empty item value";
    EXPECT_EQ(rede.CaracterInicio, 2);

    // Another item flagged default; an item-less station still gives its own values.
    TestDb::instance().admin(QStringLiteral("UPDATE vordo_pcp.parametro_balanca_item SET padrao = 0"));
    EXPECT_FALSE(carregarParametrizacaoPeriferico(1, QStringLiteral("DESOSSA01"), 0).Parametrizado);
    TestDb::instance().admin(QStringLiteral("UPDATE vordo_pcp.parametro_balanca_item SET padrao = NULL"
                                            " WHERE id_parametro_balanca_item = 2"));
    EXPECT_EQ(carregarParametrizacaoPeriferico(1, QStringLiteral("DESOSSA01"), 0).balancaComunicacao,
              QStringLiteral("I"));
    EXPECT_FALSE(carregarParametrizacaoPeriferico(1, QStringLiteral("NINGUEM"), 0).Parametrizado);
    TestDb::instance().admin(QStringLiteral("UPDATE vordo_pcp.parametro_balanca_item SET padrao ="
                                            " CASE id_parametro_balanca_item WHEN 1 THEN 1 ELSE 0 END"));

    // Detection stores the port it found; a blank name stores nothing.
    TParametrizacaoPeriferico item = padrao;
    gravarPortaSerialBalanca(item, QStringLiteral("com4"));
    gravarPortaSerialBalanca(item, QStringLiteral("  "));
    EXPECT_EQ(carregarParametrizacaoPeriferico(1, QStringLiteral("DESOSSA01"), 1).PortaComunicacao,
              QStringLiteral("COM4"));

    // One connection per address, numbered as the scale list numbers its rows.
    const QList<EnderecoBalanca> enderecos = enderecosBalancas(1, QStringLiteral("DESOSSA01"));
    ASSERT_EQ(enderecos.size(), 2);
    EXPECT_EQ(enderecos[0].indice, 0);
    EXPECT_EQ(enderecos[0].idParametroBalancaItem, 1);
    EXPECT_EQ(enderecos[1].idParametroBalancaItem, 2);
}

TEST_F(EstacaoBalanca, ASteadyNewWeightFillsTheWeightField)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
    ASSERT_EQ(estacao->FListaDeBalanca.size(), 2);
    ASSERT_NE(estacao->ComPortBalanca, nullptr);
    EXPECT_TRUE(estacao->ComPortBalanca->conectada());
    estacao->CheckBox1->setChecked(false);

    // Outside a weighing the serial scale is not heard.
    ASSERT_TRUE(enviar(toledo(12.34, true) + toledo(12.34, true)));
    EXPECT_TRUE(estacao->Edit2->text().isEmpty() || estacao->Edit2->text().startsWith(u'-'));
    abrirPesagem();
    ASSERT_TRUE(estacao->sessao().pesando());
    // The weight to record is the gross less the tare shown; the display's net less every tare.
    const double tara = -estacao->Label19->text().toDouble();
    ASSERT_GE(tara, 0);
    ASSERT_DOUBLE_EQ(estacao->taraTotal(), tara);

    ASSERT_TRUE(enviar(toledo(9, false)));
    EXPECT_EQ(estacao->Label8->text(), QStringLiteral("9.000"));
    EXPECT_EQ(estacao->Label22->text(), formatarPeso(9 - tara));
    EXPECT_TRUE(estacao->Label22->styleSheet().contains(QStringLiteral("yellow")));
    EXPECT_FALSE(estacao->B_Confirma->isEnabled());

    ASSERT_TRUE(enviar(toledo(12.34, true)));
    EXPECT_FALSE(estacao->B_Confirma->isEnabled()) << "one steady message is not enough";
    ASSERT_TRUE(enviar(toledo(12.34, true)));
    EXPECT_EQ(estacao->Edit2->text(), formatarPeso(12.34 - tara));
    EXPECT_DOUBLE_EQ(estacao->sessao().pesoGravar(), 12.34 - tara);
    EXPECT_TRUE(estacao->B_Confirma->isEnabled());
    EXPECT_TRUE(estacao->Label22->styleSheet().contains(QStringLiteral("lime")));
    EXPECT_EQ(confirmacoes, 0) << "without automatic weighing the operator confirms";
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(EstacaoBalanca, AutomaticWeighingConfirmsOncePerBoxWhateverTheReadsCutTheFrames)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    ASSERT_TRUE(estacao->CheckBox1->isChecked());
    abrirPesagem();

    // A box (its third steady frame is no new box), the scale emptied, a second box. The lone
    // steady 12.5 between moving frames is never a pair, so a frame read twice would confirm it;
    // a lost steady 20 would leave the second box unconfirmed.
    const QByteArray ciclo = toledo(5, false) + toledo(12.34, true) + toledo(12.34, true) + toledo(12.34, true) +
                             toledo(0.4, false) + toledo(12.5, true) + toledo(9, false) + toledo(20, true) +
                             toledo(20, true);
    struct Caso
    {
        const char *nome;
        int pedaco;
    };
    for (const Caso c : {Caso{"one read", 0}, Caso{"3-byte reads", 3}, Caso{"byte by byte", 1}}) {
        confirmacoes = 0;
        const int antes = pesagensDaOrdem();
        ASSERT_TRUE(enviar(toledo(0.2, false)));
        ASSERT_TRUE(enviar(ciclo, c.pedaco)) << c.nome;
        EXPECT_EQ(confirmacoes, 2) << c.nome;
        // Each confirmed box is one weighing written, and the screen is cleared for the next.
        EXPECT_EQ(pesagensDaOrdem(), antes + 2) << c.nome;
        EXPECT_EQ(estacao->Label8->text(), QStringLiteral("0.0")) << c.nome;
    }
    EXPECT_EQ(modais.unexpected, 0);
}

// One scale reading as the operator meets it: the frames the scale sends and the gross weights
// that must be written, in order. With the request protocol each frame answers one F5.
struct CasoLeitura
{
    const char *nome;
    bool generico;
    bool pedido;
    QList<QByteArray> quadros;
    QList<double> gravados;
};

TEST_F(EstacaoBalanca, EachReadingWritesOnlyTheWeightsItsFramesCarry)
{
    const QByteArray negativoFixo = toledoCampo("-01234", true), sobrecargaFixa = toledoCampo("OL----", true);
    const CasoLeitura casos[] = {
        // A single steady 2.000 between moving frames is no pair; two in a row are.
        {"fixed, continuous",
         false,
         false,
         {toledo(5, false), toledo(2, true), toledo(3, false), toledo(2, true), toledo(2, true), negativoFixo,
          sobrecargaFixa, toledo(0.2, false), toledo(12.34, true), toledo(12.34, true)},
         {2, 12.34}},
        // A steady frame without a weight must not stand for the moving weight before it.
        {"generic, continuous",
         true,
         false,
         {generico(12.34, false), genericoCampo("-01000", true), genericoCampo(" ?1   ", true),
          genericoCampo("OL    ", true), generico(0.5, false), generico(8, true)},
         {8}},
        // Each answer with a steady weight is one weighing, without waiting for a pair; answers
        // in motion, negative or overloaded write nothing, and the operator asks again.
        {"fixed, request",
         false,
         true,
         {toledo(12.34, true), toledo(12.34, false), negativoFixo, sobrecargaFixa, toledo(2, true)},
         {12.34, 2}},
        // An answer without a weight never repeats the previous box.
        {"generic, request",
         true,
         true,
         {generico(12.34, true), genericoCampo(" ?1   ", true), genericoCampo("-01234", true),
          genericoCampo("OL    ", true), generico(15, true)},
         {12.34, 15}},
    };
    for (const CasoLeitura &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDb::instance().admin(
            QStringLiteral("UPDATE vordo_pcp.parametro_balanca_item SET protocolo_captura_peso = %1,"
                           " comando_leitura_balanca = 5, id_balanca = %2, posicoes_peso = %3"
                           " WHERE id_parametro_balanca_item = 1")
                .arg(c.pedido ? 1 : 0)
                .arg(c.generico ? 2 : 1)
                .arg(c.generico ? 3 : 5));
        ModalAnswerer modais;
        ASSERT_TRUE(abrir());
        ASSERT_EQ(estacao->CheckBox1->isChecked(), !c.pedido) << "continuous scales confirm by themselves";
        // The real confirmation decides here.
        QObject::disconnect(simulacaoGravacao);
        abrirPesagem();
        const double tara = -estacao->Label19->text().toDouble();
        const qint64 desde = ultimaPesagem();
        QStringList respostas;
        QObject::connect(estacao.get(), &TF_PesagemDesossaDetalhe::respostaBalanca, estacao.get(),
                         [&](const QString &m) { respostas << m; });
        // Each answer without a weight to write tells the operator so.
        const qsizetype semPeso = c.pedido ? c.quadros.size() - c.gravados.size() : 0;
        for (qsizetype i = 0; i < semPeso; ++i)
            modais.click(QStringLiteral("btnOkMsg"));

        for (const QByteArray &quadro : c.quadros) {
            if (c.pedido) {
                ptyBalanca.lerMaster();
                QTest::keyClick(estacao.get(), Qt::Key_F5);
                QByteArray pedido;
                ASSERT_TRUE(esperar([&] { return !(pedido += ptyBalanca.lerMaster()).isEmpty(); }))
                    << "F5 asks the scale";
                EXPECT_EQ(pedido, QByteArray("\x05"));
            }
            const qsizetype gravadosAntes = c.pedido ? pesosGravadosDesde(desde).size() : 0;
            ASSERT_TRUE(enviarQuadro(quadro));
            if (c.pedido) {
                // After a weighing the scale is asked again only after a pause, during which the
                // screen goes on; an answer without a weight can be asked again at once.
                if (pesosGravadosDesde(desde).size() > gravadosAntes) {
                    EXPECT_FALSE(estacao->B_Confirma->isEnabled()) << "F5 waits for the pause";
                    EXPECT_FALSE(estacao->lblAguardandoPesagem->isVisible());
                }
                ASSERT_TRUE(esperar([&] { return estacao->B_Confirma->isEnabled(); }, 6000))
                    << "the operator can ask again";
                EXPECT_TRUE(estacao->lblAguardandoPesagem->isVisible());
            }
        }
        if (c.pedido) {
            EXPECT_EQ(respostas.size(), c.quadros.size());
            // A frame nobody asked for is no answer.
            ASSERT_TRUE(enviarQuadro(toledo(15, true)));
            ASSERT_TRUE(enviarQuadro(generico(15, true)));
            EXPECT_EQ(respostas.size(), c.quadros.size());
        }

        QList<double> esperado;
        for (double bruto : c.gravados)
            esperado << std::round((bruto - tara) * 1000) / 1000;
        EXPECT_EQ(pesosGravadosDesde(desde), esperado);
        EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
        EXPECT_EQ(modais.pending(), 0);
        EXPECT_EQ(modais.shown.filter(QStringLiteral("A balança respondeu sem peso estável")).size(), semPeso);
        estacao.reset();
        lista.reset();
    }
}

TEST_F(EstacaoBalanca, AnAnswerWithoutWeightShowsWhatTheScaleSaid)
{
    TestDb::instance().admin(QStringLiteral("UPDATE vordo_pcp.parametro_balanca_item SET protocolo_captura_peso = 1,"
                                            " comando_leitura_balanca = 5, id_balanca = 2, posicoes_peso = 3"
                                            " WHERE id_parametro_balanca_item = 1"));
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    abrirPesagem();
    QTest::keyClick(estacao.get(), Qt::Key_F5);
    // Nothing is written, and the operator is told so.
    modais.click(QStringLiteral("btnOkMsg"));
    ASSERT_TRUE(enviarQuadro(genericoCampo("OL    ", true)));
    EXPECT_EQ(modais.titles.size(), 1);
    EXPECT_TRUE(modais.shown.join(u'|').contains(QStringLiteral("A balança respondeu sem peso estável")))
        << modais.shown.join(u'|').toStdString();
    EXPECT_EQ(estacao->Label22->text(), QStringLiteral("OL"));
    EXPECT_TRUE(estacao->Label22->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(estacao->Label8->text(), QStringLiteral("----"));
    EXPECT_TRUE(estacao->lblAguardandoPesagem->isVisible());
    EXPECT_EQ(estacao->sessao().pesoGravar(), 0);
    EXPECT_EQ(modais.unexpected, 0);
}

TEST_F(EstacaoBalanca, AScaleWhosePortCannotBeOpenedIsShownAbsent)
{
    TestDb::instance().admin(QStringLiteral("UPDATE vordo_pcp.parametro_balanca_item SET porta = 'COM19'"
                                            " WHERE id_parametro_balanca_item = 1"));
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    EXPECT_TRUE(modais.shown.join(u'|').contains(QStringLiteral("\"COM19\" não existe ou está indisponível")))
        << modais.shown.join(u'|').toStdString();
    const int antes = pesagensDaOrdem();
    abrirPesagem();
    ASSERT_TRUE(estacao->sessao().pesando());
    EXPECT_EQ(estacao->Label22->text(), QStringLiteral("Balança sem sinal"));
    EXPECT_FALSE(estacao->Label22->styleSheet().contains(QStringLiteral("lime")));
    QTest::keyClick(estacao.get(), Qt::Key_F5);
    EXPECT_EQ(pesagensDaOrdem(), antes);
}

TEST_F(EstacaoBalanca, ASilentOrDroppedNetworkScaleIsShownSilentAndItsWeightIsNotOffered)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    QList<QTcpSocket *> clientes;
    QObject::connect(&servidor, &QTcpServer::newConnection, &servidor, [&] {
        while (QTcpSocket *s = servidor.nextPendingConnection())
            clientes << s;
    });
    // Choose the network scale.
    estacao->cmbBalanca->setCurrentIndex(1);
    emit estacao->cmbBalanca->activated(1);
    ASSERT_TRUE(esperar([&] { return !clientes.isEmpty(); }));
    auto *tcp = qobject_cast<ConexaoBalancaTcp *>(estacao->ComPortBalanca);
    ASSERT_NE(tcp, nullptr);
    tcp->setTempoSilencio(300);
    tcp->setIntervaloReconexao(100);
    estacao->CheckBox1->setChecked(false);
    abrirPesagem();
    ASSERT_TRUE(estacao->sessao().pesando());

    // Sends one frame and waits until the station shows its gross weight.
    auto falar = [&](const QByteArray &quadro, const QString &bruto) {
        clientes.last()->write(quadro);
        clientes.last()->flush();
        return esperar([&] { return estacao->Label8->text() == bruto; });
    };
    ASSERT_TRUE(falar(generico(12.34, true), QStringLiteral("12.340")));
    const double tara = -estacao->Label19->text().toDouble();
    EXPECT_EQ(estacao->Edit2->text(), formatarPeso(12.34 - tara));
    EXPECT_TRUE(estacao->B_Confirma->isEnabled());

    // No frame for a while: the display says so and the offered weight is taken back.
    ASSERT_TRUE(esperar([&] { return estacao->Label22->text() == QStringLiteral("Balança sem sinal"); }, 2000));
    EXPECT_NE(estacao->Label8->text(), QStringLiteral("12.340"));
    EXPECT_TRUE(estacao->Edit2->text().isEmpty());
    EXPECT_FALSE(estacao->B_Confirma->isEnabled());
    EXPECT_EQ(estacao->sessao().pesoGravar(), 0);

    // Frames come back.
    ASSERT_TRUE(falar(generico(14, true), QStringLiteral("14.000")));
    EXPECT_EQ(estacao->Edit2->text(), formatarPeso(14 - tara));

    // The scale drops its connection: silent until it is reached again.
    clientes.last()->abort();
    ASSERT_TRUE(esperar([&] { return estacao->Label22->text() == QStringLiteral("Balança sem sinal"); }, 2000));
    EXPECT_TRUE(estacao->Edit2->text().isEmpty());
    const qsizetype antes = clientes.size();
    ASSERT_TRUE(esperar([&] { return clientes.size() > antes; }, 3000)) << "the station reconnects";
    ASSERT_TRUE(falar(generico(8, false), QStringLiteral("8.000")));
    EXPECT_TRUE(estacao->Label22->styleSheet().contains(QStringLiteral("yellow")));

    // Closing the weighing while silent shows the tare at rest, not the silence.
    QTest::keyClick(estacao.get(), Qt::Key_F1);
    EXPECT_FALSE(estacao->sessao().pesando());
    ASSERT_TRUE(esperar([&] { return tcp->estado() == ConexaoBalanca::Estado::Silenciosa; }, 2000));
    EXPECT_NE(estacao->Label22->text(), QStringLiteral("Balança sem sinal"));
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
}

TEST_F(EstacaoBalanca, AStreamingScaleThatStopsIsNotConfirmableAfterAFewOfItsFrameIntervals)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    QTcpSocket *cliente = nullptr;
    QObject::connect(&servidor, &QTcpServer::newConnection, &servidor,
                     [&] { cliente = servidor.nextPendingConnection(); });
    estacao->cmbBalanca->setCurrentIndex(1);
    emit estacao->cmbBalanca->activated(1);
    ASSERT_TRUE(esperar([&] { return cliente != nullptr; }));
    auto *tcp = qobject_cast<ConexaoBalancaTcp *>(estacao->ComPortBalanca);
    ASSERT_NE(tcp, nullptr);
    // Only the scale's own rhythm can make it silent within this test.
    tcp->setTempoSilencio(600000);
    QObject::disconnect(simulacaoGravacao);
    estacao->CheckBox1->setChecked(false);
    abrirPesagem();
    const double tara = -estacao->Label19->text().toDouble();

    // The scale streams a steady box every 50 ms.
    QTimer fala;
    QObject::connect(&fala, &QTimer::timeout, cliente, [&] { cliente->write(generico(12.34, true)); });
    auto falarAteOferecer = [&] {
        fala.start(50);
        return esperar(
            [&] {
                return estacao->B_Confirma->isEnabled() && estacao->Edit2->text() == formatarPeso(12.34 - tara) &&
                       tcp->limiteSilencio() < tcp->tempoSilencio();
            },
            20000);
    };
    ASSERT_TRUE(falarAteOferecer());
    EXPECT_GE(tcp->limiteSilencio(), ConexaoBalanca::kSilencioMinimoMs);

    // It stops, and the screen is busy (no event runs) until the scale's silence has lasted longer
    // than it may, so its timer cannot have told the screen yet: F5 still finds the weight stale.
    fala.stop();
    const int antes = pesagensDaOrdem();
    QDeadlineTimer ocupada(20000);
    while (!tcp->silencioVencido() && !ocupada.hasExpired())
        std::this_thread::yield();
    ASSERT_TRUE(tcp->silencioVencido()) << "the scale's silence was not being watched";
    modais.click(QStringLiteral("btnOkMsg"));
    QTest::keyClick(estacao.get(), Qt::Key_F5);
    EXPECT_EQ(modais.shown.filter(QStringLiteral("Balança sem sinal: nada foi gravado")).size(), 1);
    EXPECT_EQ(pesagensDaOrdem(), antes);
    EXPECT_EQ(estacao->Label22->text(), QStringLiteral("Balança sem sinal"));
    EXPECT_FALSE(estacao->B_Confirma->isEnabled());

    // Streaming again, F5 writes the box once.
    ASSERT_TRUE(falarAteOferecer());
    QTest::keyClick(estacao.get(), Qt::Key_F5);
    ASSERT_TRUE(esperar([&] { return pesagensDaOrdem() == antes + 1; }));
    const qint64 depois = ultimaPesagem();
    EXPECT_EQ(pesosGravadosDesde(depois - 1), QList<double>{std::round((12.34 - tara) * 1000) / 1000});

    // Stopped with the screen idle: shown silent long before the longest silence allowed.
    fala.stop();
    // (The wait ends as soon as it is shown; it is long only for a loaded machine.)
    EXPECT_TRUE(esperar([&] { return estacao->Label22->text() == QStringLiteral("Balança sem sinal"); }, 60000));
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
}

TEST_F(EstacaoBalanca, ANetworkScaleThatCannotBeReachedIsToldOnceAndShownBackWhenReached)
{
    ModalAnswerer modais;
    ASSERT_TRUE(abrir());
    const quint16 porta = servidor.serverPort();
    servidor.close();
    QList<QTcpSocket *> clientes;
    QObject recebe;
    QObject::connect(&servidor, &QTcpServer::newConnection, &recebe, [&] {
        while (QTcpSocket *s = servidor.nextPendingConnection())
            clientes << s;
    });
    const QString falha = QStringLiteral("Não foi possível abrir a porta de comunicação \"127.0.0.1:%1\n").arg(porta);
    auto avisos = [&] { return int(modais.shown.filter(falha).size()); };

    // Choosing the network scale while nothing answers there: its failure, with its cause, once.
    modais.click(QStringLiteral("OK"));
    estacao->cmbBalanca->setCurrentIndex(1);
    emit estacao->cmbBalanca->activated(1);
    auto *tcp = qobject_cast<ConexaoBalancaTcp *>(estacao->ComPortBalanca);
    ASSERT_NE(tcp, nullptr);
    EXPECT_EQ(modais.titles, QStringList{QStringLiteral(".:: Advertência ::.")});
    EXPECT_EQ(avisos(), 1) << modais.shown.join(u'|').toStdString();

    // The station keeps trying; the failed retries tell nothing more.
    tcp->setIntervaloReconexao(50);
    int tentativas = 0;
    QObject contexto;
    QObject::connect(&tcp->socket(), &QTcpSocket::stateChanged, &contexto,
                     [&](QAbstractSocket::SocketState s) { tentativas += s == QAbstractSocket::ConnectingState; });
    ASSERT_TRUE(esperar([&] { return tentativas >= 3; }, 3000));
    EXPECT_EQ(modais.titles.size(), 1) << modais.shown.join(u'|').toStdString();

    // The scale answers again: shown as back.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, porta));
    ASSERT_TRUE(esperar([&] { return !clientes.isEmpty(); }, 3000));
    ASSERT_TRUE(esperar([&] { return estacao->Label22->text() == QStringLiteral("Balança conectada"); }));

    // A new failure after it was back is told again, once.
    servidor.close();
    modais.click(QStringLiteral("OK"));
    clientes.last()->abort();
    ASSERT_TRUE(esperar([&] { return avisos() == 2; }, 3000)) << modais.shown.join(u'|').toStdString();
    tentativas = 0;
    ASSERT_TRUE(esperar([&] { return tentativas >= 3; }, 3000));
    EXPECT_EQ(avisos(), 2);
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
}

} // namespace
