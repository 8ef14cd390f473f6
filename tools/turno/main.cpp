// vordo_turno: a shift of the deboning room, simulated. N stations (the real host with the real
// module, offscreen, each with its own scale, reader and label printer simulators) weigh one
// order on one database, driven as operators drive them; faults on a schedule by option. At the
// end the invariants are checked against the database and the printers' files and printed as a
// table, with the figures each station saw; the exit code is 1 when an invariant fails.
// See tools/README.md.

#include "estacao.h"
#include "plugin/database.h"
#include "verificacao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <random>

#include <unistd.h>

using namespace turno;

namespace {

// Filled once by lerOpcoes and then read by reference from several threads, so it must stay
// unchanged and outlive them. `c` is the pattern for the stations: rodar copies it and sets folder
// and duration for its run.
struct Opcoes
{
    int estacoes = 2;
    double minutos = 1, minutosSolo = 0;
    bool falhas = false;
    int falhaACadaS = 20;
    // The failover: the primary's and the standby's data folders, and PostgreSQL's programs.
    bool failover = false;
    QString dadosPrimario, dadosStandby, pgBin;
    // The admin user prepares the database, causes the faults and runs the checks; the stations
    // log in as c.usuario.
    QString adminUsuario, adminSenha;
    QString pasta;
    Configuracao c;
};

// The host beside this program (both installed), else the build's.
QString hostPadrao()
{
    // The simulators, in contrast, are looked for beside this program without a fallback, see
    // c.binarios.
    const QString aoLado = QCoreApplication::applicationDirPath() + QStringLiteral("/desossa_host");
    return QFileInfo::exists(aoLado) ? aoLado : QStringLiteral(VORDO_HOST_PATH);
}

// An empty variable counts as unset and gives the default.
QString ambiente(const char *nome, const QString &padrao)
{
    const QString v = qEnvironmentVariable(nome);
    return v.isEmpty() ? padrao : v;
}

// For server and users the command line wins over the environment, and the environment over the
// built-in default.
Opcoes lerOpcoes(const QCoreApplication &app)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("A simulated shift of the deboning stations on one database."));
    p.addHelpOption();
    p.addOptions({
        {QStringLiteral("stations"), QStringLiteral("stations (2)"), QStringLiteral("n"), QStringLiteral("2")},
        {QStringLiteral("minutes"), QStringLiteral("length of the shift (1)"), QStringLiteral("m"),
         QStringLiteral("1")},
        {QStringLiteral("solo-minutes"),
         QStringLiteral("first one station alone for this long, for the N/1 ratio (0: not)"), QStringLiteral("m"),
         QStringLiteral("0")},
        {QStringLiteral("faults"), QStringLiteral("faults on a schedule")},
        {QStringLiteral("fault-every"), QStringLiteral("seconds between two faults (20)"), QStringLiteral("s"),
         QStringLiteral("20")},
        {QStringLiteral("failover"),
         QStringLiteral("halfway through the shift the primary dies (pg_ctl stop -m immediate) and the standby is "
                        "promoted; --server names both servers")},
        {QStringLiteral("primary-data"), QStringLiteral("the primary's data folder (--failover)"),
         QStringLiteral("dir")},
        {QStringLiteral("standby-data"), QStringLiteral("the standby's data folder (--failover)"),
         QStringLiteral("dir")},
        {QStringLiteral("server"),
         QStringLiteral("host:port/database, or host:port,host:port/database (VORDO_DB_SERVER)"),
         QStringLiteral("server")},
        {QStringLiteral("user"), QStringLiteral("operator's database user (VORDO_DB_USER, operador)"),
         QStringLiteral("user")},
        {QStringLiteral("admin-user"),
         QStringLiteral("user that prepares and checks the shift (VORDO_TURNO_ADMIN_USER, postgres)"),
         QStringLiteral("user")},
        {QStringLiteral("order"), QStringLiteral("production order weighed (1)"), QStringLiteral("id"),
         QStringLiteral("1")},
        {QStringLiteral("work-dir"), QStringLiteral("folder for the stations' files (a temporary one)"),
         QStringLiteral("dir")},
        {QStringLiteral("trace"), QStringLiteral("every screen report and operator command on stderr")},
        {QStringLiteral("seed"), QStringLiteral("seed of the operators' choices (1)"), QStringLiteral("n"),
         QStringLiteral("1")},
    });
    p.process(app);
    Opcoes o;
    // Text that is no number converts to 0, and max then makes it one station; the divisions and
    // remainders by the number of stations rely on at least one.
    o.estacoes = std::max(1, p.value(QStringLiteral("stations")).toInt());
    o.minutos = p.value(QStringLiteral("minutes")).toDouble();
    o.minutosSolo = p.value(QStringLiteral("solo-minutes")).toDouble();
    o.falhas = p.isSet(QStringLiteral("faults"));
    // Five seconds at least, a little more than the 4 s a fault lasts: --fault-every 2 becomes 5.
    o.falhaACadaS = std::max(5, p.value(QStringLiteral("fault-every")).toInt());
    o.pasta = p.value(QStringLiteral("work-dir"));
    o.failover = p.isSet(QStringLiteral("failover"));
    o.dadosPrimario = p.value(QStringLiteral("primary-data"));
    o.dadosStandby = p.value(QStringLiteral("standby-data"));
    o.pgBin = ambiente("PG_BIN", QStringLiteral("/usr/lib/postgresql/15/bin"));
    o.c.servidor = p.isSet(QStringLiteral("server"))
                       ? p.value(QStringLiteral("server"))
                       : ambiente("VORDO_DB_SERVER", QStringLiteral("127.0.0.1:5432/vordo"));
    o.c.usuario = p.isSet(QStringLiteral("user")) ? p.value(QStringLiteral("user"))
                                                  : ambiente("VORDO_DB_USER", QStringLiteral("operador"));
    // Passwords only from the environment, never from the command line.
    o.c.senha = ambiente("VORDO_DB_PASSWORD", QStringLiteral("operador"));
    o.adminUsuario = p.isSet(QStringLiteral("admin-user"))
                         ? p.value(QStringLiteral("admin-user"))
                         : ambiente("VORDO_TURNO_ADMIN_USER", QStringLiteral("postgres"));
    // Has no default, unlike the operator's password; unset means an empty password.
    // Estacao::iniciar removes the variable from the host's environment.
    o.adminSenha = qEnvironmentVariable("VORDO_TURNO_ADMIN_PASSWORD");
    o.c.ordem = p.value(QStringLiteral("order")).toDouble();
    o.c.semente = p.value(QStringLiteral("seed")).toUInt();
    o.c.binarios = QCoreApplication::applicationDirPath();
    o.c.rastro = p.isSet(QStringLiteral("trace"));
    o.c.host = ambiente("VORDO_TURNO_HOST", hostPadrao());
    return o;
}

