// The real order list and weighing station, offscreen, against a real PostgreSQL: for orders
// that already hold 0, 10 000 and 100 000 weighings, how long the order list and the station
// take to open, and what one whole confirmation costs — F5 on a typed weight in scale mode
// (manual weighing), through the checks, the write, the order's two labels to a network printer,
// the commit and the refreshed totals and grid. Prints the median and 99th percentile
// milliseconds and, as the server counted them, the statements and round trips per
// confirmation (see bench::ContagemServidor).
//
// Connection as every benchmark (bench/comum.h); VORDO_BENCH_N (200) confirmations per size,
// VORDO_BENCH_TAMANHOS ("0,10000,100000"). With VORDO_BENCH_ADMIN_USER and
// VORDO_BENCH_ADMIN_PASSWORD the tables are analysed after each bulk load, as a database in
// service would be. It uses order 1 of the demo database and removes what it wrote.

#include "comum.h"
#include "devices/parametrizacaoperiferico.h"
#include "estacaoteclado.h"
#include "plugin/utilities.h"
#include "station/estacao.h"
#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"
#include "telas.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <pty.h>
#include <termios.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr double kOrdem = 1;

double valor(Database &db, const QString &sql)
{
    Query q(db, sql);
    return q.first() ? q.value(0).toDouble() : 0;
}

double pesagensDaOrdem(Database &db)
{
    return valor(db, QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1"));
}

// Brings order 1 to `total` weighings, the extra ones numbered after its own.
void encherOrdem(Database &db, int total)
{
    const int faltam = total - int(pesagensDaOrdem(db));
    if (faltam <= 0)
        return;
    Query q(db, "INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso,"
                " data_movimento, usuario, forma_entrada, nome_terminal)"
                " SELECT 1, 1, m.n + g, 45, localtimestamp, 'OPERADOR', 'B', 'BENCHE'"
                " FROM generate_series(1, :k) g, (SELECT coalesce(max(numero), 0) AS n"
                " FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1) m");
    q.bind(QStringLiteral("k"), faltam);
    q.exec();
    const QString admin = bench::ambiente("VORDO_BENCH_ADMIN_USER", QString());
    if (admin.isEmpty())
        return;
    Database adm(QStringLiteral("bench_admin"));
    bench::definirConexao(adm);
    QStringList params = adm.params();
    params.replaceInStrings(QRegularExpression(QStringLiteral("^USER NAME=.*")), QStringLiteral("USER NAME=") + admin);
    params.replaceInStrings(QRegularExpression(QStringLiteral("^PASSWORD=.*")),
                            QStringLiteral("PASSWORD=") + bench::ambiente("VORDO_BENCH_ADMIN_PASSWORD", QString()));
    adm.setParams(params);
    adm.open();
    execSql(QStringLiteral("VACUUM ANALYZE vordo_pec.pesagem_desossa"), {}, adm);
    execSql(QStringLiteral("VACUUM ANALYZE vordo_pec.pesagem_desossa_total"), {}, adm);
}

struct Medida
{
    int tamanho = 0;
    double listaMs = 0, estacaoMs = 0;
    bench::Percentis confirmacao;
    double comandos = -1, idas = -1;
    int escritas = 0;
};

Medida medir(Database &db, int tamanho, int n)
{
    Medida m;
    m.tamanho = tamanho;
    encherOrdem(db, tamanho);

    QElapsedTimer relogio;
    relogio.start();
    auto lista = std::make_unique<TF_PesagemDesossa>();
    lista->show();
    if (!QTest::qWaitForWindowExposed(lista.get()))
        throw DbError(QStringLiteral("order list not shown"));
    m.listaMs = relogio.nsecsElapsed() / 1e6;
    if (!lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), kOrdem))
        throw DbError(QStringLiteral("order 1 is not in the list"));

    relogio.restart();
    auto estacao = std::make_unique<EstacaoLeitorTeclado>(lista.get());
    estacao->show();
    if (!QTest::qWaitForWindowExposed(estacao.get()))
        throw DbError(QStringLiteral("station not shown"));
    m.estacaoMs = relogio.nsecsElapsed() / 1e6;

    estacao->cxRadioGroup1->item(estacao::Balanca)->click();
    estacao->Edit3->setText(QStringLiteral("1001"));
    estacao->Edit3Exit();
    estacao->ChkPesagemManual->setChecked(true);
    estacao->B_Confirma->setEnabled(true);
    auto confirmar = [&](int i) {
        estacao->Edit2->setText(QString::number(44.0 + (i % 9) * 0.25, 'f', 3));
        QTest::keyClick(estacao.get(), Qt::Key_F5);
    };
    for (int i = 0; i < 5; ++i) // the first ones prepare what later ones reuse
        confirmar(i);

    const double antes = pesagensDaOrdem(db);
    bench::ContagemServidor servidor(db);
    servidor.marcar();
    std::vector<double> ms;
    ms.reserve(n);
    for (int i = 0; i < n; ++i) {
        relogio.restart();
        confirmar(i);
        ms.push_back(relogio.nsecsElapsed() / 1e6);
    }
    const double idas = servidor.idasDesde();
    const double comandos = servidor.comandosDesde();
    m.idas = idas < 0 ? -1 : idas / n;
    m.comandos = comandos < 0 ? -1 : comandos / n;
    m.confirmacao = bench::percentis(ms);
    m.escritas = int(pesagensDaOrdem(db) - antes);
    estacao->close();
    estacao.reset();
    lista->close();
    lista.reset();
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    qputenv("TMPDIR", pasta.path().toLocal8Bit());
    QDir::setCurrent(pasta.path());
    qputenv("ClientName", "DESOSSA01");

    const int n = bench::ambiente("VORDO_BENCH_N", QStringLiteral("200")).toInt();
    QList<int> tamanhos;
    for (const QString &t : bench::ambiente("VORDO_BENCH_TAMANHOS", QStringLiteral("0,10000,100000")).split(u','))
        tamanhos << t.toInt();

    bench::portasQuietas();
    bench::Impressora impressora;
    {
        QSettings ini(QStringLiteral("PORTIMPRESSORA.INI"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("F_PesagemDesossaDetalhe/PORTIMPRESSORA"), impressora.iniciar());
    }
    Database db(QStringLiteral("Data_Base"));
    bench::definirConexao(db);
    int rc = 0;
    try {
        db.open();
        setDataBase(&db);
        bench::prepararDemo(db);
        bench::vigiarCaixas("bench_estacao");
        std::printf("whole confirmations on the station (scale mode, typed weight, F5; 2 labels to a network "
                    "printer), %d per size\n",
                    n);
        std::printf("%12s %10s %12s %10s %10s %11s %12s %8s\n", "weighings", "list ms", "station ms", "median ms",
                    "p99 ms", "statements", "round trips", "written");
        for (int tamanho : tamanhos) {
            const Medida m = medir(db, tamanho, n);
            std::printf("%12d %10.1f %12.1f %10.2f %10.2f %11.1f %12.1f %8d\n", m.tamanho, m.listaMs, m.estacaoMs,
                        m.confirmacao.mediana, m.confirmacao.p99, m.comandos, m.idas, m.escritas);
            std::fflush(stdout);
        }
        std::printf("label jobs received by the printer: %d\n", impressora.trabalhos.load());
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_estacao: %s\n", qPrintable(e.message()));
        rc = 1;
    }
    try {
        execSql(QStringLiteral("DELETE FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1 AND numero > 3"), {},
                db);
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_estacao: clean-up: %s\n", qPrintable(e.message()));
    }
    setDataBase(nullptr);
    return rc;
}
