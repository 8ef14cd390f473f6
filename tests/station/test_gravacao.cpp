/*
 * Checks the weighing writer against a live PostgreSQL test database. A test fills a weighing
 * record, draws an id from the sequence, hands both to `gravar` and reads the stored rows back
 * with SQL. The database is shared, so the tests that name a box use different lots, 500 to 505,
 * and settings or triggers changed through `admin` are put back by the test that changed them. The
 * concurrency tests give each extra station its own connection and thread, and two of them use a
 * lock wait seen in the server as proof that the stations really met.
 */
#include "espera.h"
#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/gravacaopesagem.h"
#include "testdb.h"

#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

using namespace estacao;

namespace {

// Order 1 (forequarters, line 1). The demo boxes 500 to 509 are in stock; 510 is consumed.
constexpr double kOrdem = 1;

// Gives the first column of the first row, or an invalid QVariant when the query returns no row.
QVariant valor(Database &db, const QString &sql)
{
    Query q(db, sql);
    return q.first() ? q.value(0) : QVariant();
}

QVariant valor(const QString &sql)
{
    return valor(TestDb::instance().db(), sql);
}

// No row, a NULL and a real zero all come back as 0, because `toInt` turns an invalid or null
// QVariant into 0.
int inteiro(const QString &sql)
{
    return valor(sql).toInt();
}

// Runs `trabalho` on a connection of its own, logged in as the operator, in the calling thread
// (a second station). The connection is gone when it returns.
template <typename F> void emOutraEstacao(const QString &nome, F &&trabalho)
{
    {
        Database base(nome);
        // Connecting happens here, in the calling thread, because Qt allows a database connection
        // to be used only from the thread that created it.
        base.adopt(TestDb::instance().connect(nome, QStringLiteral("operador"), TestDb::operatorPassword()));
        trabalho(base);
        base.connection().close();
    }
    // Qt wants no live QSqlDatabase copy or query on a connection when it is removed, so the block
    // above ends first and destroys `base`.
    QSqlDatabase::removeDatabase(nome);
}

// Another session of the test database waits on a lock (a row or a transaction).
bool outraSessaoEsperaBloqueio()
{
    return esperar(
        [] {
            // pg_stat_activity covers the whole server, so the filter keeps to this database and
            // leaves out the polling session itself. The count tells that some other session
            // waits, not which one, so a caller must arrange that only its second station can be
            // blocked.
            Query q(TestDb::instance().db(), "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                             " AND wait_event_type = 'Lock' AND pid <> pg_backend_pid()");
            return q.first() && q.integer("count") > 0;
        },
        30000);
}

DadosPesagem pesagemLeitor(double lote, const QString &etiqueta)
{
    // Fields not set below keep their initial values. Callers change single fields afterwards, and
    // pass lot 0 with an empty label for a weighing without a box.
    DadosPesagem d{};
    d.idOrdemProducao = kOrdem;
    d.codigoProduto = QStringLiteral("1001");
    d.formaEntrada = Leitor;
    d.usuario = QStringLiteral("OPERADOR");
    d.nomeTerminal = QStringLiteral("DESOSSA01");
    d.pesoGravar = 21.4;
    d.idLoteEntrada = lote;
    d.etiqueta = etiqueta;
    d.codBarra = etiqueta;
    return d;
}

// The tests share one connection through `db()`. A transaction left open on it would carry over
// into the next test, which is why several of them check `inTransaction()` after a refused or
// failed write.
class Gravacao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        TestDb::instance();
    }
    Database &db() { return TestDb::instance().db(); }
    // The id is drawn before the write and on the connection that will write. PostgreSQL does not
    // roll sequences back, so a refused or failed weighing uses up its id and leaves a gap.
    double novoId(Database &base) { return proximoSequencial(QStringLiteral("vordo_pec.sq_pesagem_desossa"), base); }
    double novoId() { return novoId(db()); }
};

