// Several stations writing weighings at once, each a process of its own with its own database
// session, the way a deboning line runs: 1 and 8 writers, all on one order and each on an order
// of its own. Every writer confirms VORDO_BENCH_N weighings (200) in reader mode, each consuming
// a stock lot of its own, one transaction per weighing, as the station writes them. Prints, per
// case, the weighings per second of all writers together, the ratio to one writer, and the
// checks: duplicated (order, NUMERO) pairs, lots consumed by more than one weighing, and rows
// written against attempts; and what the writers themselves cost: the CPU each writer process
// and its own server backend spent (not the whole machine's, which other programs share), per
// weighing, and from that the most any number of writers could reach against one writer on this
// machine's cores. The load average and the statements the server counted (pg_stat_statements,
// when loaded) are printed beside every case.
//
// Connection: VORDO_BENCH_HOST (127.0.0.1), VORDO_BENCH_PORT (5432), VORDO_BENCH_DB (vordo_demo),
// VORDO_BENCH_USER (operador), VORDO_BENCH_PASSWORD (operador); VORDO_BENCH_N (200),
// VORDO_BENCH_ESCRITORES (8). What it writes is removed at the end.

#include "comum.h"
#include "plugin/database.h"
#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/gravacaopesagem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <QFile>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

void conectar(Database &db)
{
    bench::definirConexao(db);
    db.open();
}

double numero(Database &db, const QString &sql)
{
    Query q(db, sql);
    return q.first() ? q.value(0).toDouble() : 0;
}