// Opens an admin session. The main thread and the fault thread call this with a Database of their
// own, so a lock held by a fault doesn't occupy the session of the checks.
void conectar(Database &db, const Opcoes &o)
{
    db.setParams({QStringLiteral("SERVER NAME=") + o.c.servidor, QStringLiteral("USER NAME=") + o.adminUsuario,
                  QStringLiteral("PASSWORD=") + o.adminSenha});
    db.open();
    // Silences notices, such as the one PostgreSQL gives when DROP SCHEMA IF EXISTS finds nothing
    // to drop.
    execSql(QStringLiteral("SET client_min_messages = warning"), {}, db);
}

// First column of the first row, or 0 when there is no row. The queries here cast to float8 and
// turn a null maximum into 0 themselves.
double numero(Database &db, const QString &sql, const QVariantMap &binds = {})
{
    Query q(db, sql);
    for (auto it = binds.begin(); it != binds.end(); ++it)
        q.bind(it.key(), it.value());
    return q.first() ? q.value(0).toDouble() : 0;
}

// The station as a deboning room runs it: every entry mode allowed to the operator, the order
// open with room for the whole shift.
void prepararOrdem(Database &db, double ordem)
{
    // These settings and the order's row keep their new values after the shift; the clean-up at
    // the end drops just the turno schema.
    for (const char *sql :
         {"UPDATE vordo_rh.funcionario SET permite_pesagem_desossa_manual = 1, pesagem_desossa_manual = 1,"
          " permitir_pesagem_desossa_aut = 1, pesagem_desossa_leitor = 1 WHERE username = 'OPERADOR'",
          "UPDATE vordo.config_vordo SET versao_controle_estoque = 1, utiliza_rendimento = 0",
          "UPDATE vordo_pcp.parametros SET utiliza_controle_producao = 1, reclas_produtos_entr_desossa = 0,"
          " exige_produto_materia_prima_op = 0"})
        execSql(QString::fromUtf8(sql), {}, db);
    execSql(QStringLiteral("UPDATE vordo_pcp.ordem_producao SET situacao = 'P', quantidade = 1000000"
                           " WHERE id_ordem_producao = :ordem"),
            {{QStringLiteral("ordem"), ordem}}, db);
}