TEST_F(Gravacao, LeitorConsomeOLoteDaCaixaLida)
{
    GravacaoPesagem gravacao(db());
    const double id = novoId();
    const ResultadoGravacao r = gravacao.gravar(pesagemLeitor(500, QStringLiteral("00010500")), id);
    ASSERT_FALSE(r.foiRecusada()) << r.mensagem.toStdString();
    ASSERT_EQ(r.pesagens, QList<double>{id});

    Query q(db(), "SELECT id_lote_entrada, forma_entrada, etiqueta_rastreabilidade, peso::float8 AS peso, numero,"
                  " nome_terminal FROM vordo_pec.pesagem_desossa WHERE id_pesagem_desossa = :id");
    q.bind("id", id);
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.num("id_lote_entrada"), 500);
    EXPECT_EQ(q.text("forma_entrada"), "L");
    EXPECT_EQ(q.text("etiqueta_rastreabilidade"), "00010500");
    EXPECT_DOUBLE_EQ(q.num("peso"), 21.4);
    EXPECT_EQ(q.text("nome_terminal"), "DESOSSA01");
    // Consuming a lot means marking it cancelled with today's date and the weighing's user. The
    // count is 1 only if all three were set on lot 500.
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 500 AND cancelado = 1"
                      " AND data_cancelamento = current_date AND usuario_cancelamento = 'OPERADOR'"),
              1);
    // Asked on the connection that has just written, since what matters is the state in which the
    // write leaves that session.
    EXPECT_EQ(inteiro("SELECT pkg_rpl.em_modo_replicacao()"), 0);

    // The same box weighed again is refused by the database and leaves nothing behind.
    const double outro = novoId();
    // A refusal by the database arrives as a DbError, while the writer's own checks return a
    // result whose `foiRecusada()` is true. Callers have to handle both.
    EXPECT_THROW(gravacao.gravar(pesagemLeitor(500, QStringLiteral("00010500")), outro), DbError);
    // The 'f' format with no decimals prints the id as a whole number. The default format keeps
    // six significant digits and would turn 1234567 into 1.23457e+06.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_pesagem_desossa = %1")
                          .arg(outro, 0, 'f', 0)),
              0);
    // PostgreSQL rejects further commands in a failed transaction until it is rolled back, so the
    // connection is usable again only if the writer has ended it.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(Gravacao, BalancaSemEtiquetaNaoTocaLote)
{
    // Counts the cancelled lots of the whole table, so the comparison at the end also notices a
    // lot other than 501 being consumed.
    const int cancelados = inteiro("SELECT count(*) FROM vordo_pcp.lote_entrada WHERE cancelado = 1");
    DadosPesagem d = pesagemLeitor(501, QStringLiteral("00010501"));
    d.formaEntrada = Balanca; // a lot left over from an earlier read is never consumed by the scale mode
    GravacaoPesagem gravacao(db());
    const double id = novoId();
    ASSERT_FALSE(gravacao.gravar(d, id).foiRecusada());
    Query q(db(), "SELECT id_lote_entrada, forma_entrada, etiqueta_rastreabilidade FROM vordo_pec.pesagem_desossa"
                  " WHERE id_pesagem_desossa = :id");
    q.bind("id", id);
    ASSERT_TRUE(q.first());
    // The record carried both lot 501 and its label. In scale mode neither is stored.
    EXPECT_TRUE(q.isNull("id_lote_entrada"));
    EXPECT_TRUE(q.isNull("etiqueta_rastreabilidade"));
    EXPECT_EQ(q.text("forma_entrada"), "B");
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pcp.lote_entrada WHERE cancelado = 1"), cancelados);
}

