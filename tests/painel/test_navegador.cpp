// The board in a real browser (Debian's chromium, headless, driven through WebDriver by
// chromedriver) while a short simulated shift weighs: the page's totals are the database's, a
// committed weighing, reversal or stoppage shows within a second, the page offers nothing that
// writes, the server refuses every write-like request, and the page comes back by itself after
// the server or the database's sessions went away.
#include "testdb.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

void esperar(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct RespostaHttp
{
    int status = 0;
    QByteArray corpo;
};

RespostaHttp pedir(QNetworkAccessManager &nam, const QByteArray &metodo, const QUrl &url, const QByteArray &corpo = {})
{
    QNetworkRequest r(url);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    r.setTransferTimeout(60000);
    QNetworkReply *reply = nam.sendCustomRequest(r, metodo, corpo);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    RespostaHttp resposta{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return resposta;
}

// A WebDriver session on chromedriver.
class Navegador
{
public:
    explicit Navegador(const QString &perfil)
    {
        m_porta = portaLivre();
        m_driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_driver.start(QStringLiteral("chromedriver"), {QStringLiteral("--port=%1").arg(m_porta)});
        m_driver.waitForStarted();
        QDeadlineTimer prazo(30000);
        while (!prazo.hasExpired() && pedir(m_nam, "GET", url(QStringLiteral("/status"))).status != 200)
            esperar(100);
        const QJsonArray argumentos{QStringLiteral("--headless"),
                                    QStringLiteral("--no-sandbox"),
                                    QStringLiteral("--disable-gpu"),
                                    QStringLiteral("--disable-quic"),
                                    QStringLiteral("--no-first-run"),
                                    QStringLiteral("--disable-background-networking"),
                                    QStringLiteral("--disable-component-update"),
                                    QStringLiteral("--disable-sync"),
                                    QStringLiteral("--disable-dev-shm-usage"),
                                    QStringLiteral("--window-size=1400,1000"),
                                    QStringLiteral("--user-data-dir=") + perfil};
        QJsonObject opcoes{{QStringLiteral("args"), argumentos}};
        const QString binario = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (!binario.isEmpty())
            opcoes.insert(QStringLiteral("binary"), binario);
        const QJsonObject r =
            comando("POST", QStringLiteral("/session"),
                    QJsonObject{{QStringLiteral("capabilities"),
                                 QJsonObject{{QStringLiteral("alwaysMatch"),
                                              QJsonObject{{QStringLiteral("browserName"), QStringLiteral("chrome")},
                                                          {QStringLiteral("goog:chromeOptions"), opcoes}}}}}});
        m_sessao = r.value(QLatin1String("value")).toObject().value(QLatin1String("sessionId")).toString();
    }
    ~Navegador()
    {
        if (!m_sessao.isEmpty())
            comando("DELETE", QStringLiteral("/session/") + m_sessao);
        m_driver.terminate();
        m_driver.waitForFinished(10000);
    }
    bool aberto() const { return !m_sessao.isEmpty(); }

    void abrir(const QString &endereco)
    {
        comando("POST", caminho(QStringLiteral("/url")), QJsonObject{{QStringLiteral("url"), endereco}});
    }
    QJsonValue executar(const QString &script, const QJsonArray &argumentos = {})
    {
        return comando("POST", caminho(QStringLiteral("/execute/sync")),
                       QJsonObject{{QStringLiteral("script"), script}, {QStringLiteral("args"), argumentos}})
            .value(QLatin1String("value"));
    }
    QByteArray foto()
    {
        return QByteArray::fromBase64(
            comando("GET", caminho(QStringLiteral("/screenshot"))).value(QLatin1String("value")).toString().toLatin1());
    }

private:
    QUrl url(const QString &p) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_porta).arg(p)); }
    QString caminho(const QString &p) const { return QStringLiteral("/session/") + m_sessao + p; }
    QJsonObject comando(const QByteArray &metodo, const QString &p, const QJsonObject &corpo = {})
    {
        const RespostaHttp r =
            pedir(m_nam, metodo, url(p), metodo == "POST" ? QJsonDocument(corpo).toJson() : QByteArray());
        const QJsonObject o = QJsonDocument::fromJson(r.corpo).object();
        EXPECT_EQ(r.status, 200) << metodo.constData() << " " << qPrintable(p) << ": " << r.corpo.left(600).constData();
        return o;
    }

    QProcess m_driver;
    QNetworkAccessManager m_nam;
    int m_porta = 0;
    QString m_sessao;
};