// Reversals delete the weighing row: a trigger of the shift keeps what they took, so that the
// labels of a reversed weighing and its lot can be checked. It goes when the shift ends.
void instalarRegistroEstornos(Database &db)
{
    // The order matters: the first statement clears what an aborted run left, and the trigger
    // needs the function, which needs the table. SECURITY DEFINER lets the function write to the
    // turno schema although the operator's user does the deleting. The fixed search_path is why
    // tables are named with their schema, and SELECT OLD.* relies on the copy having the same
    // columns in the same order.
    for (const char *sql : {
             "DROP SCHEMA IF EXISTS turno CASCADE",
             "CREATE SCHEMA turno",
             "CREATE TABLE turno.pesagem_estornada AS SELECT * FROM vordo_pec.pesagem_desossa WITH NO DATA",
             "CREATE FUNCTION turno.guardar_estorno() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER"
             " SET search_path = pg_catalog AS $$ BEGIN INSERT INTO turno.pesagem_estornada SELECT OLD.*;"
             " RETURN OLD; END $$",
             "CREATE TRIGGER turno_guardar_estorno AFTER DELETE ON vordo_pec.pesagem_desossa"
             " FOR EACH ROW EXECUTE FUNCTION turno.guardar_estorno()",
         })
        execSql(QString::fromUtf8(sql), {}, db);
}

void removerRegistroEstornos(Database &db)
{
    // CASCADE also takes the trigger on vordo_pec.pesagem_desossa, which depends on the function
    // in this schema.
    execSql(QStringLiteral("DROP SCHEMA IF EXISTS turno CASCADE"), {}, db);
}

// A pallet of boxes for each station: lots in the production store, valid for a week, each
// with its printed 8-digit box label ("9" and the lot number).
QList<QStringList> criarPallets(Database &db, int estacoes, int caixasPorEstacao, Turno &t)
{
    // The lot number determines label and weight: lot 123 gets the label "90000123" and 18 + 123 %
    // 9 = 24 as its weight, so weights run from 18 to 26.
    Query q(db, QStringLiteral(
                    "WITH novos AS (SELECT nextval('vordo_pcp.sq_lote_entrada') AS id FROM generate_series(1, :n))"
                    " INSERT INTO vordo_pcp.lote_entrada (id_lote_entrada, sequencial_produto, numero_caixa,"
                    " data_producao, peso, quantidade, tipo_embalagem, codigo_almoxarifado, id_endereco_almoxarifado,"
                    " origem, data_etiqueta, liberado, cancelado, expedido, data_validade, data_abate,"
                    " id_parametro_lote)"
                    " SELECT id, 1, '9' || lpad(id::text, 7, '0'), current_date - 1, 18 + (id % 9), 1, 1, 10, 1,"
                    " 'P', current_date - 1 + time '14:00', 1, 0, 0, current_date + 7, current_date - 1, 1"
                    " FROM novos RETURNING id_lote_entrada::float8 AS id, numero_caixa"));
    q.bind(QStringLiteral("n"), estacoes * caixasPorEstacao);
    q.exec();
    QList<QStringList> pallets(estacoes);
    int i = 0;
    // Start values outside the expected range, so the first lot read replaces both.
    t.loteMin = 1e18;
    t.loteMax = 0;
    while (q.next()) {
        // Deals the boxes out like cards: with three pallets, row 0 goes to the first, row 1 to
        // the second and row 4 to the second again. No label lands on two pallets, so stations
        // don't compete for a box.
        pallets[i++ % estacoes] << q.text(QStringLiteral("numero_caixa"));
        t.loteMin = std::min(t.loteMin, q.num(QStringLiteral("id")));
        t.loteMax = std::max(t.loteMax, q.num(QStringLiteral("id")));
    }
    return pallets;
}

