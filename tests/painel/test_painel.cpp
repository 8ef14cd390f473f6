// The board's core: who may ask what, what the notifications say, the board's rules, and what
// the database triggers send and the board's login may do, on a real database.
#include "painel/acesso.h"
#include "painel/avisos.h"
#include "painel/quadro.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace painel;

namespace {

// A text without an offset is read as local time, so the instants compared below share one clock.
// Malformed text gives an invalid QDateTime instead of an error.
QDateTime dh(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

} // namespace

// The table pins the order of the checks as well as their answers: the method is judged first,
// then the token, then the path. A POST with the right token is still refused for its method, and
// an unknown path asked for without the token answers TokenAusente, so it does not reveal which
// paths exist.
TEST(PainelAcesso, OnlyReadsOnTheTwoPathsAndAsksForTheTokenWhenOneIsSet)
{
    struct Caso
    {
        const char *metodo;
        const char *path;
        // Empty means that no token is set, and the offered one then does not matter.
        const char *token;
        const char *oferecido;
        Resposta esperada;
    };
    // The near misses "segred" and "segredo!" show that neither a prefix nor a longer text passes
    // for the token. "/eventos/../x" shows that a path is matched whole, not by how it begins.
    const Caso casos[] = {
        {"GET", "/", "", "", Resposta::Servir},
        {"GET", "/eventos", "", "", Resposta::Servir},
        {"GET", "/index.html", "", "", Resposta::Servir},
        {"GET", "/admin", "", "", Resposta::NaoEncontrado},
        {"GET", "/eventos/../x", "", "", Resposta::NaoEncontrado},
        {"POST", "/", "", "", Resposta::MetodoRecusado},
        {"PUT", "/eventos", "", "", Resposta::MetodoRecusado},
        {"DELETE", "/", "", "", Resposta::MetodoRecusado},
        {"PATCH", "/x", "", "", Resposta::MetodoRecusado},
        {"OTHER", "/", "", "", Resposta::MetodoRecusado},
        {"POST", "/", "segredo", "segredo", Resposta::MetodoRecusado},
        {"GET", "/", "segredo", "", Resposta::TokenAusente},
        {"GET", "/", "segredo", "segred", Resposta::TokenAusente},
        {"GET", "/", "segredo", "segredo!", Resposta::TokenAusente},
        {"GET", "/eventos", "segredo", "segredo", Resposta::Servir},
        {"GET", "/nada", "segredo", "", Resposta::TokenAusente},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(decidir(c.metodo, QString::fromLatin1(c.path), c.token, c.oferecido), c.esperada)
            << c.metodo << " " << c.path << " token " << c.token << " offered " << c.oferecido;

    // The query's token is percent-decoded, so a%2Bb offers a+b; a token holding reserved
    // characters has to be encoded in the link.
    EXPECT_EQ(tokenOferecido(QStringLiteral("linha=1&token=a%2Bb"), {}), QByteArray("a+b"));
    // With no token in the query, the header's value is used, and just under the Bearer scheme;
    // Basic yields an empty token.
    EXPECT_EQ(tokenOferecido(QStringLiteral("linha=1"), "Bearer xyz"), QByteArray("xyz"));
    EXPECT_EQ(tokenOferecido(QStringLiteral("linha=1"), "Basic xyz"), QByteArray());
    // Two empty tokens do not match, so an unset token can't be satisfied by offering nothing. The
    // case without a token is served by decidir, not by this comparison.
    EXPECT_FALSE(mesmoToken({}, {}));
    EXPECT_TRUE(exigeToken(QHostAddress(QStringLiteral("0.0.0.0"))));
    EXPECT_TRUE(exigeToken(QHostAddress(QStringLiteral("192.168.1.10"))));
    EXPECT_FALSE(exigeToken(QHostAddress(QStringLiteral("127.0.0.1"))));
    EXPECT_FALSE(exigeToken(QHostAddress(QStringLiteral("::1"))));
}

// A refusal's notification carries the session's pid and log ids but no station. Memoria finds the
// station through the earlier weighing notification of the same pid, so the order of the registrar
// calls below matters.
TEST(PainelAvisos, AReversalIsRememberedAndARefusalGoesToTheStationItsSessionWroteFor)
{
    const QDateTime agora = dh("2026-03-02T10:00:00");
    const Aviso estorno = lerAviso(
        R"({"t":"estorno","pid":42,"quantidade":2,"ordens":[1],"pesagens":[
            {"id":7,"ordem":1,"numero":12,"peso":20.5,"produto":3,"estacao":"DESOSSA02","pesada":"2026-03-02T09:58:01"},
            {"id":8,"ordem":1,"numero":13,"peso":19.25,"produto":3,"estacao":"DESOSSA02","pesada":"2026-03-02T09:59:00"}]})",
        agora);
    ASSERT_EQ(estorno.tipo, QStringLiteral("estorno"));
    ASSERT_EQ(estorno.estornos.size(), 2);
    EXPECT_EQ(estorno.estornos[1].numero, 13);
    EXPECT_DOUBLE_EQ(estorno.estornos[1].peso, 19.25);
    EXPECT_EQ(estorno.estornos[0].pesada, dh("2026-03-02T09:58:01"));

    // The limit of 3 bounds the remembered reversals and the remembered refusals alike, and is
    // small enough for both to overflow here.
    Memoria memoria(3);
    memoria.registrar(lerAviso(R"({"t":"pesagem","pid":42,"ordens":[1],"estacoes":["DESOSSA02"]})", agora));
    memoria.registrar(lerAviso(R"({"t":"pesagem","pid":43,"ordens":[1],"estacoes":["DESOSSA03"]})", agora));
    // Pid 42 last wrote for DESOSSA02, so both of its logs resolve there; pid 99 has no weighing
    // before it and log 102 gets an empty name.
    memoria.registrar(lerAviso(R"({"t":"recusa","pid":42,"logs":[100,101]})", agora));
    memoria.registrar(lerAviso(R"({"t":"recusa","pid":99,"logs":[102]})", agora));
    EXPECT_EQ(memoria.estacaoDoLog(100), QStringLiteral("DESOSSA02"));
    EXPECT_EQ(memoria.estacaoDoLog(101), QStringLiteral("DESOSSA02"));
    EXPECT_EQ(memoria.estacaoDoLog(102), QString()) << "a session that wrote no weighing names no station";
    // The same two reversals are registered twice on purpose: four entries are cut to three, which
    // also shows that repeated ids are not merged. The last item of a notification counts as the
    // latest, hence id 8 in front.
    memoria.registrar(estorno);
    memoria.registrar(estorno);
    ASSERT_EQ(memoria.estornos().size(), 3u) << "bounded";
    EXPECT_EQ(memoria.estornos().front().id, 8) << "latest first";
    // Logs 100 and 101 plus these two already make four against a limit of 3, so 100 is dropped
    // whether or not the stationless 102 took a place.
    memoria.registrar(lerAviso(R"({"t":"recusa","pid":43,"logs":[103, 104]})", agora));
    EXPECT_EQ(memoria.estacaoDoLog(100), QString()) << "the oldest refusals are forgotten past the limit";
    EXPECT_EQ(memoria.estacaoDoLog(104), QStringLiteral("DESOSSA03"));

    // Unreadable input comes back as an Aviso with an empty tipo rather than an exception, so a
    // caller tells it apart by that field.
    EXPECT_TRUE(lerAviso("not json", agora).tipo.isEmpty());
}