class Painel
{
public:
    Painel(int porta) : m_porta(porta) { iniciar(); }
    ~Painel() { parar(); }
    void iniciar()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VORDO_PAINEL_PASSWORD"),
                   qEnvironmentVariable("VORDO_PAINEL_PASSWORD", QStringLiteral("vordo_painel")));
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QStringLiteral(PAINEL_PROGRAM), {QStringLiteral("--server"), TestDb::instance().serverName(),
                                                   QStringLiteral("--port"), QString::number(m_porta)});
        m_p.waitForStarted();
        QDeadlineTimer prazo(20000);
        while (!m_p.canReadLine() && !prazo.hasExpired() && m_p.state() == QProcess::Running)
            m_p.waitForReadyRead(200);
        m_endereco = QString::fromUtf8(m_p.readLine()).trimmed().section(u' ', 1);
    }
    void parar()
    {
        m_p.terminate();
        m_p.waitForFinished(10000);
    }
    QString endereco() const { return m_endereco; }

private:
    int m_porta;
    QProcess m_p;
    QString m_endereco;
};

QSqlDatabase operador()
{
    QSqlDatabase db = TestDb::instance().connect(QStringLiteral("navegador_operador"), QStringLiteral("operador"),
                                                 TestDb::operatorPassword());
    return db;
}

QVariant valor(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
        return {};
    }
    return q.value(0);
}

void executar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
}

const char *const kTotaisBanco = "SELECT count(*) || ' ' || coalesce(round(sum(p.peso), 3), 0) FROM "
                                 "vordo_pec.pesagem_desossa p JOIN vordo_pcp.ordem_producao o USING "
                                 "(id_ordem_producao) JOIN vordo_pcp.tabela_pcp t USING (id_tabela_pcp) WHERE "
                                 "t.id_linha_producao = 1 AND t.data_programacao = current_date";
const char *const kTotaisPagina = "const c = document.getElementById('total-caixas').dataset.valor;"
                                  "const k = Number(document.getElementById('total-kg').dataset.valor).toFixed(3);"
                                  "return c + ' ' + k;";

// Watches in the page, every few milliseconds, for `condicao` (a script expression) and keeps
// the browser's clock time it first held.
void vigiar(Navegador &n, const QString &nome, const QString &condicao)
{
    n.executar(QStringLiteral("window['%1'] = null; const ver = () => { try { if (%2) { window['%1'] = Date.now(); "
                              "return; } } catch (e) {} setTimeout(ver, 5); }; ver();")
                   .arg(nome, condicao));
}

// Milliseconds from `desde` (this process's clock, the same machine's) until the page saw it.
qint64 demora(Navegador &n, const QString &nome, qint64 desde)
{
    QDeadlineTimer prazo(15000);
    while (!prazo.hasExpired()) {
        const QJsonValue v = n.executar(QStringLiteral("return window['%1'];").arg(nome));
        if (v.isDouble())
            return qint64(v.toDouble()) - desde;
        esperar(50);
    }
    return -1;
}

} // namespace