// Faults on a schedule, one station after another: a printer refusing, a printer stalled, a
// silent scale, a backend terminated, the order's lock held by another session.
class Falhas
{
public:
    // Keeps references: the options and the list of stations must stay in place until the fault
    // thread has ended, which rodar waits for.
    Falhas(const Opcoes &o, std::vector<std::unique_ptr<Estacao>> &estacoes) : m_o(o), m_estacoes(estacoes) {}

    // Runs on a thread of its own. Waiting comes before the fault, so the first one strikes after
    // one full interval. With 60 s of shift, `ateMs` at 50 s and faults every 20 s, a printer
    // fault starts at 20 s and ends at 24 s, the next runs from 44 s to 48 s, and the wait to 68 s
    // is refused, which ends the loop.
    void executar(qint64 ateMs)
    {
        Database db(QStringLiteral("turno_falhas"));
        conectar(db, m_o);
        QElapsedTimer relogio;
        relogio.start();
        for (int n = 0;; ++n) {
            if (!dormir(relogio, m_o.falhaACadaS * 1000LL, ateMs))
                return;
            // `n` picks both the station and the kind. With two stations the first gets the
            // refusing printer, the second the stalled one, then the first the silent scale.
            Estacao &e = *m_estacoes[size_t(n) % m_estacoes.size()];
            const int tipo = n % 5;
            std::printf("[%6.1f s] fault: %s\n", relogio.elapsed() / 1000.0, kNomes[tipo]);
            std::fflush(stdout);
            try {
                // A database error in one fault is printed and the schedule goes on, so the shift
                // isn't lost over it.
                aplicar(tipo, e, db, relogio, ateMs);
            } catch (const DbError &erro) {
                std::printf("[%6.1f s] fault not applied: %s\n", relogio.elapsed() / 1000.0,
                            qPrintable(erro.message()));
            }
            ++contagem[tipo];
        }
    }

    // Indexed by the same number as `contagem` and the cases in aplicar; a new kind has to be
    // added in the same place in all three, and in the remainder and the loop that use 5.
    static constexpr const char *kNomes[5] = {"printer refuses jobs for 4 s", "printer stalled for 4 s",
                                              "scale silent for 4 s", "a station's backend terminated",
                                              "order's lock held by another session for 4 s"};
    // Written by the fault thread and read by rodar after that thread has ended, so it needs no
    // lock.
    int contagem[5] = {};

private:
    // Refuses at once, without sleeping, when the pause would reach `ateMs`; executar takes that
    // as the end of the schedule.
    static bool dormir(const QElapsedTimer &relogio, qint64 ms, qint64 ateMs)
    {
        const qint64 fim = relogio.elapsed() + ms;
        if (fim >= ateMs)
            return false;
        while (relogio.elapsed() < fim)
            QThread::msleep(50);
        return true;
    }

