/*
 * Exercises the production stoppage feature from its pure rules up to real windows, a test
 * database and separate processes. Tests that expect dialogs queue their answers in a
 * ModalAnswerer before the trigger, because the stoppage screen is handled while the triggering
 * call or wait is still running. The answers pick tiles on the screen and queue the click that
 * leaves it, and the checks then compare those picks with the newest row in the stoppage table.
 * The fixture empties that table and sets a long idle time before each test, so a row found later
 * belongs to the running test.
 */
#include "../devices/ajudantes.h"
#include "devices/parametrizacaoperiferico.h"
#include "estacaoteclado.h"
#include "modal.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "stoppages/controleparada.h"
#include "stoppages/controleparadaproducao.h"
#include "testdb.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace controleparada;

namespace {

// The same station code is written out in the SQL of paradasAbertas and in the weighing inserted
// by the Alt+F12 test, so all of them must change together.
const QString kEstacao = QStringLiteral("DESOSSA01");
const QString kObrigatorio = QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!");

// Runs `f` once the current event handler has returned, as the operator's next action.
void depois(std::function<void()> f)
{
    // A zero timer fires only when an event loop gets control, so the caller must return to one.
    // Anything the callback captures by reference must still exist at that moment.
    QTimer::singleShot(0, qApp, std::move(f));
}

void clicar(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

QVariant valor(const QString &sql)
{
    Query q(sql);
    return q.first() ? q.value(0) : QVariant();
}

int paradasAbertas()
{
    return valor(QStringLiteral("SELECT count(*) FROM vordo_pcp.controle_parada_producao"
                                " WHERE estacao_trabalho = 'DESOSSA01' AND data_hora_final IS NULL"))
        .toInt();
}

// The stoppage as stored, with the texts of its reason and category.
struct ParadaGravada
{
    // The row count of the whole table, not of one station. It stays 0 when the table is empty,
    // which is how a test sees that nothing was written.
    int linhas = 0;
    QString inicio, fim, operador, motivo, categoria;
    double idLinha = 0, idTabela = 0;
    // -1 here and in the duration marks a value that was not read, so it cannot be confused with a
    // stored 0.
    int origem = -1;
    double segundosAteFim = -1;
};

ParadaGravada paradaGravada()
{
    ParadaGravada p;
    // The highest id comes first, so the newest stoppage is the one read, while the window count
    // still covers all rows. The left joins keep a stoppage that has no reason yet. The category
    // is reached through the reason, so both texts are empty while the stoppage is open.
    Query q(QStringLiteral(
        "SELECT c.data_hora_inicio::text AS inicio, c.data_hora_final::text AS fim, c.operador,"
        "       c.id_linha_producao, c.id_tabela_pcp, c.origem_parada, m.descricao AS motivo,"
        "       g.descricao AS categoria, EXTRACT(EPOCH FROM c.data_hora_final - c.data_hora_inicio) AS segundos,"
        "       count(*) OVER () AS linhas"
        "  FROM vordo_pcp.controle_parada_producao c"
        "  LEFT JOIN vordo_pcp.categoria_parada_motivo m USING (id_categoria_parada_motivo)"
        "  LEFT JOIN vordo_pcp.categoria_parada g ON g.id_categoria_parada = m.id_categoria_parada"
        " ORDER BY c.id_controle_parada_producao DESC"));
    if (!q.first())
        return p;
    p.linhas = q.integer(QStringLiteral("linhas"));
    p.inicio = q.text(QStringLiteral("inicio"));
    p.fim = q.text(QStringLiteral("fim"));
    p.operador = q.text(QStringLiteral("operador"));
    p.motivo = q.text(QStringLiteral("motivo"));
    p.categoria = q.text(QStringLiteral("categoria"));
    p.idLinha = q.num(QStringLiteral("id_linha_producao"));
    p.idTabela = q.num(QStringLiteral("id_tabela_pcp"));
    p.origem = q.integer(QStringLiteral("origem_parada"));
    // An open stoppage has no end, so the subtraction gives null. Storing -1 keeps it apart from a
    // stoppage that began and ended within the same second.
    p.segundosAteFim = q.isNull(QStringLiteral("segundos")) ? -1 : q.num(QStringLiteral("segundos"));
    return p;
}

// What the operator picked on the stoppage screen.
struct Escolha
{
    QString categoria, motivo;
};

// Picks the category and reason tiles given, then leaves through "Voltar".
Escolha escolherEVoltar(TF_ControleParadaProducao *tela, int categoria, int motivo)
{
    // Both arguments are zero-based tile positions, not database ids.
    const QList<QLabel *> categorias = tela->DBCtrlGrid1->blocos();
    if (categoria >= categorias.size()) {
        // ADD_FAILURE is used because the fatal ASSERT macros cannot return a value. On this path
        // no click on "Voltar" is queued, so the screen is not left.
        ADD_FAILURE() << "no category tile " << categoria;
        return {};
    }
    QLabel *blocoCategoria = categorias.at(categoria);
    clicar(blocoCategoria);
    // Read only after the category click, so that the tiles are those offered for that category.
    const QList<QLabel *> motivos = tela->DBCtrlGrid2->blocos();
    if (motivo >= motivos.size()) {
        ADD_FAILURE() << "no reason tile " << motivo << " in " << blocoCategoria->text().toStdString();
        return {};
    }
    QLabel *blocoMotivo = motivos.at(motivo);
    clicar(blocoMotivo);
    const Escolha e{blocoCategoria->text(), blocoMotivo->text()};
    // Queued rather than clicked at once, so the caller gets the chosen texts and can still act
    // before the screen tries to save. The pointer is captured by value because this function has
    // returned by then.
    depois([tela] { tela->SpeedButton1->click(); });
    return e;
}

class Paradas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        TestDb::instance();
        // Set before a test builds its windows. The killed-process test gives its child process
        // the same value, so both act as one station.
        qputenv("ClientName", kEstacao.toLatin1());
        admin("DELETE FROM vordo_pcp.controle_parada_producao");
        // Clears the weighing numbered 900 that the Alt+F12 test adds, which would otherwise
        // remain for later runs.
        admin("DELETE FROM vordo_pec.pesagem_desossa WHERE numero >= 900");
        // An hour keeps idleness from interfering with tests of other triggers. Tests that need
        // idleness lower it before a window or process starts.
        tempoOcioso(QStringLiteral("60"));
    }