TEST_F(Gravacao, PecasDividemOPesoEOUltimoLevaOResto)
{
    // The weight per piece is cut to whole grams, not rounded: 10.0 / 3 gives 3.333, and 10.0009
    // gives 10.000 where rounding would give 10.001.
    EXPECT_DOUBLE_EQ(pesoUnitario(10.0, 3), 3.333);
    EXPECT_DOUBLE_EQ(pesoUnitario(10.0009, 1), 10.0);
    // 7.9 has no exact binary form, so this guards against the cut dropping a gram and giving
    // 7.899.
    EXPECT_DOUBLE_EQ(pesoUnitario(7.9, 1), 7.9);

    DadosPesagem d = pesagemLeitor(502, QStringLiteral("00010502"));
    d.formaEntrada = LeitorEBalanca;
    d.pesoGravar = 10.0;
    d.pecas = 3;
    d.taraGancheira = 1.5;
    GravacaoPesagem gravacao(db());
    const double id = novoId();
    const ResultadoGravacao r = gravacao.gravar(d, id);
    ASSERT_FALSE(r.foiRecusada());
    ASSERT_EQ(r.pesagens.size(), 3);
    EXPECT_EQ(r.pesagens[0], id);
    // The first piece takes the id passed in. The writer draws the others itself, so they come out
    // higher.
    EXPECT_GT(r.pesagens[1], r.pesagens[0]);
    EXPECT_GT(r.pesagens[2], r.pesagens[1]);

    // Ids only grow and nothing else writes to order 1 meanwhile, so `>= :id` selects just the
    // pieces of this weighing.
    Query q(db(), "SELECT peso::float8 AS peso, numero, tara_gancheira::float8 AS tara, id_lote_entrada"
                  " FROM vordo_pec.pesagem_desossa WHERE id_pesagem_desossa >= :id AND id_ordem_producao = 1"
                  " ORDER BY id_pesagem_desossa");
    q.bind("id", id);
    q.exec();
    QList<double> pesos;
    QList<int> numeros;
    while (q.next()) {
        pesos.append(q.num("peso"));
        numeros.append(q.integer("numero"));
        EXPECT_EQ(q.num("tara"), 0); // the hook-rack tare goes to a single piece only
        EXPECT_EQ(q.num("id_lote_entrada"), 502);
    }
    // Two pieces of 3.333 make 6.666, and the last takes 10.0 - 6.666 = 3.334, so the pieces add
    // up to the weight on the scale.
    EXPECT_EQ(pesos, (QList<double>{3.333, 3.333, 3.334}));
    ASSERT_EQ(numeros.size(), 3);
    EXPECT_EQ(numeros[1], numeros[0] + 1);
    EXPECT_EQ(numeros[2], numeros[1] + 1);
}

TEST_F(Gravacao, QuarteioAutomaticoCriaQuarteioELoteConsumidos)
{
    TestDb::instance().admin("UPDATE vordo.config_vordo SET gerar_estoque_abate = 'X'");
    // No box is given: the lot is created by the write itself and its id comes back in `lotes`.
    DadosPesagem d = pesagemLeitor(0, {});
    d.codigoProduto = QStringLiteral("1002"); // hindquarters: quartered automatically in the demo
    d.formaEntrada = Balanca;
    d.pesoGravar = 55.2;
    d.idLinhaProducao = 1;
    d.formatoNumeroCaixa = QStringLiteral("00000000");
    d.dataProducao = QDate::currentDate();
    d.diasValidade = 7;
    d.taraExibida = -3.3;
    GravacaoPesagem gravacao(db());
    const double id = novoId();
    const ResultadoGravacao r = gravacao.gravar(d, id);
    // Put back before the first ASSERT, because a failed ASSERT leaves the function and the
    // setting would stay on for the tests that follow.
    TestDb::instance().admin("UPDATE vordo.config_vordo SET gerar_estoque_abate = NULL");
    ASSERT_FALSE(r.foiRecusada());
    ASSERT_EQ(r.lotes.size(), 1);
    ASSERT_GT(r.lotes[0], 0);

    // The inner joins go from the weighing to its lot and on to the quarteio, so no row comes back
    // unless all three were written and linked.
    Query q(db(), "SELECT le.origem, le.quarteio, le.desossa, le.liberado, le.cancelado, le.numero_caixa,"
                  " le.data_validade - current_date AS validade, le.tara_embalagem::float8 AS tara_embalagem,"
                  " q.origem AS origem_quarteio, q.forma_pesagem, q.quarteio_gerado, q.tara::float8 AS tara"
                  " FROM vordo_pec.pesagem_desossa p"
                  " JOIN vordo_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada"
                  " JOIN vordo_pcp.quarteio q ON q.id_lote_entrada = le.id_lote_entrada"
                  " WHERE p.id_pesagem_desossa = :id");
    q.bind("id", id);
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.text("origem"), "QA");
    EXPECT_EQ(q.integer("quarteio"), 1);
    EXPECT_EQ(q.integer("desossa"), 1);
    EXPECT_EQ(q.integer("liberado"), 0);
    // The lot is created and consumed in the same write, so it never remains as stock.
    EXPECT_EQ(q.integer("cancelado"), 1);
    // Eight characters, as many as the mask in `formatoNumeroCaixa`.
    EXPECT_EQ(q.text("numero_caixa").size(), 8);
    // The production date is today and `diasValidade` is 7, so the validity falls seven days after
    // current_date.
    EXPECT_EQ(q.integer("validade"), 7);
    EXPECT_DOUBLE_EQ(q.num("tara_embalagem"), 0.9); // one individual package and the box
    EXPECT_EQ(q.text("origem_quarteio"), "D");
    EXPECT_EQ(q.text("forma_pesagem"), "Q");
    EXPECT_EQ(q.integer("quarteio_gerado"), 1);
    // The displayed tare is stored with its sign, negative as on the screen.
    EXPECT_DOUBLE_EQ(q.num("tara"), -3.3);
}

