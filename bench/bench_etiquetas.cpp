// Prints N pairs of the labels the station prints after each weighing on the demo database —
// the destination label (layout 4) and the deboning line's entry label (layout 1, order 1) — to
// a network label printer in this process, and prints labels per second and the median and
// 99th percentile milliseconds a pair adds to a confirmation. Each label runs the layout's
// query, its field list and the generated query, and opens the port once.
//
// Connection: VORDO_BENCH_HOST (127.0.0.1), VORDO_BENCH_PORT (5432), VORDO_BENCH_DB (vordo_demo),
// VORDO_BENCH_USER (operador), VORDO_BENCH_PASSWORD (operador); VORDO_BENCH_N (300).

#include "comum.h"
#include "labels/etiquetaestacao.h"
#include "labels/portaimpressao.h"
#include "plugin/database.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = bench::ambiente("VORDO_BENCH_N", QStringLiteral("300")).toInt();
    Database db(QStringLiteral("bench"));
    bench::definirConexao(db);
    bench::Impressora impressora;
    const QString porta = impressora.iniciar();
    const QVariantMap destino{{QStringLiteral("DATA_PRODUCAO"), QDate::currentDate()},
                              {QStringLiteral("DATA_ABATE"), QDate::currentDate().addDays(-1)},
                              {QStringLiteral("LOTE"), QStringLiteral("0042")},
                              {QStringLiteral("DIA"), QStringLiteral("3")}};
    const QVariantMap linha{{QStringLiteral("ID_ORDEM_PRODUCAO"), 1.0}, {QStringLiteral("ID_PESAGEM_DESOSSA"), 3.0}};
    int rc = 0;
    try {
        db.open();
        std::vector<double> ms;
        ms.reserve(n);
        QElapsedTimer total;
        total.start();
        for (int i = 0; i < n; ++i) {
            QElapsedTimer t;
            t.start();
            imprimirLayoutEstacao(db, 4, destino, porta);
            imprimirLayoutEstacao(db, 1, linha, porta);
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        const double segundos = total.nsecsElapsed() / 1e9;
        const bench::Percentis p = bench::percentis(ms);
        std::printf("label pairs:   %d (destination and line label, network printer)\n", n);
        std::printf("labels/s:      %.1f\n", 2 * n / segundos);
        std::printf("median ms:     %.3f per pair\n", p.mediana);
        std::printf("p99 ms:        %.3f per pair\n", p.p99);
    } catch (const ErroImpressao &e) {
        std::fprintf(stderr, "bench_etiquetas: %s\n", qPrintable(e.message()));
        rc = 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_etiquetas: %s\n", qPrintable(e.message()));
        rc = 1;
    }
    impressora.fim.store(true);
    impressora.wait();
    std::printf("bytes received: %lld\n", static_cast<long long>(impressora.bytes.load()));
    return rc;
}