    void TearDown() override
    {
        // The station window was built with a pointer to the list, so it has to go first.
        estacao.reset();
        lista.reset();
    }

    // Static so that the capture-free clean-up guard can call it. A statement the database rejects
    // surfaces as std::runtime_error, which one test relies on.
    static void admin(const char *sql) { TestDb::instance().admin(QString::fromUtf8(sql)); }
    static void tempoOcioso(const QString &minutos)
    {
        // The text is appended to the SQL as it stands, so it must be a number with a decimal
        // point, such as 0.02. There is no WHERE clause, so every parameter row changes.
        TestDb::instance().admin(
            QStringLiteral(
                "UPDATE vordo_pcp.parametros SET utiliza_controle_paradas = 1, tempo_ocioso_ctrl_paradas = ") +
            minutos);
    }

    bool abrirLista()
    {
        lista = std::make_unique<TF_PesagemDesossa>();
        lista->show();
        return QTest::qWaitForWindowExposed(lista.get());
    }

    // Declared before the station so that the reverse order of destruction also removes the
    // station first.
    std::unique_ptr<TF_PesagemDesossa> lista;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

} // namespace

TEST(ParadaRegras, IdleTimeAndStopwatch)
{
    // Minutes are multiplied by 60000, so 0.005 gives 300 ms and the text "1.5" gives 90000. Zero,
    // a negative number and a null all fall back to 30000 ms, so a bad setting never yields a
    // timer that fires at once.
    const std::pair<QVariant, int> intervalos[] = {{2, 120000},
                                                   {5, 300000},
                                                   {0, 30000},
                                                   {-1, 30000},
                                                   {QVariant(), 30000},
                                                   {0.005, 300},
                                                   {QStringLiteral("1.5"), 90000}};
    for (const auto &[minutos, ms] : intervalos)
        EXPECT_EQ(intervaloOcioso(minutos), ms) << minutos.toString().toStdString();

    // Whole days are dropped: 86400 + 3600 + 2 seconds shows 01:00:02, not 25:00:02.
    const std::pair<qint64, const char *> cronometro[] = {
        {0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {86399, "23:59:59"}, {86400 + 3600 + 2, "01:00:02"}};
    for (const auto &[segundos, texto] : cronometro)
        EXPECT_EQ(formatarCronometro(segundos), QString::fromLatin1(texto)) << segundos;
}

// Only the operator's presses count: mouse movement, timers and a device streaming data leave
// the idle count running; a key, a button press or the station's activity event restart it.
TEST(ParadaVigia, OnlyOperatorInputRestartsTheIdleCount)
{
    QWidget janela;
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    VigiaOciosidade vigia;
    vigia.instalar();
    vigia.marcar();

    // A scale streaming frames on a serial line, read the way the station reads it.
    ParPty balanca;
    ASSERT_TRUE(balanca.ok());
    QSerialPort porta(balanca.caminho());
    ASSERT_TRUE(porta.open(QIODevice::ReadOnly));
    qint64 lidos = 0;
    QObject::connect(&porta, &QSerialPort::readyRead, [&] { lidos += porta.readAll().size(); });
    // The literal is split because a hex escape swallows every hex digit after it, so \x02 would
    // otherwise run on into 0012. One frame is 13 bytes, so passing 100 bytes takes at least eight
    // of them.
    balanca.falar(QByteArrayLiteral("\x02"
                                    "0012.340 KG\x03"),
                  5);
    // Both conditions must hold together: data has arrived, yet the idle count has grown past 150
    // ms. If incoming data restarted the count, a steady stream would keep it low.
    ASSERT_TRUE(esperar([&] { return lidos > 100 && vigia.msDesdeUltimaEntrada() > 150; }, 15000));
    balanca.pararFala();

    qint64 antes = vigia.msDesdeUltimaEntrada();
    QTest::mouseMove(&janela, QPoint(5, 5));
    QTest::mouseMove(&janela, QPoint(30, 20));
    QTest::mousePress(&janela, Qt::MiddleButton);
    QTest::mouseRelease(&janela, Qt::MiddleButton);
    EXPECT_GE(vigia.msDesdeUltimaEntrada(), antes) << "movement and the middle button are no input";

    const std::pair<const char *, std::function<void()>> entradas[] = {
        {"key", [&] { QTest::keyClick(&janela, Qt::Key_A); }},
        {"left button", [&] { QTest::mouseClick(&janela, Qt::LeftButton); }},
        {"right button", [&] { QTest::mouseClick(&janela, Qt::RightButton); }},
        {"activity event",
         [&] {
             // postEvent takes ownership of the event, hence the new. sendPostedEvents delivers it
             // immediately, since the check follows without a return to the event loop.
             QCoreApplication::postEvent(&janela, new QEvent(eventoAtividade()));
             QCoreApplication::sendPostedEvents(&janela);
         }},
    };
    for (const auto &[nome, entrar] : entradas) {
        // Lets the count grow first, so that a restart shows as a drop. With a count of 0
        // beforehand, no later reading could be smaller.
        ASSERT_TRUE(esperar([&] { return vigia.msDesdeUltimaEntrada() > 50; }));
        antes = vigia.msDesdeUltimaEntrada();
        entrar();
        EXPECT_LT(vigia.msDesdeUltimaEntrada(), antes) << nome;
    }
}

// However many triggers race, the station has one open stoppage, and its end is written once.
TEST_F(Paradas, OneOpenStoppagePerStationAndOneClose)
{
    const ProducaoAtiva producao{1, 1, 1, QString()};
    EXPECT_TRUE(abrirParada(TPrograma::EntradaProducao, kEstacao, producao, 0));
    // Only the last argument differs from the first call, and the station's open row is still
    // enough to refuse it.
    EXPECT_FALSE(abrirParada(TPrograma::EntradaProducao, kEstacao, producao, 5000));
    EXPECT_EQ(paradasAbertas(), 1);
    // abrirParada reports only success, so the id has to be looked up from the one open row.
    const double id = valor(QStringLiteral("SELECT id_controle_parada_producao FROM vordo_pcp.controle_parada_producao"
                                           " WHERE data_hora_final IS NULL"))
                          .toDouble();
    EXPECT_TRUE(encerrarParada(id, 1));
    const ParadaGravada fechada = paradaGravada();
    // The second close names another reason. Ends are stored in whole seconds and two quick closes
    // could share one, so comparing the reason as well shows that nothing was overwritten.
    EXPECT_FALSE(encerrarParada(id, 2));
    const ParadaGravada depoisDoSegundo = paradaGravada();
    EXPECT_EQ(depoisDoSegundo.fim, fechada.fim);
    EXPECT_EQ(depoisDoSegundo.motivo, fechada.motivo);
    EXPECT_EQ(paradasAbertas(), 0);
    // A new stoppage may open once the last one is closed; an open one cannot be closed without a reason.
    EXPECT_TRUE(abrirParada(TPrograma::EntradaProducao, kEstacao, producao, 0));
    // The update goes straight to the table, past encerrarParada, which shows that the database
    // itself enforces the rule.
    EXPECT_THROW(admin("UPDATE vordo_pcp.controle_parada_producao SET data_hora_final = data_hora_inicio"
                       " WHERE data_hora_final IS NULL"),
                 std::runtime_error);
}

TEST_F(Paradas, IdleOpensOneStoppageThatHoldsTheScreenUntilCategoryAndReason)
{
    // The answers below are queued before the list opens, because at 1.2 s the stoppage may come
    // up while the window is still being waited for.
    tempoOcioso(QStringLiteral("0.02")); // 1.2 s
    ModalAnswerer modais;
    // Filled by the first answer, then used by the second and by the final wait, so it lives in
    // the test's scope.
    TF_ControleParadaProducao *tela = nullptr;
    int abertasNaTela = -1;
    double segundosDesdeInicio = -1;
    Escolha escolha;
    modais
        .then([&](QWidget *w) {
            tela = qobject_cast<TF_ControleParadaProducao *>(w);
            ASSERT_NE(tela, nullptr);
            // Measured while the screen is up: the start must lie at least the idle time in the
            // past, not at the moment the screen appeared.
            segundosDesdeInicio =
                valor(QStringLiteral("SELECT EXTRACT(EPOCH FROM statement_timestamp()::timestamp - data_hora_inicio)"
                                     "  FROM vordo_pcp.controle_parada_producao WHERE data_hora_final IS NULL"))
                    .toDouble();
            // A second trigger while the screen is up writes nothing.
            tela->ativaParadaProducao();
            abertasNaTela = paradasAbertas();
            // A reason, then another category: the reason no longer counts.
            clicar(tela->DBCtrlGrid2->blocos().at(0));
            clicar(tela->DBCtrlGrid1->blocos().at(1));
            depois([&] { tela->SpeedButton1->click(); });
        })
        .then([&](QWidget *aviso) {
            // The warning must be gone before tiles are picked, since a modal dialog blocks the
            // stoppage screen beneath it. The new picks are therefore queued for after this
            // handler.
            ModalAnswerer::clickButton(aviso, QStringLiteral("OK"));
            depois([&] { escolha = escolherEVoltar(tela, 1, 1); });
        });
    ASSERT_TRUE(abrirLista());
    ASSERT_TRUE(esperar([&] { return tela && tela->isHidden() && modais.pending() == 0; }, 60000))
        << modais.shown.join(u'|').toStdString();
    // The idle time is still 1.2 s, so a list left open could start another stoppage while the
    // results are being checked.
    lista.reset();

    EXPECT_EQ(abertasNaTela, 1);
    EXPECT_GE(segundosDesdeInicio, 1.2) << "the stoppage began when the input stopped";
    // Exactly one refusal: the first attempt to leave fails because changing the category
    // discarded the reason, and the second succeeds.
    EXPECT_EQ(modais.shown.count(kObrigatorio), 1);
    EXPECT_TRUE(modais.shown.contains(QStringLiteral("Estação de Trabalho Parada")));
    EXPECT_EQ(modais.titles.value(0), QStringLiteral("Controle Parada Produção"));
    EXPECT_EQ(modais.unexpected, 0);
    const ParadaGravada p = paradaGravada();
    EXPECT_EQ(p.linhas, 1);
    EXPECT_FALSE(p.fim.isEmpty());
    EXPECT_GE(p.segundosAteFim, 1); // both ends are whole seconds
    EXPECT_EQ(p.categoria, escolha.categoria);
    EXPECT_EQ(p.motivo, escolha.motivo);
    EXPECT_EQ(p.operador, QStringLiteral("OPERADOR"));
    EXPECT_EQ(p.origem, 0);
    EXPECT_EQ(p.idLinha, 1);
    EXPECT_EQ(p.idTabela, 1) << "today's newest weighing of the station on the line";
}

TEST_F(Paradas, ManualStopFromTheOrderList)
{
    ASSERT_TRUE(abrirLista());
    ModalAnswerer modais;
    // Table 2 has no weighing: nothing to stop.
    ASSERT_TRUE(lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 3));
    // Queued first because the click below returns only after the dialog is answered.
    modais.click(QStringLiteral("OK"));
    lista->btnParar->click();
    EXPECT_EQ(modais.shown, QStringList{QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa.")});
    EXPECT_EQ(paradaGravada().linhas, 0);

    ASSERT_TRUE(lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 1));
    QStringList rodape;
    QString cronometro;
    Escolha escolha;
    modais.then([&](QWidget *w) {
        auto *tela = qobject_cast<TF_ControleParadaProducao *>(w);
        ASSERT_NE(tela, nullptr);
        // Copied while the screen is up, to be compared once it has closed.
        rodape = {tela->txtLinhaProducao->text(), tela->txtEstacaoTrabalho->text(), tela->txtOperador->text()};
        cronometro = tela->lblCronometro->text();
        escolha = escolherEVoltar(tela, 0, 0);
    });
    lista->btnParar->click();
    EXPECT_EQ(modais.pending(), 0);
    EXPECT_EQ(modais.unexpected, 0);
    // Read from the database so that the check follows the stored name of the line instead of
    // repeating it.
    const QString linha =
        valor(QStringLiteral("SELECT descricao FROM vordo_pcp.linha_producao WHERE id_linha_producao = 1")).toString();
    // The station appears by its description, not by the code in kEstacao.
    EXPECT_EQ(rodape, (QStringList{linha, QStringLiteral("Balança Desossa 1"), QStringLiteral("OPERADOR")}));
    EXPECT_TRUE(cronometro.startsWith(QStringLiteral("00:00:"))) << cronometro.toStdString();
    const ParadaGravada p = paradaGravada();
    EXPECT_EQ(p.linhas, 1);
    EXPECT_EQ(p.idTabela, 1);
    EXPECT_EQ(p.motivo, escolha.motivo);
    EXPECT_EQ(p.categoria, escolha.categoria);
    EXPECT_GE(p.segundosAteFim, 0);
    EXPECT_LT(p.segundosAteFim, 120) << "a manual stop begins when it is asked for";
    EXPECT_EQ(paradasAbertas(), 0);
}

// A reason that cannot be written (removed meanwhile): the operator is told, the screen closes
// and the stoppage stays open for the next start.
TEST_F(Paradas, AFailedCloseLeavesTheStoppageOpen)
{
    // A category of its own, with a single reason, lets the test delete that reason without
    // touching data other tests pick from.
    admin("INSERT INTO vordo_pcp.categoria_parada (id_categoria_parada, descricao) VALUES (90, 'ZZ TESTE')");
    admin("INSERT INTO vordo_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao)"
          " VALUES (90, 90, 'ZZ MOTIVO')");
    // Runs on an early exit from a failed ASSERT too. SetUp does not remove this category, so
    // without the guard it would stay behind as an extra tile. Stoppages are deleted before the
    // category.
    const auto limpar = qScopeGuard([] {
        admin("DELETE FROM vordo_pcp.controle_parada_producao");
        admin("DELETE FROM vordo_pcp.categoria_parada WHERE id_categoria_parada = 90");
    });
    ASSERT_TRUE(abrirLista());
    ASSERT_TRUE(lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 1));
    ModalAnswerer modais;
    TF_ControleParadaProducao *tela = nullptr;
    modais
        .then([&](QWidget *w) {
            tela = qobject_cast<TF_ControleParadaProducao *>(w);
            ASSERT_NE(tela, nullptr);
            // Takes the last tile, where the added category is expected; the check on the reason's
            // text confirms that it was the right one.
            const Escolha e = escolherEVoltar(tela, int(tela->DBCtrlGrid1->blocos().size()) - 1, 0);
            EXPECT_EQ(e.motivo, QStringLiteral("ZZ MOTIVO"));
            // The order matters: the tile is already picked, but the click on "Voltar" is only
            // queued. The reason therefore vanishes between the choice and the attempt to save it.
            admin("DELETE FROM vordo_pcp.categoria_parada_motivo WHERE id_categoria_parada_motivo = 90");
        })
        .click(QStringLiteral("OK"));
    lista->btnParar->click();
    EXPECT_TRUE(tela && tela->isHidden());
    EXPECT_EQ(modais.shown.last(), QStringLiteral("Erro ao gravar o motivo da parada!"));
    EXPECT_EQ(modais.unexpected, 0);
    EXPECT_EQ(paradasAbertas(), 1);
}