TEST_F(Gravacao, RecusasDentroDaGravacao)
{
    struct Caso
    {
        const char *nome;
        double taraGancheira, taraCarretilha;
        RecusaGravacao recusa;
        const char *texto;
    };
    // Each case makes just one tare negative, so the refusal code and the message can be tied to
    // that tare.
    const Caso casos[] = {
        {"gancheira", -0.5, 0, RecusaGravacao::TaraGancheira, "Valor da tara gancheira não pode ser menor que zero!"},
        {"carretilha", 0, -0.1, RecusaGravacao::TaraCarretilha,
         "Valor da tara carretilha não pode ser menor que zero!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DadosPesagem d = pesagemLeitor(503, QStringLiteral("00010503"));
        d.taraGancheira = c.taraGancheira;
        d.taraCarretilha = c.taraCarretilha;
        GravacaoPesagem gravacao(db());
        const double id = novoId();
        const ResultadoGravacao r = gravacao.gravar(d, id);
        EXPECT_EQ(r.recusa, c.recusa);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.texto));
        EXPECT_TRUE(r.pesagens.isEmpty());
        // The refused write leaves the lot in stock, which also lets the second case use the same
        // box.
        EXPECT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 503"), 0);
        EXPECT_FALSE(db().inTransaction());
    }
}

