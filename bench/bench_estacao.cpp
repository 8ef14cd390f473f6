// The real order list and weighing station, offscreen, against a real PostgreSQL: for orders
// that already hold 0, 10 000 and 100 000 weighings (each of a consumed stock lot, as boxes read
// at the station are), how long the order list and the station take to open, and what one whole
// confirmation costs on the screen, in two ways:
//  - the line's common path, reader and scale: a box label comes from the reader's port, the
//    scale's frames come every 20 ms from its port and the steady weight confirms by itself,
//    through the checks, the write, the order's two labels to a network printer, the commit and
//    the refreshed totals and grid. The label read (until the weighing is open) is measured on
//    its own;
//  - F5 on a typed weight in scale mode (manual weighing).
// Prints the median and 99th percentile milliseconds (wall time, and the UI thread's own CPU
// for the reader path) and, as the server counted them, the statements, round trips and writing
// transactions per read and per confirmation (see bench::ContagemServidor), with the load
// average beside every line: the machine is shared.
//
// Connection as every benchmark (bench/comum.h); VORDO_BENCH_N (500) reader-and-scale and
// VORDO_BENCH_N_DIGITADO (200) typed confirmations per size, VORDO_BENCH_TAMANHOS
// ("0,10000,100000"). VORDO_BENCH_SOAK=<n>: only the soak, n reader-and-scale confirmations on
// the first size, printing the station's resident memory every 1 000. With
// VORDO_BENCH_ADMIN_USER and VORDO_BENCH_ADMIN_PASSWORD the tables are analysed after each bulk
// load, as a database in service would be. It uses order 1 of the demo database and removes
// what it wrote.

#include "comum.h"
#include "devices/conexaobalanca.h"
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

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr double kOrdem = 1;
// What the bench's lots are numbered from: box labels "9nnnnnnn" read at the station, and the
// consumed lots of the bulk weighings.
constexpr const char *kPrefixoLoteMassa = "BENCHE";

// The demo terminal's scale on its port: a TOLEDO frame (STX, status, stability, status, six
// digits in grams, tare, CR) every 20 ms with the weight set, steady, on its own thread.
class Balanca : public QThread
{
public:
    explicit Balanca(int mestre) : m_mestre(mestre) {}
    ~Balanca() override
    {
        m_fim = true;
        wait();
    }
    std::atomic<int> gramas{0};

protected:
    void run() override
    {
        while (!m_fim.load()) {
            const QByteArray quadro =
                QByteArray("\x02") + "1S0" + QByteArray::number(gramas.load()).rightJustified(6, '0') + "000000\r";
            if (::write(m_mestre, quadro.constData(), size_t(quadro.size())) < 0)
                return;
            QThread::msleep(20);
        }
    }

private:
    int m_mestre;
    std::atomic<bool> m_fim{false};
};

double valor(Database &db, const QString &sql)
{
    Query q(db, sql);
    return q.first() ? q.value(0).toDouble() : 0;
}

double pesagensDaOrdem(Database &db)
{
    return valor(db, QStringLiteral("SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1"));
}

// Brings order 1 to `total` weighings, the extra ones numbered after its own, each of a lot
// of its own that it consumed, as boxes read at the station are.
void encherOrdem(Database &db, int total)
{
    const int faltam = total - int(pesagensDaOrdem(db));
    if (faltam <= 0)
        return;
    Query q(db, QStringLiteral(
                    "WITH m AS (SELECT coalesce(max(numero), 0) AS n FROM vordo_pec.pesagem_desossa"
                    " WHERE id_ordem_producao = 1),"
                    " l AS (INSERT INTO vordo_pcp.lote_entrada (sequencial_produto, numero_caixa, data_producao, peso,"
                    " quantidade, tipo_embalagem, codigo_almoxarifado, id_endereco_almoxarifado, origem, data_etiqueta,"
                    " liberado, cancelado, expedido, data_validade, data_abate, id_parametro_lote)"
                    " SELECT 1, '%1' || g, current_date - 1, 45, 1, 1, 10, 1, 'P', current_date - 1, 1, 1, 0,"
                    " current_date + 7, current_date - 1, 1 FROM generate_series(1, :k) g"
                    " RETURNING id_lote_entrada)"
                    " INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, peso,"
                    " data_movimento, usuario, forma_entrada, nome_terminal, id_lote_entrada)"
                    " SELECT 1, 1, m.n + row_number() OVER (ORDER BY l.id_lote_entrada), 45, localtimestamp,"
                    " 'OPERADOR', 'L', 'BENCHE', l.id_lote_entrada FROM l, m")
                    .arg(QLatin1String(kPrefixoLoteMassa)));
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
    execSql(QStringLiteral("VACUUM ANALYZE vordo_pcp.lote_entrada"), {}, adm);
}