// In kilograms the quantity is the weight and the boxes are derived; in other units the quantity
// is the boxes and the weight is derived. Both go through the average weight.
TEST(PainelRegras, PlannedBoxesAndKilogramsFollowTheOrdersUnit)
{
    // 100 pieces at an average of 2.5 kg: 250 kg; 500 KG at 2.5: 200 boxes; no average counts 1.
    EXPECT_DOUBLE_EQ(planejado(100, QStringLiteral("UN"), 2.5).kg, 250);
    EXPECT_DOUBLE_EQ(planejado(100, QStringLiteral("UN"), 2.5).caixas, 100);
    // The unit is compared without regard to case: "kg" divides by the average just as "KG" does,
    // 500 / 2.5 = 200.
    EXPECT_DOUBLE_EQ(planejado(500, QStringLiteral("kg"), 2.5).caixas, 200);
    EXPECT_DOUBLE_EQ(planejado(500, QStringLiteral("KG"), 2.5).kg, 500);
    // 10 / 3 is rounded to three decimals, so the expected figure is exactly 3.333.
    EXPECT_DOUBLE_EQ(planejado(10, QStringLiteral("KG"), 3).caixas, 3.333);
    // A zero average would wipe out the weight here and divide by zero for an order in kilograms;
    // taken as 1, 7 pieces plan 7 kg.
    EXPECT_DOUBLE_EQ(planejado(7, QStringLiteral("PC"), 0).kg, 7);
}

