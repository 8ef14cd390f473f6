// Prints N pairs of the labels the station prints after each weighing on the demo database —
// the destination label (layout 4) and the deboning line's entry label (layout 1, order 1) — to
// a network label printer in this process, and prints labels per second and the median and
// 99th percentile milliseconds a pair adds to a confirmation. Each label runs the layout's
// query, its field list and the generated query, and opens the port once.
//
// Connection: VORDO_BENCH_HOST (127.0.0.1), VORDO_BENCH_PORT (5432), VORDO_BENCH_DB (vordo_demo),
// VORDO_BENCH_USER (operador), VORDO_BENCH_PASSWORD (operador); VORDO_BENCH_N (300).

#include "labels/etiquetaestacao.h"
#include "labels/portaimpressao.h"
#include "plugin/database.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

QString valor(const char *nome, const QString &padrao)
{
    const QString v = qEnvironmentVariable(nome);
    return v.isEmpty() ? padrao : v;
}

// A printer that takes every connection and reads it to the end, on its own thread.
class Impressora : public QThread
{
public:
    quint16 porta = 0;
    std::atomic<qint64> bytes{0};
    std::atomic<bool> fim{false};

protected:
    void run() override
    {
        QTcpServer servidor;
        servidor.listen(QHostAddress::LocalHost, 0);
        porta = servidor.serverPort();
        pronta.store(true);
        while (!fim.load()) {
            if (!servidor.waitForNewConnection(50))
                continue;
            while (QTcpSocket *s = servidor.nextPendingConnection()) {
                while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(1000))
                    bytes += s->readAll().size();
                bytes += s->readAll().size();
                delete s;
            }
        }
    }

public:
    std::atomic<bool> pronta{false};
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = valor("VORDO_BENCH_N", QStringLiteral("300")).toInt();
    Database db(QStringLiteral("bench"));
    db.setParams({QStringLiteral("SERVER NAME=%1:%2/%3")
                      .arg(valor("VORDO_BENCH_HOST", QStringLiteral("127.0.0.1")),
                           valor("VORDO_BENCH_PORT", QStringLiteral("5432")),
                           valor("VORDO_BENCH_DB", QStringLiteral("vordo_demo"))),
                  QStringLiteral("USER NAME=") + valor("VORDO_BENCH_USER", QStringLiteral("operador")),
                  QStringLiteral("PASSWORD=") + valor("VORDO_BENCH_PASSWORD", QStringLiteral("operador"))});
    Impressora impressora;
    impressora.start();
    while (!impressora.pronta.load())
        QThread::msleep(1);
    const QString porta = QStringLiteral("tcp://127.0.0.1:%1").arg(impressora.porta);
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
        std::sort(ms.begin(), ms.end());
        std::printf("label pairs:   %d (destination and line label, network printer)\n", n);
        std::printf("labels/s:      %.1f\n", 2 * n / segundos);
        std::printf("median ms:     %.3f per pair\n", ms[ms.size() / 2]);
        std::printf("p99 ms:        %.3f per pair\n", ms[std::min(ms.size() - 1, size_t(ms.size() * 0.99))]);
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
