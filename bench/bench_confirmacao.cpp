// Confirms N ordinary weighings against a real PostgreSQL through the weighing writer, each
// with its own stock lot (reader mode, alternating with scale mode which consumes none), and
// prints weighings per second, the median and 99th percentile milliseconds per confirmation
// and the statements and round trips per confirmation as the server counted them (see
// bench::ContagemServidor). A deboning line weighs one box every 1.5 to 5 seconds, so the
// module's own share should stay a few milliseconds.
//
// Connection: VORDO_BENCH_HOST (127.0.0.1), VORDO_BENCH_PORT (5432), VORDO_BENCH_DB (vordo_demo),
// VORDO_BENCH_USER (operador), VORDO_BENCH_PASSWORD (operador); VORDO_BENCH_N (500).
// The lots and weighings it creates are removed at the end.

#include "comum.h"
#include "plugin/database.h"
#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/gravacaopesagem.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = bench::ambiente("VORDO_BENCH_N", QStringLiteral("500")).toInt();
    Database db(QStringLiteral("bench"));
    bench::definirConexao(db);
    try {
        db.open();
        // One box per weighing, in stock, of the forequarter product of order 1.
        Query lotes(db, "WITH x AS (INSERT INTO vordo_pcp.lote_entrada"
                        " (sequencial_produto, numero_caixa, data_producao, peso, quantidade)"
                        " SELECT 1, 'BENCH' || g, current_date, 20, 1 FROM generate_series(1, :n) g"
                        " RETURNING id_lote_entrada AS id) SELECT min(id)::float8 AS primeiro FROM x");
        lotes.bind(QStringLiteral("n"), n);
        lotes.first();
        const double primeiroLote = lotes.num(QStringLiteral("primeiro"));

        estacao::GravacaoPesagem gravacao(db);
        bench::ContagemServidor servidor(db);
        servidor.marcar();
        std::vector<double> ms;
        ms.reserve(n);
        QList<double> pesagens;
        QElapsedTimer total;
        total.start();
        for (int i = 0; i < n; ++i) {
            estacao::DadosPesagem d{};
            d.idOrdemProducao = 1;
            d.codigoProduto = QStringLiteral("1001");
            d.sequencialProduto = 0;
            d.formaEntrada = i % 2 == 0 ? estacao::Leitor : estacao::Balanca;
            d.usuario = QStringLiteral("OPERADOR");
            d.nomeTerminal = QStringLiteral("BENCH");
            d.pesoGravar = 20.0 + (i % 7) * 0.125;
            d.idLoteEntrada = primeiroLote + i;
            d.etiqueta = d.codBarra = QStringLiteral("BENCH%1").arg(i + 1);
            QElapsedTimer t;
            t.start();
            // The confirmation takes the weighing number, then the writer does the rest.
            const double id = proximoSequencial(QStringLiteral("vordo_pec.sq_pesagem_desossa"), db);
            const estacao::ResultadoGravacao r = gravacao.gravar(d, id);
            ms.push_back(t.nsecsElapsed() / 1e6);
            pesagens.append(r.pesagens);
        }
        const double segundos = total.nsecsElapsed() / 1e9;
        const double idas = servidor.idasDesde();
        const double comandos = servidor.comandosDesde();
        const bench::Percentis p = bench::percentis(ms);
        std::printf("confirmations: %d (reader mode with a lot, alternating with scale mode)\n", n);
        std::printf("weighings/s:   %.1f\n", n / segundos);
        std::printf("median ms:     %.3f\n", p.mediana);
        std::printf("p99 ms:        %.3f\n", p.p99);
        std::printf("per confirmation, counted by the server: %.2f statements, %.2f round trips "
                    "(-1: not available; transaction begin and commit included)\n",
                    comandos < 0 ? -1 : comandos / n, idas < 0 ? -1 : idas / n);

        Query limpa(db, "DELETE FROM vordo_pec.pesagem_desossa WHERE nome_terminal = 'BENCH'");
        limpa.exec();
        Query limpaLotes(db, "DELETE FROM vordo_pcp.lote_entrada WHERE numero_caixa LIKE 'BENCH%'");
        limpaLotes.exec();
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_confirmacao: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