// `n` boxes in stock for the reader, valid for a week; their labels ("9" and the lot number).
QStringList criarCaixas(Database &db, int n)
{
    Query q(db, QStringLiteral(
                    "WITH novos AS (SELECT nextval('vordo_pcp.sq_lote_entrada') AS id FROM generate_series(1, :n))"
                    " INSERT INTO vordo_pcp.lote_entrada (id_lote_entrada, sequencial_produto, numero_caixa,"
                    " data_producao, peso, quantidade, tipo_embalagem, codigo_almoxarifado, id_endereco_almoxarifado,"
                    " origem, data_etiqueta, liberado, cancelado, expedido, data_validade, data_abate,"
                    " id_parametro_lote)"
                    " SELECT id, 1, '9' || lpad(id::text, 7, '0'), current_date - 1, 18 + (id % 9), 1, 1, 10, 1,"
                    " 'P', current_date - 1 + time '14:00', 1, 0, 0, current_date + 7, current_date - 1, 1"
                    " FROM novos RETURNING numero_caixa"));
    q.bind(QStringLiteral("n"), n);
    q.exec();
    QStringList etiquetas;
    while (q.next())
        etiquetas << q.text(QStringLiteral("numero_caixa"));
    return etiquetas;
}

// Runs the event loop until `pronto` or `ms` passed.
template <typename F> bool esperar(F pronto, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!pronto()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

struct Medida
{
    int tamanho = 0;
    double listaMs = 0, estacaoMs = 0;
    bench::Percentis confirmacao;
    double comandos = -1, idas = -1;
    int escritas = 0;
};

// What the server counted over several intervals, per interval.
struct Contagem
{
    double comandos = 0, idas = 0, escritas = 0;
    bool valida = true;
    int vezes = 0;
    void somar(const bench::ContagemServidor &s)
    {
        const double i = s.idasDesde(), c = s.comandosDesde(), e = s.escritasDesde();
        valida = valida && i >= 0 && c >= 0 && e >= 0;
        idas += i;
        comandos += c;
        escritas += e;
        ++vezes;
    }
    double por(double v) const { return valida && vezes > 0 ? v / vezes : -1; }
};

struct MedidaLeitor
{
    int tamanho = 0;
    double listaMs = 0, estacaoMs = 0;
    bench::Percentis leitura, leituraCpu, confirmacao, confirmacaoCpu;
    Contagem naLeitura, naConfirmacao;
    int escritas = 0;
};

// Opens the order list and the station on order 1; the milliseconds each took.
template <typename Tela>
void abrir(std::unique_ptr<TF_PesagemDesossa> &lista, std::unique_ptr<Tela> &estacao, double &listaMs,
           double &estacaoMs)
{
    QElapsedTimer relogio;
    relogio.start();
    lista = std::make_unique<TF_PesagemDesossa>();
    lista->show();
    if (!QTest::qWaitForWindowExposed(lista.get()))
        throw DbError(QStringLiteral("order list not shown"));
    listaMs = relogio.nsecsElapsed() / 1e6;
    if (!lista->Q_PesagemDesossa.locate(QStringLiteral("ID_ORDEM_PRODUCAO"), kOrdem))
        throw DbError(QStringLiteral("order 1 is not in the list"));
    relogio.restart();
    estacao = std::make_unique<Tela>(lista.get());
    estacao->show();
    if (!QTest::qWaitForWindowExposed(estacao.get()))
        throw DbError(QStringLiteral("station not shown"));
    estacaoMs = relogio.nsecsElapsed() / 1e6;
}

// The reader-and-scale path on the station of the demo terminal (a serial reader on COM2, its
// scale on COM1): `n` boxes read and weighed one after the other, after `aquecer` that are not
// counted. With `soak`, the resident memory every 1 000 confirmations.
MedidaLeitor medirLeitor(Database &db, const bench::Portas &portas, int tamanho, int n, int aquecer, bool soak)
{
    MedidaLeitor m;
    m.tamanho = tamanho;
    encherOrdem(db, tamanho);
    const QStringList caixas = criarCaixas(db, n + aquecer);

    std::unique_ptr<TF_PesagemDesossa> lista;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
    abrir(lista, estacao, m.listaMs, m.estacaoMs);
    estacao->cxRadioGroup1->item(estacao::LeitorEBalanca)->click();
    if (estacao->formaEntrada() != estacao::LeitorEBalanca || !estacao->CheckBox1->isChecked())
        throw DbError(QStringLiteral("the station is not in the automatic reader-and-scale mode"));

    Balanca balanca(portas.balanca);
    balanca.start();
    int gravadas = 0;
    QObject::connect(estacao.get(), &TF_PesagemDesossaDetalhe::pesagemGravada, [&] { ++gravadas; });
    // The confirmation: from the press of the confirm button by the steady weight to the end of
    // its handler (this connection comes after the station's own).
    QElapsedTimer relogio;
    double cpuInicio = 0, confirmacaoMs = -1, confirmacaoCpu = -1;
    QObject::connect(estacao->B_Confirma, &QPushButton::pressed, [&] {
        relogio.restart();
        cpuInicio = bench::cpuThreadMs();
    });
    QObject::connect(estacao->B_Confirma, &QPushButton::clicked, [&] {
        confirmacaoMs = relogio.nsecsElapsed() / 1e6;
        confirmacaoCpu = bench::cpuThreadMs() - cpuInicio;
    });
    // The read: from the label written on the reader's port to the end of the station's handling
    // of it (this connection, too, comes after the station's).
    double leituraMs = -1, leituraCpu = -1;
    QElapsedTimer relogioLeitura;
    double cpuLeitura = 0;
    QObject::connect(estacao->ComPortLeitor, &LeitorSerial::pacoteRecebido, [&] {
        leituraMs = relogioLeitura.nsecsElapsed() / 1e6;
        leituraCpu = bench::cpuThreadMs() - cpuLeitura;
    });

    // A weighing takes a new weight only once it has seen the scale empty (a weight below one
    // kilo), and the station hears the scale only while a weighing is open: the box goes on the
    // scale once the open weighing heard an empty frame, or a read faster than one frame would
    // leave the box on the scale unconfirmed for good.
    if (!estacao->ComPortBalanca)
        throw DbError(QStringLiteral("the station has no scale"));
    bool vazioOuvido = false;
    QObject::connect(estacao->ComPortBalanca, &ConexaoBalanca::mensagemRecebida, [&](const QString &quadro) {
        if (quadro.mid(4, 6) == QLatin1String("000000"))
            vazioOuvido = true;
    });

    const int soakPasso = std::max(1, bench::ambiente("VORDO_BENCH_SOAK_PASSO", QStringLiteral("1000")).toInt());
    std::vector<double> leituras, leiturasCpu, confirmacoes, confirmacoesCpu;
    bench::ContagemServidor servidor(db);
    const double antes = pesagensDaOrdem(db);
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < caixas.size(); ++i) {
        const bool conta = i >= aquecer;
        balanca.gramas = 0;
        if (conta && !soak)
            servidor.marcar();
        leituraMs = -1;
        const QByteArray etiqueta = caixas[i].toLatin1() + '\r';
        relogioLeitura.start();
        cpuLeitura = bench::cpuThreadMs();
        if (::write(portas.leitor, etiqueta.constData(), size_t(etiqueta.size())) < 0)
            throw DbError(QStringLiteral("reader port not written"));
        if (!esperar([&] { return leituraMs >= 0; }, 30000) || !estacao->sessao().pesando())
            throw DbError(QStringLiteral("box %1 read but no weighing opened").arg(caixas[i]));
        if (conta && !soak)
            m.naLeitura.somar(servidor);
        if (conta && !soak)
            servidor.marcar();
        vazioOuvido = false;
        if (!esperar([&] { return vazioOuvido; }, 30000))
            throw DbError(QStringLiteral("box %1: the open weighing did not hear the empty scale").arg(caixas[i]));
        const int ja = gravadas;
        confirmacaoMs = -1;
        balanca.gramas = 18000 + (i % 9) * 125;
        if (!esperar([&] { return gravadas > ja && confirmacaoMs >= 0; }, 30000))
            throw DbError(QStringLiteral("box %1 was not confirmed by the scale").arg(caixas[i]));
        if (conta && !soak)
            m.naConfirmacao.somar(servidor);
        if (conta) {
            leituras.push_back(leituraMs);
            leiturasCpu.push_back(leituraCpu);
            confirmacoes.push_back(confirmacaoMs);
            confirmacoesCpu.push_back(confirmacaoCpu);
        }
        if (soak && (i + 1) % soakPasso == 0) {
            std::printf("%8d confirmations  RSS %8ld kB  heap in use %8ld kB  %7.1f s  load %s\n", i + 1,
                        bench::rssKb(), bench::heapEmUsoKb(), total.nsecsElapsed() / 1e9, qPrintable(bench::carga()));
            std::fflush(stdout);
        }
    }
    balanca.gramas = 0;
    m.escritas = int(pesagensDaOrdem(db) - antes);
    m.leitura = bench::percentis(leituras);
    m.leituraCpu = bench::percentis(leiturasCpu);
    m.confirmacao = bench::percentis(confirmacoes);
    m.confirmacaoCpu = bench::percentis(confirmacoesCpu);
    estacao->close();
    estacao.reset();
    lista->close();
    lista.reset();
    return m;
}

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

    const int n = bench::ambiente("VORDO_BENCH_N", QStringLiteral("500")).toInt();
    const int nDigitado = bench::ambiente("VORDO_BENCH_N_DIGITADO", QStringLiteral("200")).toInt();
    const int soak = bench::ambiente("VORDO_BENCH_SOAK", QStringLiteral("0")).toInt();
    QList<int> tamanhos;
    for (const QString &t : bench::ambiente("VORDO_BENCH_TAMANHOS", QStringLiteral("0,10000,100000")).split(u','))
        tamanhos << t.toInt();

    const bench::Portas portas = bench::portasQuietas();
    bench::Impressora impressora;
    {
        QSettings ini(QStringLiteral("PORTIMPRESSORA.INI"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("F_PesagemDesossaDetalhe/PORTIMPRESSORA"), impressora.iniciar());
    }
    Database db(QStringLiteral("Data_Base"));
    bench::definirConexao(db);
    int rc = 0;
    double ultimoLote = 1e18; // the lots after it are the bench's
    try {
        db.open();
        setDataBase(&db);
        ultimoLote = valor(db, QStringLiteral("SELECT coalesce(max(id_lote_entrada), 0) FROM vordo_pcp.lote_entrada"));
        bench::prepararDemo(db);
        execSql(QStringLiteral("UPDATE vordo_pcp.ordem_producao SET quantidade = 10000000 WHERE id_ordem_producao = 1"),
                {}, db);
        bench::vigiarCaixas("bench_estacao");
        if (soak > 0) {
            std::printf("soak: the screens (order list and station), reader and scale, %d boxes read and confirmed "
                        "by the steady weight on an order of %d weighings; load %s\n",
                        soak, tamanhos.value(0), qPrintable(bench::carga()));
            std::printf("%8d confirmations  RSS %8ld kB  heap in use %8ld kB\n", 0, bench::rssKb(),
                        bench::heapEmUsoKb());
            const MedidaLeitor m = medirLeitor(db, portas, tamanhos.value(0), soak, 0, true);
            std::printf("written %d; confirmation median %.2f ms, p99 %.2f ms; load %s\n", m.escritas,
                        m.confirmacao.mediana, m.confirmacao.p99, qPrintable(bench::carga()));
        } else {
            std::printf("the screens (order list and station), reader and scale: a box label from the reader's port, "
                        "frames every 20 ms from the scale's port, the steady weight confirms by itself; 2 labels to "
                        "a network printer; %d boxes per size after 20 not counted\n",
                        n);
            std::printf("read: from the label on the port to the weighing open; confirmation: the confirm handler; "
                        "wall ms and the UI thread's CPU ms; per read and per confirmation as the server counted "
                        "them: statements, round trips, writing transactions (commits)\n");
            std::printf("%9s %8s %8s | %7s %7s %6s %5s %5s %5s | %7s %7s %6s %5s %5s %5s | %7s %s\n", "weighings",
                        "list ms", "open ms", "read md", "p99", "cpu md", "stmts", "trips", "wtx", "conf md", "p99",
                        "cpu md", "stmts", "trips", "wtx", "written", "load");
            for (int tamanho : tamanhos) {
                const MedidaLeitor m = medirLeitor(db, portas, tamanho, n, 20, false);
                std::printf("%9d %8.1f %8.1f | %7.2f %7.2f %6.2f %5.1f %5.1f %5.1f | %7.2f %7.2f %6.2f %5.1f %5.1f "
                            "%5.1f | %7d %s\n",
                            m.tamanho, m.listaMs, m.estacaoMs, m.leitura.mediana, m.leitura.p99, m.leituraCpu.mediana,
                            m.naLeitura.por(m.naLeitura.comandos), m.naLeitura.por(m.naLeitura.idas),
                            m.naLeitura.por(m.naLeitura.escritas), m.confirmacao.mediana, m.confirmacao.p99,
                            m.confirmacaoCpu.mediana, m.naConfirmacao.por(m.naConfirmacao.comandos),
                            m.naConfirmacao.por(m.naConfirmacao.idas), m.naConfirmacao.por(m.naConfirmacao.escritas),
                            m.escritas, qPrintable(bench::carga()));
                std::fflush(stdout);
            }

            std::printf("\nthe screens, a typed weight in scale mode (manual weighing, F5, no label, no frames); 2 "
                        "labels to a network printer; %d per size\n",
                        nDigitado);
            std::printf("%12s %10s %12s %10s %10s %11s %12s %8s  %s\n", "weighings", "list ms", "station ms",
                        "median ms", "p99 ms", "statements", "round trips", "written", "load");
            for (int tamanho : tamanhos) {
                const Medida m = medir(db, tamanho, nDigitado);
                std::printf("%12d %10.1f %12.1f %10.2f %10.2f %11.1f %12.1f %8d  %s\n", m.tamanho, m.listaMs,
                            m.estacaoMs, m.confirmacao.mediana, m.confirmacao.p99, m.comandos, m.idas, m.escritas,
                            qPrintable(bench::carga()));
                std::fflush(stdout);
            }
        }
        std::printf("label jobs received by the printer: %d\n", impressora.trabalhos.load());
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_estacao: %s\n", qPrintable(e.message()));
        rc = 1;
    }
    try {
        execSql(QStringLiteral("DELETE FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1 AND numero > 3"), {},
                db);
        execSql(QStringLiteral("DELETE FROM vordo_pcp.lote_entrada WHERE id_lote_entrada > :ultimo"),
                {{QStringLiteral("ultimo"), ultimoLote}}, db);
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_estacao: clean-up: %s\n", qPrintable(e.message()));
    }
    setDataBase(nullptr);
    return rc;
}