namespace {
using EstacaoSemPortas = EstacaoLeitorTeclado;
} // namespace

TEST_F(Paradas, AltF12OnTheStationStopsItsOrdersTable)
{
    admin("UPDATE vordo.config_vordo SET utiliza_rendimento = 1");
    // The station's table 5 has a weighing of today, made on this station.
    admin("INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso, data_movimento,"
          " usuario, nome_terminal) VALUES (6, 2, 900, 10, localtimestamp(0), 'OPERADOR', 'DESOSSA01')");
    // Created before the windows, so that a dialog popping up while they open is counted as
    // unexpected and caught before the key press.
    ModalAnswerer modais;
    ASSERT_TRUE(abrirLista());
    ASSERT_TRUE(lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 6));
    estacao = std::make_unique<EstacaoSemPortas>(lista.get());
    estacao->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(estacao.get()));
    ASSERT_FALSE(estacao->pnlParar->isHidden());
    ASSERT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();

    modais.then([&](QWidget *w) {
        auto *tela = qobject_cast<TF_ControleParadaProducao *>(w);
        ASSERT_NE(tela, nullptr);
        escolherEVoltar(tela, 2, 0);
    });
    QTest::keyClick(estacao.get(), Qt::Key_F12, Qt::AltModifier);
    // Waits for the row to be closed as well as for the answer to be used, since the answer runs
    // before the queued click that saves.
    ASSERT_TRUE(esperar([&] { return modais.pending() == 0 && paradasAbertas() == 0; }));
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
    const ParadaGravada p = paradaGravada();
    EXPECT_EQ(p.linhas, 1);
    // Order 6 belongs to table 5, while the stops made from order 1 store table 1, so the table
    // follows the order open at the station.
    EXPECT_EQ(p.idTabela, 5);
    EXPECT_FALSE(p.motivo.isEmpty());
}