    void aplicar(int tipo, Estacao &e, Database &db, const QElapsedTimer &relogio, qint64 ateMs)
    {
        switch (tipo) {
        case 0:
        case 1:
            e.injetar(QStringLiteral("impressora"), tipo == 0 ? QStringLiteral("refuse") : QStringLiteral("stall"));
            // The limit is moved by the same 4 s, so a fault that began shortly before `ateMs`
            // still lasts its time instead of being undone immediately.
            dormir(relogio, 4000, ateMs + 4000);
            // Ends both the refusal and the stall.
            e.injetar(QStringLiteral("impressora"), QStringLiteral("accept"));
            break;
        case 2:
            // The command carries its own duration, so there is no pause here and nothing to undo.
            e.injetar(QStringLiteral("balanca"), QStringLiteral("silent 4"));
            break;
        case 3:
            // Takes a random session of the operator's user in this database, so it need not
            // belong to station `e`. The session that runs the query is left out, in case both
            // users are the same.
            execSql(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname ="
                                   " current_database() AND usename = :usuario AND pid <> pg_backend_pid()"
                                   " ORDER BY random() LIMIT 1"),
                    {{QStringLiteral("usuario"), m_o.c.usuario}}, db);
            break;
        default: {
            // The row lock lives as long as the transaction. FOR NO KEY UPDATE blocks updates of
            // the order's row but lets the foreign-key checks of new rows pass.
            Transaction tx(db);
            execSql(QStringLiteral("SELECT 1 FROM vordo_pcp.ordem_producao WHERE id_ordem_producao = :ordem"
                                   " FOR NO KEY UPDATE"),
                    {{QStringLiteral("ordem"), m_o.c.ordem}}, db);
            dormir(relogio, 4000, ateMs + 4000);
            tx.commit();
        }
        }
    }

    const Opcoes &m_o;
    std::vector<std::unique_ptr<Estacao>> &m_estacoes;
};

// The failover: halfway through the shift the primary dies as a machine dies (no checkpoint, no
// goodbye to its sessions) and the standby is promoted, as the pair's manager would.
class Failover
{
public:
    explicit Failover(const Opcoes &o) : m_o(o) {}

    // Runs on a thread beside the stations, with `aosMs` at half the shift. Its fields are read
    // after rodar has waited for that thread.
    void executar(qint64 aosMs)
    {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < aosMs)
            QThread::msleep(50);
        // Wall-clock time, because relatarFailover compares it with quandoMs, which the stations
        // take from the same clock.
        morteMs = QDateTime::currentMSecsSinceEpoch();
        // pg_ctl stop waits until the server is down, so the standby isn't promoted while the old
        // primary still takes writes.
        ok = pgCtl({QStringLiteral("-D"), m_o.dadosPrimario, QStringLiteral("-m"), QStringLiteral("immediate"),
                    QStringLiteral("stop")});
        std::printf("[%6.1f s] failover: the primary is down%s\n", relogio.elapsed() / 1000.0,
                    ok ? "" : " (pg_ctl stop FAILED)");
        std::fflush(stdout);
        // The call stands before `&& ok`, so the promotion is tried even after a failed stop, and
        // the earlier failure is still kept. With -w it returns when the promotion is complete,
        // which is the moment promocaoMs should hold.
        ok = pgCtl({QStringLiteral("-D"), m_o.dadosStandby, QStringLiteral("-w"), QStringLiteral("promote")}) && ok;
        promocaoMs = QDateTime::currentMSecsSinceEpoch();
        std::printf("[%6.1f s] failover: the standby is promoted%s\n", relogio.elapsed() / 1000.0,
                    ok ? "" : " (pg_ctl promote FAILED)");
        std::fflush(stdout);
    }

    qint64 morteMs = 0, promocaoMs = 0;
    bool ok = false;

private:
    // PostgreSQL refuses to run as root: then as the postgres user.
    bool pgCtl(const QStringList &args) const
    {
        QProcess p;
        const QString pgCtl = m_o.pgBin + QStringLiteral("/pg_ctl");
        if (getuid() == 0)
            p.start(QStringLiteral("runuser"),
                    QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), pgCtl} + args);
        else
            p.start(pgCtl, args);
        // Also false when the program could not be started; two minutes is the limit for a stop or
        // a promotion.
        if (!p.waitForFinished(120000))
            return false;
        if (p.exitCode() != 0)
            std::fprintf(stderr, "pg_ctl: %s\n", p.readAllStandardError().constData());
        // Both tests are needed, as the exit code says nothing about a process that crashed.
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    const Opcoes &m_o;
};