// A failure anywhere in the write: the capote routine or the lot's consumption. Nothing of the
// weighing stays and the replication mode is off again.
TEST_F(Gravacao, FalhaDoBancoDesfazTudo)
{
    // One trigger function serves both cases and names the failing table in its message. The
    // product is given a capote and a percentage so that the write reaches the capote table, where
    // the first case's trigger fires.
    TestDb::instance().admin("CREATE FUNCTION vordo_pec.falha_teste() RETURNS trigger LANGUAGE plpgsql AS "
                             "$$ BEGIN RAISE EXCEPTION 'falha provocada em %', TG_TABLE_NAME; END $$;"
                             "UPDATE vordo_ven.produto SET sequencial_produto_capote = 3, percentual_capote = 5 WHERE "
                             "sequencial_produto = 1");
    struct Caso
    {
        const char *nome;
        const char *gatilho;
        const char *remover;
    };
    const Caso casos[] = {
        {"capote",
         "CREATE TRIGGER falha BEFORE INSERT ON vordo_pec.pesagem_desossa_capote FOR EACH ROW EXECUTE FUNCTION "
         "vordo_pec.falha_teste()",
         "DROP TRIGGER falha ON vordo_pec.pesagem_desossa_capote"},
        {"lote",
         "CREATE TRIGGER falha BEFORE UPDATE ON vordo_pcp.lote_entrada FOR EACH ROW EXECUTE FUNCTION "
         "vordo_pec.falha_teste()",
         "DROP TRIGGER falha ON vordo_pcp.lote_entrada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TestDb::instance().admin(c.gatilho);
        const int antes = inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa");
        DadosPesagem d = pesagemLeitor(504, QStringLiteral("00010504"));
        d.pecas = 2; // the first piece is written before the failure and must go too
        d.formaEntrada = LeitorEBalanca;
        GravacaoPesagem gravacao(db());
        try {
            gravacao.gravar(d, novoId());
            // ADD_FAILURE records the failure and carries on, unlike an ASSERT, so the trigger is
            // still dropped below.
            ADD_FAILURE() << "the write should fail";
        } catch (const DbError &e) {
            // The text shows that the write stopped at the provoked fault and not at some other
            // database error.
            EXPECT_TRUE(e.message().contains(QStringLiteral("falha provocada"))) << e.message().toStdString();
        }
        // Left in place, the trigger would make later writes to its table fail, in the next case
        // and in other tests.
        TestDb::instance().admin(c.remover);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa"), antes);
        EXPECT_EQ(inteiro("SELECT cancelado FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = 504"), 0);
        EXPECT_EQ(inteiro("SELECT pkg_rpl.em_modo_replicacao()"), 0);
        // With `true` as second argument, current_setting gives NULL instead of an error for a
        // setting never made in this session, and coalesce reads that as '0'.
        EXPECT_EQ(valor("SELECT coalesce(current_setting('pkg_lote_entrada.v_setando_expedido_cancelado', true), '0')")
                      .toString(),
                  "0");
    }
    // With the faults gone the same box is written, capote included.
    GravacaoPesagem gravacao(db());
    const double id = novoId();
    ASSERT_FALSE(gravacao.gravar(pesagemLeitor(504, QStringLiteral("00010504")), id).foiRecusada());
    // The capote weight is 5 percent of the 21.4 set by `pesagemLeitor`: 21.4 * 0.05 = 1.07.
    EXPECT_EQ(valor(QStringLiteral("SELECT peso::float8 FROM vordo_pec.pesagem_desossa_capote "
                                   "WHERE id_pesagem_desossa = %1")
                        .arg(id, 0, 'f', 0))
                  .toDouble(),
              1.07);
    TestDb::instance().admin("UPDATE vordo_ven.produto SET sequencial_produto_capote = NULL, percentual_capote = NULL"
                             " WHERE sequencial_produto = 1");
}

// Two stations weigh the same box at once: the first holds the lot's row inside its open
// transaction, the second waits on it and, once the first commits, is refused.
TEST_F(Gravacao, DuasEstacoesMesmaCaixaUmaSoConsome)
{
    Database estacaoA(QStringLiteral("estacao_a"));
    estacaoA.adopt(TestDb::instance().connect(QStringLiteral("estacao_a"), QStringLiteral("operador"),
                                              TestDb::operatorPassword()));
    const double idA = novoId(estacaoA);
    // Opened around `gravar`, so that the locks taken by the write last until the commit below.
    // The pointer lets the test end the transaction at a chosen moment.
    auto transacaoA = std::make_unique<Transaction>(estacaoA);
    GravacaoPesagem gravacaoA(estacaoA);
    ASSERT_FALSE(gravacaoA.gravar(pesagemLeitor(505, QStringLiteral("00010505")), idA).foiRecusada());

    // Atomic because it is read while station B is still running. `erroB` and `idB` can be plain
    // variables, as they are read only after `join()`.
    std::atomic<bool> terminou{false};
    QString erroB;
    double idB = 0;
    // Until `join()` the checks are EXPECT and not ASSERT: returning early would destroy a
    // std::thread still joinable, which ends the process. For the same reason the DbError is
    // caught inside the thread and kept as text.
    std::thread estacaoB([&] {
        emOutraEstacao(QStringLiteral("estacao_b"), [&](Database &b) {
            idB = proximoSequencial(QStringLiteral("vordo_pec.sq_pesagem_desossa"), b);
            GravacaoPesagem gravacaoB(b);
            try {
                gravacaoB.gravar(pesagemLeitor(505, QStringLiteral("00010505")), idB);
            } catch (const DbError &e) {
                erroB = e.message();
            }
        });
        terminou = true;
    });
    // B must be waiting while A's write is open.
    EXPECT_TRUE(outraSessaoEsperaBloqueio());
    EXPECT_FALSE(terminou.load());
    // The commit has to come before `join()`. B waits on A's lock, so joining first would never
    // return.
    transacaoA->commit();
    transacaoA.reset();
    estacaoB.join();

    EXPECT_TRUE(erroB.contains(QStringLiteral("já foi baixado por outra pesagem"))) << erroB.toStdString();
    EXPECT_EQ(inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_lote_entrada = 505"), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_pesagem_desossa = %1")
                          .arg(idB, 0, 'f', 0)),
              0);
    estacaoA.connection().close();
}