// A station killed while its stoppage screen was up: the next start shows that stoppage again
// and closes that very row.
TEST_F(Paradas, AStoppageLeftByAKilledProcessIsShownAgain)
{
    // Lowered before the child process starts, so that it soon becomes idle and opens a stoppage
    // by itself.
    tempoOcioso(QStringLiteral("0.005")); // 0.3 s
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child create its windows without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VORDO_DB_PASSWORD"), TestDb::operatorPassword());
    env.insert(QStringLiteral("ClientName"), kEstacao);
    host.setProcessEnvironment(env);
    // HOST_PROGRAM and PLUGIN_LIBRARY come from the build and must be string literals for
    // QStringLiteral to accept them.
    host.start(QStringLiteral(HOST_PROGRAM),
               {QStringLiteral("--server"), TestDb::instance().serverName(), QStringLiteral("--user"),
                QStringLiteral("operador"), QStringLiteral("--plugin"), QStringLiteral(PLUGIN_LIBRARY)});
    ASSERT_TRUE(host.waitForStarted());
    // The outcome is kept and asserted only after the kill, so that a timeout does not end the
    // test with the child still running.
    const bool abriu = esperar([] { return paradasAbertas() == 1; }, 120000);
    // kill gives the process no chance to run its own shutdown, so the open row stays as it was.
    host.kill();
    host.waitForFinished();
    ASSERT_TRUE(abriu) << host.readAllStandardError().toStdString();
    const ParadaGravada deixada = paradaGravada();
    ASSERT_TRUE(deixada.fim.isEmpty());

    // Back to an hour, so that only the leftover row, and not new idleness, can bring up the
    // screen in this process.
    tempoOcioso(QStringLiteral("60"));
    // A stored operator different from the one logged in makes it possible to tell which of the
    // two the screen shows.
    admin("UPDATE vordo_pcp.controle_parada_producao SET operador = 'OUTRO'");
    ModalAnswerer modais;
    QString inicioNaTela, operadorNaTela;
    modais.then([&](QWidget *w) {
        auto *tela = qobject_cast<TF_ControleParadaProducao *>(w);
        ASSERT_NE(tela, nullptr);
        inicioNaTela = tela->txtDataHoraInicio->text();
        operadorNaTela = tela->txtOperador->text();
        escolherEVoltar(tela, 3, 1);
    });
    ASSERT_TRUE(abrirLista());
    ASSERT_TRUE(esperar([&] { return modais.pending() == 0 && paradasAbertas() == 0; }, 10000));
    EXPECT_EQ(modais.unexpected, 0) << modais.shown.join(u'|').toStdString();
    const ParadaGravada p = paradaGravada();
    EXPECT_EQ(p.linhas, 1) << "the row left open is the one closed";
    EXPECT_EQ(p.inicio, deixada.inicio);
    // Converts the stored text to the screen's day-first format. The parse works because the start
    // is stored in whole seconds; a fraction would not match the pattern.
    EXPECT_EQ(inicioNaTela, QDateTime::fromString(deixada.inicio, QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    EXPECT_EQ(operadorNaTela, QStringLiteral("OPERADOR")) << "the operator in front of the station answers for it";
    EXPECT_FALSE(p.fim.isEmpty());
}

// Logoff ends every process of the host's executable in this session; here a stand-in
// executable, so the test itself survives.
TEST(ParadaLogoff, EndsTheProcessesOfTheExecutable)
{
    QTemporaryDir pasta;
    // A name of this run alone, so that a run beside it keeps its processes.
    const QString nome = QStringLiteral("vordo_host_teste_%1").arg(QCoreApplication::applicationPid());
    const QString copia = pasta.filePath(nome);
    // QFile::copy carries the permissions over, so the copy can be run under its new name.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), copia));
    QProcess a, b;
    for (QProcess *p : {&a, &b}) {
        p->start(copia, {QStringLiteral("60")});
        ASSERT_TRUE(p->waitForStarted());
    }
    QList<qint64> filhos{a.processId(), b.processId()};
    // The lists are compared element by element, and process ids need not rise in the order of
    // starting.
    std::sort(filhos.begin(), filhos.end());
    ASSERT_TRUE(esperar([&] { return processosDoExecutavel(nome.toUpper()) == filhos; }))
        << "found by file name, ignoring case";
    EXPECT_EQ(processosDoExecutavel(copia), filhos) << "found by full path";
    EXPECT_TRUE(processosDoExecutavel(QStringLiteral("vordo_host_teste")).isEmpty()) << "the whole name, not a prefix";
    encerrarAplicacao(nome);
    for (QProcess *p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(10000));
        // CrashExit shows that the process was ended from outside; had sleep run out its 60
        // seconds, it would report a normal exit.
        EXPECT_EQ(p->exitStatus(), QProcess::CrashExit);
    }
}