// An open stoppage wins even over a weighing ten seconds old. The silence limit is inclusive: at
// 120 seconds the station still weighs, at 121 it is silent. A station with no weighing at all is
// silent too.
TEST(PainelRegras, AStationIsStoppedWhileItsStoppageIsOpenElseWeighingUntilSilent)
{
    const QDateTime agora = dh("2026-03-02T10:00:00");
    EXPECT_EQ(estadoEstacao(agora.addSecs(-10), true, agora, 120), EstadoEstacao::Parada);
    EXPECT_EQ(estadoEstacao(agora.addSecs(-120), false, agora, 120), EstadoEstacao::Pesando);
    EXPECT_EQ(estadoEstacao(agora.addSecs(-121), false, agora, 120), EstadoEstacao::Silenciosa);
    EXPECT_EQ(estadoEstacao({}, false, agora, 120), EstadoEstacao::Silenciosa);
}

// janelaDoGrafico takes the shifts, the board's date, the present moment and the first and last
// weighing, where a null QDateTime means there is none. serieQuartos then cuts such a window into
// quarters of an hour.
TEST(PainelRegras, TheChartSpansTheRunningShiftElseTheDatesWeighings)
{
    const QDate dia(2026, 3, 2);
    // A shift whose end is earlier than its start crosses midnight: 22:00 to 06:00 ends on the
    // next day.
    const QList<Turno> turnos{{QTime(6, 0), QTime(14, 0)}, {QTime(22, 0), QTime(6, 0)}};
    // The morning shift.
    Janela j = janelaDoGrafico(turnos, dia, dh("2026-03-02T10:07:00"), {}, {});
    EXPECT_EQ(j.inicio, dh("2026-03-02T06:00:00"));
    EXPECT_EQ(j.fim, dh("2026-03-02T14:00:00"));
    // The night shift seen after midnight began the day before.
    j = janelaDoGrafico(turnos, dia, dh("2026-03-03T01:00:00"), {}, {});
    // The present moment is already 3 March while the board's date is still the 2nd; the shift is
    // found by its start, so the window runs from the 2nd into the 3rd.
    EXPECT_EQ(j.inicio, dh("2026-03-02T22:00:00"));
    EXPECT_EQ(j.fim, dh("2026-03-03T06:00:00"));
    // No shift registered: from the first weighing's hour to the current quarter.
    j = janelaDoGrafico({}, dia, dh("2026-03-02T10:07:00"), dh("2026-03-02T07:30:00"), dh("2026-03-02T10:00:00"));
    // The start is rounded down to the hour, 07:30 to 07:00, and the end goes to the close of the
    // running quarter, 10:07 to 10:15.
    EXPECT_EQ(j.inicio, dh("2026-03-02T07:00:00"));
    EXPECT_EQ(j.fim, dh("2026-03-02T10:15:00"));
    // A weighing dated the day before does not stretch the chart back.
    j = janelaDoGrafico({}, dia, dh("2026-03-02T10:07:00"), dh("2026-03-01T23:30:00"), {});
    // With that weighing ignored, the window starts at the current hour, 10:07 rounded down to
    // 10:00.
    EXPECT_EQ(j.inicio, dh("2026-03-02T10:00:00"));
    // Another day: its weighings' span.
    j = janelaDoGrafico({}, dia, dh("2026-03-05T10:00:00"), dh("2026-03-02T08:15:00"), dh("2026-03-02T11:45:00"));
    EXPECT_EQ(j.inicio, dh("2026-03-02T08:00:00"));
    // For a past date the present moment plays no part. The last weighing's quarter begins at
    // 11:45 and is included whole, which ends the window at 12:00.
    EXPECT_EQ(j.fim, dh("2026-03-02T12:00:00"));

    // The window includes its start but not its end: 08:00 to 09:00 gives four quarters, and the
    // entries at 09:00 and 07:45 fall outside. Entries of one quarter are added, 10.5 + 4.25 =
    // 14.75 kg and 1 + 1 = 2 boxes, and a quarter without weighings stays in the series with
    // zeros.
    const QList<Quarto> serie =
        serieQuartos({dh("2026-03-02T08:00:00"), dh("2026-03-02T09:00:00")}, {{dh("2026-03-02T08:15:00"), 10.5, 1},
                                                                              {dh("2026-03-02T08:15:00"), 4.25, 1},
                                                                              {dh("2026-03-02T08:45:00"), 3, 2},
                                                                              {dh("2026-03-02T09:00:00"), 99, 9},
                                                                              {dh("2026-03-02T07:45:00"), 99, 9}});
    ASSERT_EQ(serie.size(), 4);
    EXPECT_EQ(serie[0].caixas, 0);
    EXPECT_DOUBLE_EQ(serie[1].kg, 14.75);
    EXPECT_EQ(serie[1].caixas, 2);
    EXPECT_DOUBLE_EQ(serie[3].kg, 3);
}