// CPU ms of a process so far (utime + stime of /proc/<pid>/stat), -1 when unreadable.
double cpuProcessoMs(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray linha = f.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return -1;
    return (campos[11].toDouble() + campos[12].toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double cpuProprioMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// One writer: connects, says "pronto", waits for a line on stdin, writes `n` weighings on
// `ordem` with the lots from `primeiroLote` on, and prints how many it wrote, the CPU ms it and
// its server backend spent on them (-1: the backend is not on this machine).
int escritor(double ordem, double primeiroLote, int n, const QString &terminal)
{
    Database db(QStringLiteral("escritor"));
    conectar(db);
    const qint64 backend = qint64(numero(db, QStringLiteral("SELECT pg_backend_pid()")));
    std::printf("pronto\n");
    std::fflush(stdout);
    std::string linha;
    std::getline(std::cin, linha);
    const double clienteAntes = cpuProprioMs(), servidorAntes = cpuProcessoMs(backend);

    estacao::GravacaoPesagem gravacao(db);
    int gravadas = 0;
    for (int i = 0; i < n; ++i) {
        estacao::DadosPesagem d{};
        d.idOrdemProducao = ordem;
        d.codigoProduto = QStringLiteral("1001");
        d.formaEntrada = estacao::Leitor;
        d.usuario = QStringLiteral("OPERADOR");
        d.nomeTerminal = terminal;
        d.pesoGravar = 20.0 + (i % 7) * 0.125;
        d.idLoteEntrada = primeiroLote + i;
        d.etiqueta = d.codBarra = QStringLiteral("BENCHC%1").arg(primeiroLote + i, 0, 'f', 0);
        try {
            const double id = proximoSequencial(QStringLiteral("vordo_pec.sq_pesagem_desossa"), db);
            gravadas += int(gravacao.gravar(d, id).pesagens.size());
        } catch (const DbError &e) {
            std::fprintf(stderr, "escritor %s: %s\n", qPrintable(terminal), qPrintable(e.message()));
        }
    }
    const double servidorDepois = cpuProcessoMs(backend);
    std::printf("%d %.1f %.1f\n", gravadas, cpuProprioMs() - clienteAntes,
                servidorAntes < 0 || servidorDepois < 0 ? -1.0 : servidorDepois - servidorAntes);
    return 0;
}

struct Caso
{
    const char *nome;
    int escritores;
    bool mesmaOrdem;
};

struct Resultado
{
    double porSegundo = 0;
    int tentativas = 0, linhas = 0, duplicados = 0, lotesDuplos = 0;
    double clienteMs = 0, servidorMs = 0; // the writers' and their backends' CPU, per weighing
    double segundos = 0;
    double comandos = -1; // statements per weighing, as the server counted them
};

Resultado rodar(Database &db, const Caso &caso, int n, double primeiroLote, const QString &prefixo)
{
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int e = 0; e < caso.escritores; ++e) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const double ordem = caso.mesmaOrdem ? 1 : 1 + e;
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--escritor"), QString::number(ordem), QString::number(primeiroLote + e * n, 'f', 0),
                  QString::number(n), prefixo + QString::number(e)});
        processos.push_back(std::move(p));
    }
    // Every writer connected before the clock starts.
    for (auto &p : processos)
        while (!p->canReadLine() && p->waitForReadyRead(60000)) {
        }
    for (auto &p : processos)
        p->readLine();
    bench::ContagemServidor servidor(db);
    servidor.marcar();
    QElapsedTimer relogio;
    relogio.start();
    // Each go is sent now: written and left to the event loop, a writer would get its line only
    // while the previous one's end was being waited for, and the writers would run one by one.
    for (auto &p : processos) {
        p->write("\n");
        p->waitForBytesWritten(60000);
        p->closeWriteChannel();
    }
    Resultado r;
    double cliente = 0, backends = 0;
    bool servidorLido = true;
    for (auto &p : processos) {
        p->waitForFinished(-1);
        r.tentativas += n;
        const QList<QByteArray> campos = p->readAll().trimmed().split(' ');
        cliente += campos.value(1).toDouble();
        servidorLido = servidorLido && campos.value(2).toDouble() >= 0;
        backends += campos.value(2).toDouble();
    }
    const double segundos = relogio.nsecsElapsed() / 1e9;
    r.segundos = segundos;
    const double comandos = servidor.comandosDesde();
    const QString filtro =
        QStringLiteral(" FROM vordo_pec.pesagem_desossa WHERE nome_terminal LIKE '%1%%'").arg(prefixo);
    r.linhas = int(numero(db, QStringLiteral("SELECT count(*)") + filtro));
    r.porSegundo = r.linhas / segundos;
    if (r.linhas > 0) {
        r.clienteMs = cliente / r.linhas;
        r.servidorMs = servidorLido ? backends / r.linhas : -1;
        r.comandos = comandos < 0 ? -1 : comandos / r.linhas;
    }
    r.duplicados = int(numero(db, QStringLiteral("SELECT count(*) FROM (SELECT id_ordem_producao, numero FROM "
                                                 "vordo_pec.pesagem_desossa GROUP BY 1, 2 HAVING count(*) > 1) d")));
    r.lotesDuplos = int(numero(db, QStringLiteral("SELECT count(*) FROM (SELECT id_lote_entrada FROM "
                                                  "vordo_pec.pesagem_desossa WHERE id_lote_entrada IS NOT NULL "
                                                  "GROUP BY 1 HAVING count(*) > 1) d")));
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("--escritor")) {
        try {
            return escritor(args[2].toDouble(), args[3].toDouble(), args[4].toInt(), args[5]);
        } catch (const DbError &e) {
            std::fprintf(stderr, "escritor: %s\n", qPrintable(e.message()));
            return 1;
        }
    }

    const int n = bench::ambiente("VORDO_BENCH_N", QStringLiteral("200")).toInt();
    const int muitos = bench::ambiente("VORDO_BENCH_ESCRITORES", QStringLiteral("8")).toInt();
    Database db(QStringLiteral("bench"));
    try {
        conectar(db);
        const Caso casos[] = {{"one order", 1, true},
                              {"one order", muitos, true},
                              {"separate orders", 1, false},
                              {"separate orders", muitos, false}};
        // A box in stock for every weighing of every case.
        const int lotesPorCaso = muitos * n;
        Query lotes(db, "WITH x AS (INSERT INTO vordo_pcp.lote_entrada"
                        " (sequencial_produto, numero_caixa, data_producao, peso, quantidade)"
                        " SELECT 1, 'BENCHC' || g, current_date, 20, 1 FROM generate_series(1, :n) g"
                        " RETURNING id_lote_entrada AS id) SELECT min(id)::float8 AS primeiro FROM x");
        lotes.bind(QStringLiteral("n"), lotesPorCaso * 4);
        lotes.first();
        const double primeiroLote = lotes.num(QStringLiteral("primeiro"));

        std::printf("writers as separate processes, %d reader-mode weighings each, one transaction each\n", n);
        double umEscritor = 0;
        const int nucleos = int(sysconf(_SC_NPROCESSORS_ONLN));
        std::printf("cores: %d; client/server ms: CPU of the writer processes / of their own server backends per "
                    "weighing; ceiling: the most any number of writers could reach against one writer with every "
                    "core busy at that cost per weighing; stmts: statements per weighing at the server\n",
                    nucleos);
        std::printf("%-16s %8s %12s %7s %11s %12s %14s %10s %10s %8s %6s  %s\n", "case", "writers", "weighings/s",
                    "ratio", "duplicates", "lots twice", "rows/attempts", "client ms", "server ms", "ceiling", "stmts",
                    "load");
        for (int c = 0; c < 4; ++c) {
            const Caso &caso = casos[c];
            const Resultado r = rodar(db, caso, n, primeiroLote + c * lotesPorCaso, QStringLiteral("BC%1-").arg(c));
            if (caso.escritores == 1)
                umEscritor = r.porSegundo;
            // The most any number of writers could reach against one, with every core busy at
            // this cost per weighing.
            const double custo = r.clienteMs + std::max(0.0, r.servidorMs);
            const double teto = custo > 0 && umEscritor > 0 ? nucleos * 1000.0 / custo / umEscritor : 0.0;
            std::printf("%-16s %8d %12.1f %7.2f %11d %12d %8d/%d %10.2f %10.2f %7.2fx %6.1f  %s\n", caso.nome,
                        caso.escritores, r.porSegundo, umEscritor > 0 ? r.porSegundo / umEscritor : 0.0, r.duplicados,
                        r.lotesDuplos, r.linhas, r.tentativas, r.clienteMs, r.servidorMs, teto, r.comandos,
                        qPrintable(bench::carga()));
        }

        Query limpa(db, "DELETE FROM vordo_pec.pesagem_desossa WHERE nome_terminal LIKE 'BC%'");
        limpa.exec();
        Query limpaLotes(db, "DELETE FROM vordo_pcp.lote_entrada WHERE numero_caixa LIKE 'BENCHC%'");
        limpaLotes.exec();
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_concorrencia: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