TEST(PainelNavegador, TheBoardFollowsAShiftLiveAndWritesNothing)
{
    REQUIRE_TEST_DB();
    if (QStandardPaths::findExecutable(QStringLiteral("chromedriver")).isEmpty())
        GTEST_SKIP() << "no chromedriver (tests/painel/navegador.sh installs it)";
    TestDb &t = TestDb::instance();
    QSqlDatabase op = operador();
    QTemporaryDir perfil, trabalho;

    const int porta = portaLivre();
    auto painel = std::make_unique<Painel>(porta);
    ASSERT_TRUE(painel->endereco().startsWith(QLatin1String("http://127.0.0.1:"))) << qPrintable(painel->endereco());
    const QString pagina = painel->endereco() + QStringLiteral("?linha=1&lang=en");

    Navegador n(perfil.path());
    ASSERT_TRUE(n.aberto());
    n.abrir(pagina);

    // The shift: two stations weighing order 1 for a minute.
    QProcess turno;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORDO_TURNO_ADMIN_PASSWORD"), qEnvironmentVariable("VORDO_TEST_ADMIN_PASSWORD"));
    env.insert(QStringLiteral("VORDO_DB_PASSWORD"), TestDb::operatorPassword());
    turno.setProcessEnvironment(env);
    turno.setProcessChannelMode(QProcess::MergedChannels);
    turno.start(QStringLiteral(TURNO_PROGRAM),
                {QStringLiteral("--stations"), QStringLiteral("2"), QStringLiteral("--minutes"), QStringLiteral("1"),
                 QStringLiteral("--server"), t.serverName(), QStringLiteral("--admin-user"),
                 qEnvironmentVariable("VORDO_TEST_ADMIN_USER", QStringLiteral("postgres")),
                 QStringLiteral("--work-dir"), trabalho.path()});
    ASSERT_TRUE(turno.waitForStarted());
    const QString antes = valor(op, QString::fromLatin1(kTotaisBanco)).toString();
    QDeadlineTimer prazoTurno(180000);
    while (valor(op, QString::fromLatin1(kTotaisBanco)).toString() == antes && !prazoTurno.hasExpired())
        esperar(200);
    ASSERT_NE(valor(op, QString::fromLatin1(kTotaisBanco)).toString(), antes) << "the shift weighed nothing";

    // While the stations weigh, the page's totals are the database's: read the database, the
    // page, the database again, until both reads of the database agree with the page.
    bool iguais = false;
    QString banco, naPagina;
    for (QDeadlineTimer prazo(30000); !iguais && !prazo.hasExpired(); esperar(100)) {
        banco = valor(op, QString::fromLatin1(kTotaisBanco)).toString();
        naPagina = n.executar(QString::fromLatin1(kTotaisPagina)).toString();
        iguais = naPagina == banco && valor(op, QString::fromLatin1(kTotaisBanco)).toString() == banco;
    }
    EXPECT_TRUE(iguais) << "database " << qPrintable(banco) << ", page " << qPrintable(naPagina);
    EXPECT_EQ(n.executar(QStringLiteral("return document.querySelectorAll('.estacao[data-estacao^=\"DESOSSA\"]')"
                                        ".length;"))
                  .toInt(),
              2);

    // A weighing committed by another station is on the page within a second: the median of
    // three, each printed; none may take twice that on a machine shared with builds.
    QList<qint64> demoras;
    for (int i = 0; i < 3; ++i) {
        const int numero = 9001 + i;
        vigiar(n, QStringLiteral("vistaPesagem"),
               QStringLiteral("document.querySelector('.estacao[data-estacao=\"NAVEGADOR\"] .numero').textContent == "
                              "'%1'")
                   .arg(numero));
        const qint64 t0 = QDateTime::currentMSecsSinceEpoch();
        executar(op, QStringLiteral("INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, "
                                    "numero, peso, data_movimento, nome_terminal) SELECT 2, sequencial_produto, %1, "
                                    "23.456, localtimestamp(0), 'NAVEGADOR' FROM vordo_ven.produto WHERE "
                                    "codigo_produto = '1003'")
                         .arg(numero));
        const qint64 ms = demora(n, QStringLiteral("vistaPesagem"), t0);
        EXPECT_GE(ms, 0) << "weighing " << numero << " never showed";
        EXPECT_LT(ms, 2000) << "weighing " << numero;
        demoras << ms;
        std::printf("weighing %d on the page %lld ms after its commit began\n", numero, static_cast<long long>(ms));
    }

    std::sort(demoras.begin(), demoras.end());
    EXPECT_LT(demoras[1], 1000) << "median of three weighings";

    // Its reversal takes it off the station and lists it.
    const qint64 id =
        valor(op, QStringLiteral("SELECT id_pesagem_desossa FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 2 "
                                 "AND numero = 9003"))
            .toLongLong();
    vigiar(n, QStringLiteral("vistoEstorno"),
           QStringLiteral("!document.querySelector('.ultima[data-id=\"%1\"]') && "
                          "document.querySelector('#eventos li[data-tipo=\"estorno\"][data-id=\"%1\"]')")
               .arg(id));
    qint64 t0 = QDateTime::currentMSecsSinceEpoch();
    executar(op, QStringLiteral("SET ROLE vordo_user"));
    executar(op, QStringLiteral("SELECT pkg_pesagem_desossa.estornar_pesagem(%1, 0)").arg(id));
    qint64 ms = demora(n, QStringLiteral("vistoEstorno"), t0);
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 2000) << "reversal";
    std::printf("reversal on the page %lld ms after its commit began\n", static_cast<long long>(ms));
    EXPECT_EQ(n.executar(QStringLiteral("return document.querySelector('.estacao[data-estacao=\"NAVEGADOR\"] "
                                        ".numero').textContent;"))
                  .toString(),
              QStringLiteral("9002"));

    // A stoppage: the station is stopped; told, its reason shows.
    vigiar(n, QStringLiteral("vistaParada"),
           QStringLiteral("document.querySelector('.estacao[data-estacao=\"NAVEGADOR\"]').dataset.estado == 'parada'"));
    t0 = QDateTime::currentMSecsSinceEpoch();
    executar(op,
             QStringLiteral("INSERT INTO vordo_pcp.controle_parada_producao (id_controle_parada_producao, "
                            "id_linha_producao, estacao_trabalho, data_hora_inicio) VALUES "
                            "(nextval('vordo_pcp.sq_controle_parada_producao'), 1, 'NAVEGADOR', localtimestamp(0))"));
    ms = demora(n, QStringLiteral("vistaParada"), t0);
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 2000) << "stoppage";
    std::printf("stoppage on the page %lld ms after its commit began\n", static_cast<long long>(ms));
    vigiar(n, QStringLiteral("vistoMotivo"),
           QStringLiteral("document.querySelector('.estacao[data-estacao=\"NAVEGADOR\"] .motivo').textContent == "
                          "'FALTA DE CARCAÇAS'"));
    t0 = QDateTime::currentMSecsSinceEpoch();
    executar(op, QStringLiteral("UPDATE vordo_pcp.controle_parada_producao SET data_hora_final = localtimestamp(0), "
                                "id_categoria_parada_motivo = 5 WHERE estacao_trabalho = 'NAVEGADOR' AND "
                                "data_hora_final IS NULL"));
    ms = demora(n, QStringLiteral("vistoMotivo"), t0);
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 2000) << "stoppage's reason";
    std::printf("stoppage's reason on the page %lld ms after its commit began\n", static_cast<long long>(ms));

    const QString foto = qEnvironmentVariable("VORDO_PAINEL_FOTO");
    if (!foto.isEmpty()) {
        QFile f(foto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(n.foto());
    }

    // Nothing on the page sends anything: no form, field, button or editable element.
    EXPECT_EQ(n.executar(QStringLiteral("return document.querySelectorAll('form, input, textarea, select, button, "
                                        "[contenteditable], [onclick]').length;"))
                  .toInt(),
              0);
    // The server refuses every write-like request and any path it does not serve, and the page
    // it serves names nothing outside it.
    QNetworkAccessManager nam;
    const QUrl base(painel->endereco());
    for (const char *metodo : {"POST", "PUT", "DELETE", "PATCH"})
        for (const char *p : {"/", "/eventos", "/quadro", "/index.html"})
            EXPECT_EQ(pedir(nam, metodo, base.resolved(QUrl(QString::fromLatin1(p))), "{}").status, 405)
                << metodo << " " << p;
    for (const char *p : {"/quadro.json", "/../etc/passwd", "/painel/index.html", "/eventos/x"})
        EXPECT_EQ(pedir(nam, "GET", base.resolved(QUrl(QString::fromLatin1(p)))).status, 404) << p;
    const RespostaHttp html = pedir(nam, "GET", base);
    EXPECT_EQ(html.status, 200);
    EXPECT_FALSE(
        QString::fromUtf8(html.corpo).contains(QRegularExpression(QStringLiteral("(src|href)=\"(https?:)?//"))));

    // The server goes and comes back: the page opens its stream again by itself.
    const double recebidoAntes = n.executar(QStringLiteral("return window.painelRecebidoEm;")).toDouble();
    painel->parar();
    painel->iniciar();
    vigiar(n, QStringLiteral("vistaVolta"),
           QStringLiteral("document.querySelector('.estacao[data-estacao=\"NAVEGADOR\"] .numero').textContent == "
                          "'9010'"));
    for (QDeadlineTimer prazo(15000);
         !prazo.hasExpired() &&
         n.executar(QStringLiteral("return window.painelRecebidoEm;")).toDouble() == recebidoAntes;)
        esperar(100);
    executar(op, QStringLiteral("INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, "
                                "peso, data_movimento, nome_terminal) SELECT 2, sequencial_produto, 9010, 1, "
                                "localtimestamp(0), 'NAVEGADOR' FROM vordo_ven.produto WHERE codigo_produto = '1003'"));
    EXPECT_GE(demora(n, QStringLiteral("vistaVolta"), QDateTime::currentMSecsSinceEpoch()), 0)
        << "the page did not come back after the server restarted";

    // The database ends the board's sessions: the board listens again and the page follows.
    t.admin(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = "
                           "'vordo_painel' AND datname = current_database()"));
    vigiar(n, QStringLiteral("vistaVoltaBanco"),
           QStringLiteral("document.querySelector('.estacao[data-estacao=\"NAVEGADOR\"] .numero').textContent == "
                          "'9011'"));
    QDeadlineTimer prazoEscuta(15000);
    while (!prazoEscuta.hasExpired() &&
           valor(op, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE application_name = 'vordo_painel' "
                                    "AND datname = current_database()"))
                   .toInt() == 0)
        esperar(100);
    executar(op, QStringLiteral("INSERT INTO vordo_pec.pesagem_desossa (id_ordem_producao, sequencial_produto, numero, "
                                "peso, data_movimento, nome_terminal) SELECT 2, sequencial_produto, 9011, 1, "
                                "localtimestamp(0), 'NAVEGADOR' FROM vordo_ven.produto WHERE codigo_produto = '1003'"));
    EXPECT_GE(demora(n, QStringLiteral("vistaVoltaBanco"), QDateTime::currentMSecsSinceEpoch()), 0)
        << "the page did not follow after the database ended the board's sessions";

    // After the shift, with nothing moving, the totals match exactly.
    turno.waitForFinished(240000);
    const QByteArray saida = turno.readAll();
    std::printf("%s\n", saida.right(1500).constData());
    for (QDeadlineTimer prazo(10000); !prazo.hasExpired(); esperar(100))
        if (n.executar(QString::fromLatin1(kTotaisPagina)).toString() == valor(op, QString::fromLatin1(kTotaisBanco)))
            break;
    EXPECT_EQ(n.executar(QString::fromLatin1(kTotaisPagina)).toString(),
              valor(op, QString::fromLatin1(kTotaisBanco)).toString());
}