namespace {

// A session that listens to the board's channel and counts what arrives.
class Ouvinte
{
public:
    // The listener must be built before the writes under test, because PostgreSQL delivers to a
    // session just what is committed after its LISTEN. The lambda keeps a pointer to this object,
    // so it must stay where it was built.
    Ouvinte()
    {
        m_db = TestDb::instance().connect(QStringLiteral("ouvinte"), qEnvironmentVariable("VORDO_TEST_ADMIN_USER"),
                                          qEnvironmentVariable("VORDO_TEST_ADMIN_PASSWORD"));
        QObject::connect(m_db.driver(), &QSqlDriver::notification,
                         [this](const QString &, QSqlDriver::NotificationSource, const QVariant &payload) {
                             m_recebidos << payload.toString();
                         });
        m_db.driver()->subscribeToNotification(QStringLiteral("vordo_painel"));
    }
    // Everything committed before this call has arrived once the marker sent now arrives.
    QStringList recolher()
    {
        // The counter makes each marker unique, so a marker that arrives late from an earlier call
        // can't end a later wait.
        const QString marca = QStringLiteral("marca-%1").arg(++m_marcas);
        // PostgreSQL queues notifications in commit order across sessions. The marker is therefore
        // a fence: an empty result proves that nothing was sent, with no need to wait a fixed
        // time.
        TestDb::instance().admin(QStringLiteral("NOTIFY vordo_painel, '%1'").arg(marca));
        QDeadlineTimer prazo(20000);
        // The driver reports notifications through the event loop, so the wait has to keep
        // processing events; the 20-second deadline stops a lost marker from hanging the test.
        while (!m_recebidos.contains(marca) && !prazo.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // ASSERT needs a function returning void, so a missing marker is reported with EXPECT and
        // what did arrive is still returned.
        EXPECT_TRUE(m_recebidos.contains(marca));
        QStringList r = m_recebidos;
        r.removeAll(marca);
        // Emptying the list makes each call answer for the statements since the previous one,
        // which the counts in the tests rely on.
        m_recebidos.clear();
        return r;
    }

private:
    QSqlDatabase m_db;
    QStringList m_recebidos;
    int m_marcas = 0;
};

// A failed ASSERT leaves just this helper, not the test that called it; the test goes on with its
// next statement.
void executar(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
}

QSqlDatabase operador()
{
    return TestDb::instance().connect(QStringLiteral("operador_painel"), QStringLiteral("operador"),
                                      TestDb::operatorPassword());
}

QSqlDatabase painelDb()
{
    return TestDb::instance().connect(QStringLiteral("painel"), QStringLiteral("vordo_painel"),
                                      qEnvironmentVariable("VORDO_PAINEL_PASSWORD", QStringLiteral("vordo_painel")));
}

// The row comes from a SELECT on the product's code, so a database without product 1003 inserts
// nothing and raises no error. The weighings belong to order 2, which the clean-ups and the checks
// below name again.
const char *const kInsere = "INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, "
                            "peso, data_movimento, nome_terminal) SELECT 2, sequencial_produto, %1, %2, "
                            "localtimestamp(0), '%3' FROM vordo_ven.produto WHERE codigo_produto = '1003'";

QString insere(int numero, const char *peso, const char *estacao)
{
    // The weight is passed as text and lands in the SQL as a numeric literal, so 12.345 reaches
    // the database without passing through a double. The last two values are filled in a single
    // pass.
    return QString::fromLatin1(kInsere).arg(numero).arg(QString::fromLatin1(peso), QString::fromLatin1(estacao));
}

} // namespace

// Each step writes as a station would and then calls recolher, so a count covers just that step.
// Outside BEGIN and COMMIT every statement commits by itself.
TEST(PainelBanco, OneNotificationPerStatementOnlyForCommittedChangesTheBoardShows)
{
    REQUIRE_TEST_DB();
    Ouvinte ouvinte;
    QSqlDatabase op = operador();
    executar(op, QStringLiteral("SET ROLE vordo_user"));

    executar(op, insere(8001, "10.5", "PAINEL01"));
    QStringList r = ouvinte.recolher();
    ASSERT_EQ(r.size(), 1) << qPrintable(r.join(u'\n'));
    EXPECT_TRUE(r[0].contains(QLatin1String("\"t\": \"pesagem\""))) << qPrintable(r[0]);
    EXPECT_TRUE(r[0].contains(QLatin1String("PAINEL01")));

    // Three weighings in one statement; then two statements of one transaction for the same
    // order and station; then a transaction rolled back.
    executar(op, QStringLiteral("INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, "
                                "numero, peso, data_movimento, nome_terminal) SELECT 2, p.sequencial_produto, n, 5, "
                                "localtimestamp(0), 'PAINEL01' FROM vordo_ven.produto p, generate_series(8002, 8004) n "
                                "WHERE p.codigo_produto = '1003'"));
    // Three rows and one notification: the count follows the statement, not the rows.
    EXPECT_EQ(ouvinte.recolher().size(), 1);
    // PostgreSQL folds equal payloads sent on one channel within a transaction. Two statements
    // give one notification here as long as the payload holds nothing that differs between 8005
    // and 8006, such as the number or the weight.
    executar(op, QStringLiteral("BEGIN"));
    executar(op, insere(8005, "1", "PAINEL01"));
    executar(op, insere(8006, "2", "PAINEL01"));
    executar(op, QStringLiteral("COMMIT"));
    EXPECT_EQ(ouvinte.recolher().size(), 1);
    executar(op, QStringLiteral("BEGIN"));
    executar(op, insere(8007, "1", "PAINEL01"));
    // NOTIFY is transactional: what a trigger sends is discarded with the rollback, so the board
    // does not hear of a weighing that never existed.
    executar(op, QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(ouvinte.recolher().isEmpty());

    // Clearing the ledger's links changes nothing the board shows; a weight does; a statement
    // that touches no row sends nothing.
    executar(op, QStringLiteral("UPDATE vordo_pec.pesagem_desossa SET sq_conta_corrente_entrada = NULL "
                                "WHERE numero BETWEEN 8001 AND 8006 AND id_ordem_producao = 2"));
    EXPECT_TRUE(ouvinte.recolher().isEmpty());
    executar(op, QStringLiteral("UPDATE vordo_pec.pesagem_desossa SET peso = 11 WHERE numero = 8001 AND "
                                "id_ordem_producao = 2"));
    EXPECT_EQ(ouvinte.recolher().size(), 1);
    executar(op, QStringLiteral("DELETE FROM vordo_pec.pesagem_desossa WHERE numero = -1"));
    EXPECT_TRUE(ouvinte.recolher().isEmpty());

    // A reversal of three weighings: one notification carrying them.
    executar(op, QStringLiteral("DELETE FROM vordo_pec.pesagem_desossa WHERE numero BETWEEN 8002 AND 8004 AND "
                                "id_ordem_producao = 2"));
    r = ouvinte.recolher();
    ASSERT_EQ(r.size(), 1);
    const Aviso aviso = lerAviso(r[0].toUtf8(), QDateTime::currentDateTime());
    EXPECT_EQ(aviso.tipo, QStringLiteral("estorno"));
    ASSERT_EQ(aviso.estornos.size(), 3);
    // The reversed weighings come in the order of their numbers, 8002 to 8004, so index 2 is 8004.
    EXPECT_EQ(aviso.estornos[2].numero, 8004);
    EXPECT_EQ(aviso.estornos[2].estacao, QStringLiteral("PAINEL01"));

    // A stoppage opened and told; a refusal logged.
    executar(op, QStringLiteral("INSERT INTO vordo_pcp.controle_parada_producao (id_controle_parada_producao, "
                                "id_linha_producao, estacao_trabalho, data_hora_inicio) VALUES (90001, 1, 'PAINEL01', "
                                "localtimestamp(0) - interval '3 minutes')"));
    executar(op, QStringLiteral("UPDATE vordo_pcp.controle_parada_producao SET data_hora_final = localtimestamp(0), "
                                "id_categoria_parada_motivo = 5 WHERE id_controle_parada_producao = 90001"));
    executar(
        op, QStringLiteral("INSERT INTO vordo_pec.pesagem_desossa_log (id_pesagem_desossa_log, id_ordem_producao, "
                           "data, username, descricao, liberacao) VALUES (nextval('vordo_pec.sq_pesagem_desossa_log'), "
                           "2, current_date, 'OPERADOR', 'PESO ACIMA DO LIMITE', 1)"));
    r = ouvinte.recolher();
    // Three separate commits arrive in order: the stoppage opened, the same stoppage closed with
    // its reason, then the refusal.
    ASSERT_EQ(r.size(), 3) << qPrintable(r.join(u'\n'));
    EXPECT_EQ(lerAviso(r[0].toUtf8(), {}).tipo, QStringLiteral("parada"));
    EXPECT_EQ(lerAviso(r[2].toUtf8(), {}).tipo, QStringLiteral("recusa"));
    EXPECT_EQ(lerAviso(r[2].toUtf8(), {}).logs.size(), 1);
    executar(op, QStringLiteral("DELETE FROM vordo_pec.pesagem_desossa WHERE numero BETWEEN 8001 AND 8006 AND "
                                "id_ordem_producao = 2"));
    executar(op, QStringLiteral("DELETE FROM vordo_pcp.controle_parada_producao WHERE id_controle_parada_producao = "
                                "90001"));
    // Draining here keeps the clean-up's own notifications from being left pending when the
    // listener goes away.
    ouvinte.recolher();
}

// The login's limits must come from its privileges. A read-only default is merely a setting that
// the session itself can change, so the refusals are tried with it switched off.
TEST(PainelBanco, TheBoardsLoginReadsWhatItShowsAndWritesNothing)
{
    REQUIRE_TEST_DB();
    QSqlDatabase db = painelDb();
    QSqlQuery q(db);
    for (const char *tabela :
         {"vordo_pec.pesagem_desossa", "vordo_pec.pesagem_desossa_total", "vordo_pec.pesagem_desossa_log",
          "vordo_pcp.controle_parada_producao", "vordo_pcp.ordem_producao", "vordo_pcp.turno"})
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabela))))
            << tabela << ": " << qPrintable(q.lastError().text());
    // Not even with its read-only default turned off.
    executar(db, QStringLiteral("SET default_transaction_read_only = off"));
    // PostgreSQL checks privileges before it looks for rows, so WHERE false still provokes the
    // refusal, and would change nothing if the privilege were there. The two SELECTs on tables
    // outside the board's needs and the call to the reversal function must fail as well.
    for (const char *sql : {"DELETE FROM vordo_pec.pesagem_desossa WHERE false",
                            "UPDATE vordo_pcp.ordem_producao SET situacao = situacao WHERE false",
                            "INSERT INTO vordo_pec.pesagem_desossa_log (id_ordem_producao, data) VALUES (1, now())",
                            "SELECT count(*) FROM vordo_pcp.parametros", "SELECT count(*) FROM vordo.vordo_session",
                            "SELECT pkg_pesagem_desossa.estornar_pesagem(1, 0)", "CREATE TABLE vordo_pec.x (a int)"})
        EXPECT_FALSE(q.exec(QString::fromLatin1(sql))) << sql;
    // Puts the session's default back, so the change does not outlast this test on a session that
    // is used again.
    executar(db, QStringLiteral("RESET default_transaction_read_only"));
}

