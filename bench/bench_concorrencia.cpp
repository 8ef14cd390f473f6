// Several stations writing weighings at once, each a process of its own with its own database
// session, the way a deboning line runs: 1 and 8 writers, all on one order and each on an order
// of its own. Every writer confirms VORDO_BENCH_N weighings (200) in reader mode, each consuming
// a stock lot of its own, one transaction per weighing, as the station writes them. Prints, per
// case, the weighings per second of all writers together, the ratio to one writer, and the
// checks: duplicated (order, NUMERO) pairs, lots consumed by more than one weighing, and rows
// written against attempts; and what the machine could give at all: how busy its cores were, the
// core time a weighing took (client and server together) and, from that, the most any number
// of writers could reach against one writer on this machine.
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

#include <cstdio>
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

// One writer: connects, says "pronto", waits for a line on stdin, writes `n` weighings on
// `ordem` with the lots from `primeiroLote` on, and prints how many it wrote.
int escritor(double ordem, double primeiroLote, int n, const QString &terminal)
{
    Database db(QStringLiteral("escritor"));
    conectar(db);
    std::printf("pronto\n");
    std::fflush(stdout);
    std::string linha;
    std::getline(std::cin, linha);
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
    std::printf("%d\n", gravadas);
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
    double cpuOcupada = 0;      // share of the machine's cores busy during the run, 0..1
    double cpuMsPorPesagem = 0; // busy core time, client and server together, per weighing
};

// The machine's busy and total core time so far (first line of /proc/stat, in clock ticks).
struct TemposCpu
{
    double ocupado = 0, total = 0;
    static TemposCpu agora()
    {
        TemposCpu t;
        if (std::FILE *f = std::fopen("/proc/stat", "r")) {
            unsigned long long v[8] = {};
            if (std::fscanf(f, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                            &v[6], &v[7]) == 8) {
                // user nice system idle iowait irq softirq steal
                t.ocupado = double(v[0] + v[1] + v[2] + v[5] + v[6] + v[7]);
                t.total = t.ocupado + double(v[3] + v[4]);
            }
            std::fclose(f);
        }
        return t;
    }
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
    QElapsedTimer relogio;
    relogio.start();
    const TemposCpu cpuAntes = TemposCpu::agora();
    // Each go is sent now: written and left to the event loop, a writer would get its line only
    // while the previous one's end was being waited for, and the writers would run one by one.
    for (auto &p : processos) {
        p->write("\n");
        p->waitForBytesWritten(60000);
        p->closeWriteChannel();
    }
    Resultado r;
    for (auto &p : processos) {
        p->waitForFinished(-1);
        r.tentativas += n;
    }
    const double segundos = relogio.nsecsElapsed() / 1e9;
    const TemposCpu cpuDepois = TemposCpu::agora();
    const QString filtro =
        QStringLiteral(" FROM vordo_pec.pesagem_desossa WHERE nome_terminal LIKE '%1%%'").arg(prefixo);
    r.linhas = int(numero(db, QStringLiteral("SELECT count(*)") + filtro));
    r.porSegundo = r.linhas / segundos;
    const double ocupado = cpuDepois.ocupado - cpuAntes.ocupado, total = cpuDepois.total - cpuAntes.total;
    if (total > 0 && r.linhas > 0) {
        r.cpuOcupada = ocupado / total;
        r.cpuMsPorPesagem = ocupado / double(sysconf(_SC_CLK_TCK)) * 1000.0 / r.linhas;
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
        std::printf("%-16s %8s %12s %7s %11s %12s %14s %9s %12s %8s\n", "case", "writers", "weighings/s", "ratio",
                    "duplicates", "lots twice", "rows/attempts", "cpu busy", "cpu ms/each", "ceiling");
        double umEscritor = 0;
        const int nucleos = int(sysconf(_SC_NPROCESSORS_ONLN));
        std::printf("cores: %d; cpu busy: the machine's share during the case; ceiling: the most any number of writers "
                    "could reach against one writer with every core busy at that cost per weighing\n",
                    nucleos);
        for (int c = 0; c < 4; ++c) {
            const Caso &caso = casos[c];
            const Resultado r = rodar(db, caso, n, primeiroLote + c * lotesPorCaso, QStringLiteral("BC%1-").arg(c));
            if (caso.escritores == 1)
                umEscritor = r.porSegundo;
            // The most any number of writers could reach against one, with every core busy at
            // this cost per weighing.
            const double teto =
                r.cpuMsPorPesagem > 0 && umEscritor > 0 ? nucleos * 1000.0 / r.cpuMsPorPesagem / umEscritor : 0.0;
            std::printf("%-16s %8d %12.1f %7.2f %11d %12d %8d/%d %8.0f%% %12.2f %7.2fx\n", caso.nome, caso.escritores,
                        r.porSegundo, umEscritor > 0 ? r.porSegundo / umEscritor : 0.0, r.duplicados, r.lotesDuplos,
                        r.linhas, r.tentativas, r.cpuOcupada * 100, r.cpuMsPorPesagem, teto);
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