// What main needs from a run: porMinuto of the solo run and of the full run give the N/1 ratio.
struct Figuras
{
    qint64 confirmacoes = 0;
    double porMinuto = 0;
};

// Takes a copy because it sorts. The index is the count times `p`, cut to a whole number: of ten
// values 0.5 picks index 5, the sixth, and 0.99 picks index 9. The bound keeps `p` = 1 inside the
// list, and an empty list gives 0.
double percentil(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

// Runs `n` stations for `minutos` and prints what each saw.
Figuras rodar(const Opcoes &o, int n, double minutos, const QList<QStringList> &pallets, const QString &pasta,
              std::vector<std::unique_ptr<Estacao>> &estacoes, Failover *failover = nullptr)
{
    Configuracao c = o.c;
    c.pasta = pasta;
    // Fractions of a minute count: 1.5 becomes 90000 ms.
    c.duracaoMs = qint64(minutos * 60000);
    const QStringList recusadas{QStringLiteral("00010512"), QStringLiteral("00010513")};
    // The caller owns the stations, because main keeps pointers to their reports after this
    // function returns.
    estacoes.clear();
    for (int i = 0; i < n; ++i)
        estacoes.push_back(std::make_unique<Estacao>(c, i + 1, pallets[i], recusadas));
    std::vector<QThread *> threads;
    for (auto &e : estacoes) {
        // The lambda holds a reference to the vector's element, so `estacoes` must not grow or
        // shrink until the threads have ended. The thread runs this function without an event
        // loop, which is why Estacao waits for its own writes.
        threads.push_back(QThread::create([&e] { e->trabalhar(); }));
        threads.back()->start();
    }
    std::unique_ptr<Falhas> falhas;
    QThread *tFalhas = nullptr;
    if (o.falhas) {
        falhas = std::make_unique<Falhas>(o, estacoes);
        // Faults stop 10 s before the shift does, leaving the stations time to recover; a shift of
        // 10 s or less gets none.
        tFalhas = QThread::create([&] { falhas->executar(c.duracaoMs - 10000); });
        tFalhas->start();
    }
    QThread *tFailover = nullptr;
    if (failover) {
        // Half of the whole duration, so the stations weigh both before and after the change of
        // server.
        tFailover = QThread::create([&] { failover->executar(c.duracaoMs / 2); });
        tFailover->start();
    }
    // A QThread must not be deleted while it runs, so wait comes first. The reports are read below
    // without a lock because their threads have ended by then.
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }
    if (tFailover) {
        tFailover->wait();
        delete tFailover;
    }
    if (tFalhas) {
        tFalhas->wait();
        delete tFalhas;
    }

    Figuras f;
    std::vector<double> todos;
    std::printf("\n%d station(s), %.1f min%s\n", n, minutos, o.falhas ? ", faults on" : "");
    std::printf("%8s %13s %9s %10s %8s %9s %8s %9s  %s\n", "station", "confirmations", "per min", "median ms", "p99 ms",
                "reversals", "refused", "answered", "stopped");
    for (const auto &e : estacoes) {
        const Relato &r = e->relato();
        std::vector<double> ms;
        for (const Confirmacao &k : r.confirmacoes)
            ms.push_back(k.prontoMs >= 0 ? k.prontoMs : k.commitMs);
        // The total's percentiles come from the pooled values, since medians of single stations
        // can't be averaged into one.
        todos.insert(todos.end(), ms.begin(), ms.end());
        f.confirmacoes += qint64(r.confirmacoes.size());
        std::printf("%8d %13zu %9.1f %10.1f %8.1f %9d %8d %9d  %s\n", r.indice, r.confirmacoes.size(),
                    double(r.confirmacoes.size()) / minutos, percentil(ms, 0.5), percentil(ms, 0.99), r.estornos,
                    r.recusasEsperadas, r.caixas, r.falha.isEmpty() ? "no" : qPrintable(r.falha));
    }
    // Divides by the length asked for, which includes the stations' start-up; short shifts
    // therefore show a lower rate.
    f.porMinuto = double(f.confirmacoes) / minutos;
    std::printf("%8s %13lld %9.1f %10.1f %8.1f\n", "total", f.confirmacoes, f.porMinuto, percentil(todos, 0.5),
                percentil(todos, 0.99));
    if (falhas) {
        std::printf("faults applied:");
        for (int i = 0; i < 5; ++i)
            std::printf(" %d x %s;", falhas->contagem[i], Falhas::kNomes[i]);
        std::printf("\n");
    }
    // A station keeps its own texts distinct, but several stations meet the same boxes, so they
    // are merged once more before printing.
    QStringList textos;
    for (const auto &e : estacoes)
        for (const QString &t : e->relato().textos)
            if (!textos.contains(t))
                textos << t;
    for (const QString &t : textos)
        std::printf("  box answered: %s\n", qPrintable(t.left(200)));
    std::fflush(stdout);
    return f;
}

