// Makes the analytic weighing report (every weight listed) of an order with N weighings and
// writes it to a PDF, and prints the seconds to read and to draw, the pages and the process's
// resident memory before and at its peak. The weighings are added inside a transaction that
// is rolled back at the end, so the database is left as it was.
//
// Connection: VORDO_BENCH_HOST (127.0.0.1), VORDO_BENCH_PORT (5432), VORDO_BENCH_DB (vordo_demo),
// VORDO_BENCH_USER (operador), VORDO_BENCH_PASSWORD (operador); VORDO_BENCH_N (20000);
// VORDO_BENCH_PDF (a temporary file).

#include "framework/numeditlogic.h"
#include "framework/printform5.h"
#include "plugin/database.h"
#include "report/desenhorelatoriopesagem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

QString env(const char *nome, const QString &padrao)
{
    const QString v = qEnvironmentVariable(nome);
    return v.isEmpty() ? padrao : v;
}

long picoResidenteKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = env("VORDO_BENCH_N", QStringLiteral("20000")).toInt();
    QTemporaryDir pasta;
    const QString pdf = env("VORDO_BENCH_PDF", pasta.filePath(QStringLiteral("relatorio.pdf")));
    Database db(QStringLiteral("bench"));
    db.setParams(
        {QStringLiteral("SERVER NAME=%1:%2/%3")
             .arg(env("VORDO_BENCH_HOST", QStringLiteral("127.0.0.1")), env("VORDO_BENCH_PORT", QStringLiteral("5432")),
                  env("VORDO_BENCH_DB", QStringLiteral("vordo_demo"))),
         QStringLiteral("USER NAME=") + env("VORDO_BENCH_USER", QStringLiteral("operador")),
         QStringLiteral("PASSWORD=") + env("VORDO_BENCH_PASSWORD", QStringLiteral("operador"))});
    setDataBase(&db);
    definirFormatoNumerico({QLatin1Char('.'), QLatin1Char(',')});
    try {
        db.open();
        Transaction tx(db); // never committed: the weighings go away with the rollback
        Query ordem(db, "SELECT id_ordem_producao::float8 AS id, data, codigo_empresa FROM vordo_pcp.ordem_producao"
                        " ORDER BY id_ordem_producao LIMIT 1");
        if (!ordem.first())
            throw DbError(QStringLiteral("the database has no production order"));
        const double idOrdem = ordem.num(QStringLiteral("id"));
        Query(db, "INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso,"
                  " data_movimento, usuario, id_especie_gado, id_qualidade_carcaca, tara_carretilha)"
                  " SELECT :ordem, 1 + g % 3, 1000000 + g, 35 + (g * 37 % 250) / 10.0, localtimestamp(0), 'BENCH',"
                  " 1 + g % 2, 1 + g % 3, CASE WHEN g % 17 = 0 THEN 0 ELSE 3.3 END"
                  "   FROM generate_series(1, :n) g")
            .bind(QStringLiteral("ordem"), idOrdem)
            .bind(QStringLiteral("n"), n)
            .exec();
        const long antes = picoResidenteKb();

        ParametrosRelatorioPesagem p{ordem.integer(QStringLiteral("codigo_empresa")), idOrdem,
                                     ordem.value(QStringLiteral("data")).toDate(), true};
        QElapsedTimer t;
        t.start();
        RelatorioPesagemDados dados = carregarRelatorioPesagem(p, false, db);
        const double leitura = t.nsecsElapsed() / 1e9;
        DesenhoRelatorioPesagem relatorio(std::move(dados));
        salvarRelatorioPdf(relatorio, pdf);
        const double total = t.nsecsElapsed() / 1e9;
        std::printf("analytic report, %d weighings added to order %.0f: read %.3f s, drawn to PDF %.3f s, "
                    "total %.3f s; %d pages, %lld KiB of PDF; peak resident memory %ld KiB (%ld KiB before)\n",
                    n, idOrdem, leitura, total - leitura, total, relatorio.paginas(), QFileInfo(pdf).size() / 1024,
                    picoResidenteKb(), antes);
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_relatorio: %s\n", qPrintable(e.message()));
        return 1;
    }
    setDataBase(nullptr);
    return 0;
}