// The operator's session writes and the board's own login reads, so lerQuadro is exercised with
// the privileges it really has. Its figures are compared with sums queried separately, since order
// 2 may hold other weighings besides these.
TEST(PainelBanco, TheBoardShowsTheDatabasesTotalsStationsStoppagesRefusalsAndReversals)
{
    REQUIRE_TEST_DB();
    QSqlDatabase op = operador();
    executar(op, QStringLiteral("SET ROLE vordo_user"));
    executar(op, insere(8101, "12.345", "PAINEL02"));
    executar(op, insere(8102, "7.5", "PAINEL02"));
    executar(op, QStringLiteral("INSERT INTO vordo_pcp.controle_parada_producao (id_controle_parada_producao, "
                                "id_linha_producao, estacao_trabalho, data_hora_inicio) VALUES (90002, 1, 'PAINEL03', "
                                "localtimestamp(0) - interval '90 seconds')"));
    QSqlDatabase db = painelDb();
    QSqlQuery hoje(db);
    // The date is taken from the server because the weighings are stamped with its clock; the test
    // machine's date could differ around midnight or in another time zone.
    ASSERT_TRUE(hoje.exec(QStringLiteral("SELECT current_date")) && hoje.next());
    const Tema tema{1, hoje.value(0).toDate()};

    Memoria memoria;
    // A reversed weighing no longer has a row to read, so the board can know of it just through
    // Memoria. This one is made up, with an id and number that this test never inserts.
    memoria.registrar(lerAviso(R"({"t":"estorno","pid":1,"pesagens":[{"id":-5,"ordem":2,"numero":77,"peso":3.5,
        "produto":0,"estacao":"PAINEL02","pesada":"2026-01-01T00:00:00"}]})",
                               QDateTime::currentDateTime()));
    QJsonObject quadro = lerQuadro(db, tema, memoria, Opcoes{});

    QSqlQuery soma(db);
    ASSERT_TRUE(
        soma.exec(QStringLiteral("SELECT count(*), sum(p.peso) FROM vordo_pec.pesagem_desossa p JOIN "
                                 "vordo_pcp.ordem_producao o USING (id_ordem_producao) JOIN vordo_pcp.tabela_pcp "
                                 "t USING (id_tabela_pcp) WHERE t.id_linha_producao = 1 AND "
                                 "t.data_programacao = current_date")) &&
        soma.next());
    const QJsonObject totais = quadro.value(QLatin1String("totais")).toObject();
    EXPECT_EQ(totais.value(QLatin1String("caixas")).toInteger(), soma.value(0).toLongLong());
    // Half a gram of tolerance absorbs the conversion to double of weights such as 12.345.
    EXPECT_NEAR(totais.value(QLatin1String("kg")).toDouble(), soma.value(1).toDouble(), 0.0005);

    // Indexed by name, so the checks do not depend on the order in which the board lists its
    // stations.
    QHash<QString, QJsonObject> estacoes;
    for (const QJsonValue &e : quadro.value(QLatin1String("estacoes")).toArray())
        estacoes.insert(e.toObject().value(QLatin1String("nome")).toString(), e.toObject());
    ASSERT_TRUE(estacoes.contains(QStringLiteral("PAINEL02")));
    const QJsonObject p2 = estacoes.value(QStringLiteral("PAINEL02"));
    EXPECT_EQ(p2.value(QLatin1String("estado")).toString(), QStringLiteral("pesando"));
    EXPECT_EQ(p2.value(QLatin1String("ultima")).toObject().value(QLatin1String("numero")).toInt(), 8102);
    EXPECT_EQ(p2.value(QLatin1String("ultima")).toObject().value(QLatin1String("produto")).toString(),
              QStringLiteral("1003"));
    EXPECT_EQ(p2.value(QLatin1String("caixas")).toInt(), 2);
    // With the default options the rate is averaged over five minutes: 2 boxes / 5 = 0.4 a minute.
    EXPECT_DOUBLE_EQ(p2.value(QLatin1String("porMinuto")).toDouble(), 2.0 / 5);
    const QJsonArray eventos = p2.value(QLatin1String("eventos")).toArray();
    ASSERT_EQ(eventos.size(), 1) << "the reversal under its station";
    EXPECT_EQ(eventos[0].toObject().value(QLatin1String("numero")).toInt(), 77);

    const QJsonObject p3 = estacoes.value(QStringLiteral("PAINEL03"));
    EXPECT_EQ(p3.value(QLatin1String("estado")).toString(), QStringLiteral("parada"));
    // The stoppage began 90 seconds before its insertion and goes on while the test runs, so the
    // figure has a lower bound and no exact value.
    EXPECT_GE(p3.value(QLatin1String("parada")).toObject().value(QLatin1String("segundos")).toInt(), 90);

    // The stoppage told: its category and reason; the station no longer stopped.
    executar(op, QStringLiteral("UPDATE vordo_pcp.controle_parada_producao SET data_hora_final = localtimestamp(0), "
                                "id_categoria_parada_motivo = 5 WHERE id_controle_parada_producao = 90002"));
    quadro = lerQuadro(db, tema, memoria, Opcoes{});
    for (const QJsonValue &e : quadro.value(QLatin1String("estacoes")).toArray())
        if (e.toObject().value(QLatin1String("nome")).toString() == QLatin1String("PAINEL03")) {
            const QJsonObject parada = e.toObject().value(QLatin1String("parada")).toObject();
            // No weighing was written for PAINEL03 in this test, so with its stoppage closed the
            // station falls to silent, not to weighing. The closed stoppage still travels with the
            // station, marked as not open and carrying its reason.
            EXPECT_EQ(e.toObject().value(QLatin1String("estado")).toString(), QStringLiteral("silenciosa"));
            EXPECT_EQ(parada.value(QLatin1String("motivo")).toString(), QStringLiteral("FALTA DE CARCAÇAS"));
            EXPECT_EQ(parada.value(QLatin1String("categoria")).toString(), QStringLiteral("MATÉRIA-PRIMA"));
            EXPECT_FALSE(parada.value(QLatin1String("aberta")).toBool());
        }

    // The order's weighed and planned figures.
    for (const QJsonValue &o : quadro.value(QLatin1String("ordens")).toArray())
        if (o.toObject().value(QLatin1String("id")).toInteger() == 2) {
            // The expected figures are read from the table at this point, so weighings that order
            // 2 already had are counted on both sides.
            QSqlQuery w(db);
            ASSERT_TRUE(w.exec(QStringLiteral("SELECT count(*), sum(peso) FROM vordo_pec.pesagem_desossa WHERE "
                                              "id_ordem_producao = 2")) &&
                        w.next());
            EXPECT_EQ(o.toObject().value(QLatin1String("caixas")).toInteger(), w.value(0).toLongLong());
            EXPECT_NEAR(o.toObject().value(QLatin1String("kg")).toDouble(), w.value(1).toDouble(), 0.0005);
        }
    EXPECT_FALSE(quadro.value(QLatin1String("quartos")).toArray().isEmpty());
    // Removes just the numbers this test inserted, leaving the rest of order 2 as it was for the
    // other tests on the same database.
    executar(op, QStringLiteral("DELETE FROM vordo_pec.pesagem_desossa WHERE numero IN (8101, 8102) AND "
                                "id_ordem_producao = 2"));
    executar(op, QStringLiteral("DELETE FROM vordo_pcp.controle_parada_producao WHERE id_controle_parada_producao = "
                                "90002"));
}