// The time each station was without a database: from the primary's death to its first
// confirmation after it; and whether each confirmed again within 10 s of the promotion.
std::vector<Invariante> relatarFailover(const Failover &f, const std::vector<const Relato *> &relatos)
{
    std::printf("\nfailover: standby promoted %.1f s after the primary died\n", (f.promocaoMs - f.morteMs) / 1000.0);
    std::printf("%8s %22s %26s\n", "station", "without a database (s)", "confirmed after promotion (s)");
    qint64 atrasadas = 0;
    for (const Relato *r : relatos) {
        qint64 depois = -1;
        for (const Confirmacao &c : r->confirmacoes) {
            // Confirmations are stored in the order they arrived, so the first one after the death
            // is the earliest.
            if (c.quandoMs > f.morteMs) {
                depois = c.quandoMs;
                break;
            }
        }
        // No confirmation after the death counts as late and gets a row without figures.
        if (depois < 0) {
            std::printf("%8d %22s %26s\n", r->indice, "never back", "-");
            ++atrasadas;
            continue;
        }
        // Example: death at 0 s, promotion at 3 s and first confirmation at 9 s print 9.0 and 6.0.
        // Exactly 10 s after the promotion is still in time.
        const double aposPromocao = (depois - f.promocaoMs) / 1000.0;
        std::printf("%8d %22.1f %26.1f\n", r->indice, (depois - f.morteMs) / 1000.0, aposPromocao);
        atrasadas += aposPromocao > 10 ? 1 : 0;
    }
    std::fflush(stdout);
    // Fields of a row: name, expected, found, and whether it holds, as imprimirInvariantes prints
    // them.
    return {{QStringLiteral("failover done (primary stopped, standby promoted)"), QStringLiteral("yes"),
             f.ok ? QStringLiteral("yes") : QStringLiteral("no"), f.ok},
            {QStringLiteral("stations not confirming within 10 s of the promotion"), QStringLiteral("0"),
             QString::number(atrasadas), atrasadas == 0}};
}

// Goes through the whole table instead of stopping at the first failure, so one run shows
// everything that broke.
bool imprimirInvariantes(const std::vector<Invariante> &inv)
{
    bool tudo = true;
    std::printf("\n%-58s %9s %9s  %s\n", "invariant", "expected", "found", "result");
    for (const Invariante &i : inv) {
        std::printf("%-58s %9s %9s  %s\n", qPrintable(i.nome), qPrintable(i.esperado), qPrintable(i.encontrado),
                    i.ok ? "ok" : "FAILED");
        tudo = tudo && i.ok;
    }
    return tudo;
}

} // namespace