// Two stations on one order: the second one's number waits for the first one's transaction and
// then follows the number the first one wrote.
TEST_F(Gravacao, SegundaEstacaoNaMesmaOrdemTomaONumeroSeguinte)
{
    // Without a box the two stations have no lot to compete for, only the next number of the
    // order.
    DadosPesagem d = pesagemLeitor(0, {});
    d.formaEntrada = Balanca;
    Database estacaoA(QStringLiteral("numero_a"));
    estacaoA.adopt(
        TestDb::instance().connect(QStringLiteral("numero_a"), QStringLiteral("operador"), TestDb::operatorPassword()));
    auto transacaoA = std::make_unique<Transaction>(estacaoA);
    GravacaoPesagem gravacaoA(estacaoA);
    const ResultadoGravacao a = gravacaoA.gravar(d, novoId(estacaoA));
    ASSERT_EQ(a.numeros.size(), 1);

    ResultadoGravacao b;
    QString erroB;
    std::thread estacaoB([&] {
        emOutraEstacao(QStringLiteral("numero_b"), [&](Database &base) {
            GravacaoPesagem gravacaoB(base);
            try {
                b = gravacaoB.gravar(d, novoId(base));
            } catch (const DbError &e) {
                erroB = e.message();
            }
        });
    });
    EXPECT_TRUE(outraSessaoEsperaBloqueio());
    transacaoA->commit();
    transacaoA.reset();
    estacaoB.join();
    estacaoA.connection().close();

    ASSERT_TRUE(erroB.isEmpty()) << erroB.toStdString();
    ASSERT_EQ(b.numeros.size(), 1);
    EXPECT_EQ(b.numeros[0], a.numeros[0] + 1);
    Query q(db(), "SELECT numero FROM vordo_pec.pesagem_desossa WHERE id_pesagem_desossa = :id");
    // `value(0)` gives 0 for an empty list instead of reading out of range, and the query then
    // finds no row.
    q.bind("id", b.pesagens.value(0));
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.integer("numero"), a.numeros[0] + 1);
}

// Eight stations weigh one order at once, each piece in its own transaction: every weighing is
// written, and the order's numbers are unique and without gaps. The database refuses a second
// weighing with a number the order already has, whoever writes it.
TEST_F(Gravacao, OitoEstacoesNumaOrdemNumerosUnicos)
{
    constexpr int kEstacoes = 8;
    constexpr int kPesagens = 25;
    constexpr double kOrdemCarga = 2;
    // Rows already in the order are counted first, so the check below does not depend on what the
    // database held before.
    const int antes = inteiro("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 2");
    std::atomic<int> gravadas{0};
    // One slot per station, allocated before any thread starts. Each thread writes only its own
    // slot, so no lock is needed.
    std::vector<QString> erros(kEstacoes);
    std::vector<std::thread> estacoes;
    for (int e = 0; e < kEstacoes; ++e)
        estacoes.emplace_back([&, e] {
            // Qt connection names are global to the process, so each station needs its own. `e` is
            // captured by value because the loop goes on changing it.
            emOutraEstacao(QStringLiteral("carga_%1").arg(e), [&](Database &base) {
                DadosPesagem d = pesagemLeitor(0, {});
                d.idOrdemProducao = kOrdemCarga;
                d.codigoProduto = QStringLiteral("1003");
                d.formaEntrada = Balanca;
                d.nomeTerminal = QStringLiteral("CARGA%1").arg(e);
                GravacaoPesagem gravacao(base);
                try {
                    // The first DbError ends this station's loop, so a failure shows both in
                    // `erros` and in a total below 8 * 25 = 200.
                    for (int i = 0; i < kPesagens; ++i)
                        gravadas += int(gravacao.gravar(d, novoId(base)).pesagens.size());
                } catch (const DbError &erro) {
                    erros[e] = erro.message();
                }
            });
        });
    for (std::thread &t : estacoes)
        t.join();
    for (const QString &erro : erros)
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();

    EXPECT_EQ(gravadas.load(), kEstacoes * kPesagens);
    Query q(db(), "SELECT count(*) AS linhas, count(DISTINCT numero) AS numeros, max(numero) AS maior,"
                  " min(numero) AS menor FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 2");
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.integer("linhas"), antes + kEstacoes * kPesagens);
    // Distinct numbers equal to the row count, with minimum 1 and maximum equal to that count,
    // leave no room for a gap. With 3 rows beforehand, for example, the 203 rows carry exactly 1
    // to 203.
    EXPECT_EQ(q.integer("numeros"), q.integer("linhas"));
    EXPECT_EQ(q.integer("menor"), 1);
    EXPECT_EQ(q.integer("maior"), q.integer("linhas"));

    // Inserted directly, without the writer. Number 1 is known to be taken, since it is the
    // minimum just checked.
    EXPECT_THROW(execSql("INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso,"
                         " data_movimento) VALUES (2, 3, 1, 1, localtimestamp)",
                         {}, db()),
                 DbError);
}

} // namespace

namespace {

// Weighings whose order and location (none counted as 0) disagree with the running totals.
int totaisDiferentes()
{
    // Returns how many order and location groups disagree, 0 when all match. The full join keeps
    // groups found on one side only, and IS DISTINCT FROM counts their NULLs as a difference where
    // `<>` would not. Totals with quantity 0 are left out, as a group without weighings has no row
    // to compare with.
    return inteiro("SELECT count(*) FROM (SELECT id_ordem_producao, coalesce(id_local_producao, 0) AS local,"
                   " count(*) AS quantidade, sum(peso) AS peso FROM vordo_pec.pesagem_desossa GROUP BY 1, 2) p"
                   " FULL JOIN (SELECT * FROM vordo_pec.pesagem_desossa_total WHERE quantidade <> 0) t"
                   " ON t.id_ordem_producao = p.id_ordem_producao AND t.id_local_producao = p.local"
                   " WHERE p.quantidade IS DISTINCT FROM t.quantidade OR p.peso IS DISTINCT FROM t.peso");
}

} // namespace

// The order's running totals follow its weighings whatever writes them: the demo load, the
// writer, and rows changed, moved to another order or location, and removed.
TEST_F(Gravacao, TotaisDaOrdemSeguemAsPesagens)
{
    // Checked before writing anything, so a difference found later comes from this test's own
    // changes.
    EXPECT_EQ(totaisDiferentes(), 0);
    DadosPesagem d = pesagemLeitor(0, {});
    d.formaEntrada = Balanca;
    d.pecas = 2;
    GravacaoPesagem gravacao(db());
    ASSERT_EQ(gravacao.gravar(d, novoId()).pesagens.size(), 2);
    EXPECT_EQ(totaisDiferentes(), 0);

    // Each statement changes the totals another way: weight alone, location, order, removal. The
    // move to order 3 adds 1000 to the numbers because an order refuses a number it already has.
    for (const char *sql : {"UPDATE vordo_pec.pesagem_desossa SET peso = peso + 1.5 WHERE id_ordem_producao = 1",
                            "UPDATE vordo_pec.pesagem_desossa SET id_local_producao = 1 WHERE id_ordem_producao = 2",
                            "UPDATE vordo_pec.pesagem_desossa SET id_ordem_producao = 3, numero = numero + 1000"
                            " WHERE id_ordem_producao = 4",
                            "DELETE FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 7"}) {
        SCOPED_TRACE(sql);
        // Plain SQL that bypasses GravacaoPesagem, so the totals can stay right only if the
        // database itself maintains them.
        TestDb::instance().admin(QString::fromUtf8(sql));
        EXPECT_EQ(totaisDiferentes(), 0);
    }
}