// Prepares the order, the reversal log and the pallets, runs the optional solo station and then
// the shift, and checks the database at the end. The exit code is 0 when the invariants hold, 1
// when one fails and 2 when a DbError stopped the run.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Opcoes o = lerOpcoes(app);
    // Deleted with its content when main returns; with --work-dir the stations' files and logs are
    // kept for a later look.
    QTemporaryDir temporaria;
    const QString pasta = o.pasta.isEmpty() ? temporaria.path() : o.pasta;
    QDir().mkpath(pasta);

    Database db(QStringLiteral("turno"));
    try {
        conectar(db, o);
        setDataBase(&db);
        prepararOrdem(db, o.c.ordem);
        // Must be in place before a station can reverse a weighing, or that row would be missing
        // from the checks.
        instalarRegistroEstornos(db);
        Turno t;
        t.ordem = o.c.ordem;
        // The highest ids before the shift, handed to verificar in `t`. They have to be read
        // before the first station weighs; an empty table gives 0.
        t.pesagemBase = numero(db, QStringLiteral("SELECT coalesce(max(id_pesagem_desossa), 0)::float8"
                                                  " FROM vordo_pec.pesagem_desossa"));
        t.logBase = numero(db, QStringLiteral("SELECT coalesce(max(id_pesagem_desossa_log), 0)::float8"
                                              " FROM vordo_pec.pesagem_desossa_log"));
        // Enough boxes for a station that weighs a box a second.
        const int caixas = int(std::max(o.minutos, o.minutosSolo) * 60) + 20;
        // The solo station, when asked for, gets a pallet of its own, the last one.
        const QList<QStringList> pallets = criarPallets(db, o.estacoes + (o.minutosSolo > 0 ? 1 : 0), caixas, t);

        // `relatos` points into these stations, so they are declared here to live until verificar
        // has read the reports.
        std::vector<std::unique_ptr<Estacao>> solo, estacoes;
        std::vector<const Relato *> relatos;
        double soloPorMinuto = 0;
        if (o.minutosSolo > 0) {
            const QList<QStringList> palletSolo{pallets.back()};
            // Runs to its end before the shift starts, in a folder of its own, so its rate isn't
            // shared with other stations.
            soloPorMinuto = rodar(o, 1, o.minutosSolo, palletSolo, pasta + QStringLiteral("/solo"), solo).porMinuto;
            relatos.push_back(&solo.front()->relato());
        }
        std::unique_ptr<Failover> failover;
        if (o.failover)
            failover = std::make_unique<Failover>(o);
        // With a solo run the list holds one pallet more than there are stations; rodar takes them
        // from the front, so the last one stays with the solo station.
        const Figuras f =
            rodar(o, o.estacoes, o.minutos, pallets, pasta + QStringLiteral("/turno"), estacoes, failover.get());
        for (const auto &e : estacoes)
            relatos.push_back(&e->relato());
        std::vector<Invariante> extras;
        if (failover) {
            // This session was on the primary that died: the checks go to the promoted standby.
            if (!db.reconectar())
                throw DbError(QStringLiteral("no server takes writes after the failover: ") + db.motivoFalha());
            extras = relatarFailover(*failover, relatos);
        }
        // Without a solo run, or when it confirmed nothing, the rate is 0 and there is nothing to
        // divide by. Two stations at 36 per minute against 20 alone print 1.80.
        if (soloPorMinuto > 0)
            std::printf("%d/1 ratio of confirmations per minute: %.2f (%.1f against %.1f)\n", o.estacoes,
                        f.porMinuto / soloPorMinuto, f.porMinuto, soloPorMinuto);

        // The solo station's report is included, as its weighings lie above the same base ids.
        std::vector<Invariante> invariantes = verificar(db, t, relatos);
        invariantes.insert(invariantes.end(), extras.begin(), extras.end());
        const bool ok = imprimirInvariantes(invariantes);
        // Comes after the checks, because the table of reversed weighings goes with the schema.
        removerRegistroEstornos(db);
        setDataBase(nullptr);
        std::printf("%s\n", ok ? "every invariant holds" : "AN INVARIANT FAILED");
        return ok ? 0 : 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "vordo_turno: %s\n", qPrintable(e.message()));
        setDataBase(nullptr);
        return 2;
    }
}
