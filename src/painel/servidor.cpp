/*
 * Answers HTTP requests with one embedded page or with a long-lived event stream, and pushes JSON
 * boards down those streams. Two database sessions are at work: the listening one reports changes
 * and its own state, the other runs the reads. Notices, the slow clock and changes of the
 * listening state all end in one short wait, after which each board on show is read and sent if
 * its bytes differ from the last ones. The list of open pages and the cache of last events are
 * shared by these paths, so closed pages are dropped before a round begins. The timers and the
 * listening start only with iniciar().
 */
#include "painel/servidor.h"

#include "painel/acesso.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSqlError>
#include <QUrlQuery>

#include <exception>

Q_LOGGING_CATEGORY(lcPainel, "vordo.painel")

namespace painel {

namespace {

// The page loads nothing from anywhere: its script, style and chart are in it.
const QByteArray kPolitica = "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                             "connect-src 'self'; img-src 'self' data:; base-uri 'none'; form-action 'none'; "
                             "frame-ancestors 'none'";

// Gives decidir() the method as text; a method not listed here becomes "OTHER".
QByteArray nomeMetodo(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    default:
        return "OTHER";
    }
}

// Header names compare without regard to case and the first match wins; an absent header gives an
// empty value.
QByteArray cabecalho(const QHttpServerRequest &request, const QByteArray &nome)
{
    for (const auto &[chave, valor] : request.headers())
        if (chave.compare(nome, Qt::CaseInsensitive) == 0)
            return valor;
    return {};
}

} // namespace

Servidor::Servidor(Configuracao c, QObject *parent) : QAbstractHttpServer(parent), m_c(std::move(c))
{
    // The defaults hold when the text has no slash, and the whole text is then the database name.
    // "servidor:5433/dados" gives host "servidor", port "5433" and database "dados"; without
    // ":5433" the port stays 5432.
    QString host = QStringLiteral("127.0.0.1"), porta = QStringLiteral("5432"), banco = m_c.servidorBanco;
    const qsizetype barra = m_c.servidorBanco.indexOf(u'/');
    if (barra >= 0) {
        const QString endereco = m_c.servidorBanco.left(barra);
        banco = m_c.servidorBanco.mid(barra + 1);
        const qsizetype doisPontos = endereco.lastIndexOf(u':');
        host = doisPontos >= 0 ? endereco.left(doisPontos) : endereco;
        if (doisPontos >= 0)
            porta = endereco.mid(doisPontos + 1);
    }
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("vordo_painel"));
    m_db.setHostName(host);
    m_db.setPort(porta.toInt());
    m_db.setDatabaseName(banco);
    m_db.setUserName(m_c.usuario);
    m_db.setPassword(m_c.senha);
    // Opening blocks this object's thread, so the wait for an unreachable server is kept to a few
    // seconds.
    m_db.setConnectOptions(QStringLiteral("connect_timeout=3;application_name=vordo_painel"));

    // The listening session logs in with the same host, database and user, but is separate from
    // m_db. Its short keepalive idle time helps notice a dead peer on a connection that may carry
    // no traffic for long.
    m_escuta = std::make_unique<Escuta>(Escuta::Parametros{{"host", host.toUtf8()},
                                                           {"port", porta.toUtf8()},
                                                           {"dbname", banco.toUtf8()},
                                                           {"user", m_c.usuario.toUtf8()},
                                                           {"password", m_c.senha.toUtf8()},
                                                           {"connect_timeout", "3"},
                                                           {"application_name", "vordo_painel"},
                                                           {"keepalives_idle", "10"}},
                                        "vordo_painel");
    connect(m_escuta.get(), &Escuta::notificacao, this, &Servidor::aoNotificar);
    connect(m_escuta.get(), &Escuta::estado, this, &Servidor::aoMudarEscuta);

    // Single shot, because agendar() starts it anew for the next batch of changes.
    m_espera.setSingleShot(true);
    m_espera.setInterval(m_c.esperaMs);
    connect(&m_espera, &QTimer::timeout, this, &Servidor::atualizar);
    // A comment now and then keeps idle streams open through proxies and finds closed pages.
    m_vivas.setInterval(15000);
    connect(&m_vivas, &QTimer::timeout, this, &Servidor::manterVivas);
    // Paces and silences change with time alone: the boards shown are read again now and then.
    m_relogio.setInterval(30000);
    connect(&m_relogio, &QTimer::timeout, this, &Servidor::agendar);
}

Servidor::~Servidor()
{
    m_db.close();
}

// The reading session is not opened here: aoMudarEscuta() opens it once the listening one is up.
void Servidor::iniciar()
{
    m_escuta->iniciar();
    m_vivas.start();
    m_relogio.start();
}

// The socket pointer turns null when Qt deletes the socket, so such entries don't count even
// before esquecerFechadas() removes them.
int Servidor::paginas() const
{
    int n = 0;
    for (const Pagina &p : m_paginas)
        n += p.socket ? 1 : 0;
    return n;
}

// Returns true on every path, since each one has already answered the request. The token may come
// in the query or in the Authorization header.
bool Servidor::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QUrl url = request.url();
    const QByteArray oferecido = tokenOferecido(url.query(), cabecalho(request, "authorization"));
    switch (decidir(nomeMetodo(request.method()), url.path(), m_c.token, oferecido)) {
    case Resposta::MetodoRecusado:
        recusar(request, socket, 405, "somente leitura / read-only\n");
        return true;
    case Resposta::TokenAusente:
        recusar(request, socket, 401, "token\n");
        return true;
    case Resposta::NaoEncontrado:
        recusar(request, socket, 404, "\n");
        return true;
    case Resposta::Servir:
        break;
    }
    if (caminhoDe(url.path()) == Caminho::Eventos)
        abrirEventos(request, socket);
    else
        servirPagina(request, socket);
    return true;
}

void Servidor::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    recusar(request, socket, 404, "\n");
}

void Servidor::recusar(const QHttpServerRequest &request, QTcpSocket *socket, int status, const QByteArray &texto)
{
    auto r = makeResponder(request, socket);
    r.write(texto,
            {{"Content-Type", "text/plain; charset=utf-8"},
             {"Allow", "GET"},
             {"Cache-Control", "no-store"},
             {"X-Content-Type-Options", "nosniff"}},
            QHttpServerResponder::StatusCode(status));
}

void Servidor::servirPagina(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Read from the program's resources at the first request and served from memory afterwards.
    static const QByteArray pagina = [] {
        QFile f(QStringLiteral(":/painel/index.html"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    auto r = makeResponder(request, socket);
    r.write(pagina,
            {{"Content-Type", "text/html; charset=utf-8"},
             {"Content-Security-Policy", kPolitica},
             {"Cache-Control", "no-store"},
             {"Referrer-Policy", "no-referrer"},
             {"X-Content-Type-Options", "nosniff"}},
            QHttpServerResponder::StatusCode::Ok);
}

// A missing or unreadable line number parses as 0 and falls back to the first known line; a bad
// date falls back to the database's date, then to the local clock. While no lines are known the
// number stays as it came, and aoMudarEscuta() looks for those pages later.
Tema Servidor::temaPedido(const QHttpServerRequest &request)
{
    const QUrlQuery q(request.url());
    Tema t;
    t.linha = q.queryItemValue(QStringLiteral("linha")).toLongLong();
    t.data = QDate::fromString(q.queryItemValue(QStringLiteral("data")), Qt::ISODate);
    const QJsonArray linhas = m_linhas.value(QLatin1String("linhas")).toArray();
    if (t.linha <= 0 && !linhas.isEmpty())
        t.linha = linhas.first().toObject().value(QLatin1String("id")).toInteger();
    if (!t.data.isValid())
        t.data = QDate::fromString(m_linhas.value(QLatin1String("hoje")).toString(), Qt::ISODate);
    if (!t.data.isValid())
        t.data = QDate::currentDate();
    return t;
}

void Servidor::abrirEventos(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Must come before temaPedido(), which takes its fallbacks from m_linhas.
    if (m_bancoOk && m_linhas.isEmpty()) {
        try {
            m_linhas = lerLinhas(m_db);
        } catch (const std::exception &e) {
            qCWarning(lcPainel) << "reading the lines failed:" << e.what();
        }
    }
    const Tema tema = temaPedido(request);
    {
        // The responder lives only for the headers and the first bytes; later events are written
        // straight to the socket. No length is announced, as the stream has no set end.
        auto r = makeResponder(request, socket);
        r.writeStatusLine(QHttpServerResponder::StatusCode::Ok);
        r.writeHeaders({{"Content-Type", "text/event-stream; charset=utf-8"},
                        {"Cache-Control", "no-store"},
                        {"X-Content-Type-Options", "nosniff"}});
        // A page whose stream ends tries again a second later.
        r.writeBody("retry: 1000\n\n");
    }
    m_paginas.append(Pagina{socket, tema});
    m_contagem.paginasMax = std::max(m_contagem.paginasMax, paginas());
    // A second page on the same line and date gets the cached event without another read.
    if (!m_ultimo.contains(tema))
        m_ultimo.insert(tema, evento(tema));
    enviar(socket, m_ultimo.value(tema));
}

// Always returns a complete event. Without a usable database it carries "banco" false with the
// line and date asked for, so the page can still tell what it is showing.
QByteArray Servidor::evento(const Tema &tema)
{
    QJsonObject quadro;
    if (m_bancoOk || abrirBanco()) {
        try {
            quadro = lerQuadro(m_db, tema, m_memoria, m_c.opcoes);
            ++m_contagem.leituras;
        } catch (const std::exception &e) {
            qCWarning(lcPainel) << "reading the board failed:" << e.what();
            // Marking the session as lost makes the next call go through abrirBanco() instead of
            // failing on the same session again.
            m_bancoOk = false;
            m_db.close();
        }
    }
    if (quadro.isEmpty())
        quadro = QJsonObject{{QStringLiteral("banco"), false},
                             {QStringLiteral("linha"), tema.linha},
                             {QStringLiteral("data"), tema.data.toString(Qt::ISODate)}};
    quadro.insert(QStringLiteral("linhas"), m_linhas.value(QLatin1String("linhas")));
    // Compact JSON has no line breaks, which matters because a line break would end the data
    // field; the blank line closes the event.
    return "event: quadro\ndata: " + QJsonDocument(quadro).toJson(QJsonDocument::Compact) + "\n\n";
}

bool Servidor::abrirBanco()
{
    // While the listening session is down the server is taken as unreachable, which spares a
    // blocking connection attempt for each board.
    if (!m_escuta->conectada())
        return false;
    m_db.close();
    m_bancoOk = m_db.open();
    if (!m_bancoOk)
        qCWarning(lcPainel).noquote() << "database:" << m_db.lastError().text();
    else if (m_linhas.isEmpty()) {
        try {
            m_linhas = lerLinhas(m_db);
        } catch (const std::exception &e) {
            qCWarning(lcPainel) << "reading the lines failed:" << e.what();
        }
    }
    return m_bancoOk;
}

void Servidor::aoNotificar(const QByteArray &payload)
{
    ++m_contagem.notificacoes;
    // Recorded at once, outside the wait, so ten notices in one batch leave ten records though the
    // boards are read once.
    m_memoria.registrar(lerAviso(payload, QDateTime::currentDateTime()));
    agendar();
}

void Servidor::aoMudarEscuta(bool conectada, const QString &motivo)
{
    if (conectada) {
        qCInfo(lcPainel) << "listening to the database";
        abrirBanco();
        // Events cached during the outage must not reach new pages, and with an empty cache the
        // next round sends every board again.
        m_ultimo.clear();
        // Pages that came while nothing was known of the lines ask again and get their line.
        for (const Pagina &p : m_paginas)
            if (p.socket && p.tema.linha <= 0)
                p.socket->disconnectFromHost();
    } else {
        qCWarning(lcPainel).noquote() << "database unreachable:" << motivo;
        // The round scheduled below then finds no database and tells the open pages so.
        m_bancoOk = false;
        m_db.close();
    }
    agendar();
}

void Servidor::agendar()
{
    // A running wait is not restarted, so a steady flow of notices cannot put the reading off.
    // With 25 ms, notices at 0, 10 and 20 ms share the round at about 25 ms, and one at 30 ms
    // starts a new wait.
    if (!m_espera.isActive())
        m_espera.start();
}

void Servidor::atualizar()
{
    QElapsedTimer relogio;
    relogio.start();
    esquecerFechadas();
    QSet<Tema> temas;
    for (const Pagina &p : m_paginas)
        temas.insert(p.tema);
    // A board without pages is no longer refreshed; left in the cache, it would be handed out
    // stale to the next page that opens it.
    for (auto i = m_ultimo.begin(); i != m_ultimo.end();) {
        if (!temas.contains(i.key()))
            i = m_ultimo.erase(i);
        else
            ++i;
    }
    for (const Tema &tema : temas) {
        const QByteArray dados = evento(tema);
        // A board missing from the cache compares as empty bytes, which an event never is, so it
        // is sent.
        if (m_ultimo.value(tema) == dados)
            continue;
        m_ultimo.insert(tema, dados);
        enviar(tema, dados);
    }
    qCDebug(lcPainel) << "boards read and sent in" << relogio.elapsed() << "ms";
}

void Servidor::enviar(const Tema &tema, const QByteArray &dados)
{
    for (const Pagina &p : m_paginas)
        if (p.socket && p.tema == tema)
            enviar(p.socket, dados);
}

// Both counters grow only for events handed to a connected socket. The limit is checked before
// writing, so the last event accepted may take the buffer past 8 MiB. An aborted page stays listed
// until esquecerFechadas() runs, which keeps the caller's loop over m_paginas valid.
void Servidor::enviar(QTcpSocket *socket, const QByteArray &dados)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    // A page that stopped reading is let go rather than buffered without end.
    if (socket->bytesToWrite() > 8 * 1024 * 1024) {
        socket->abort();
        return;
    }
    socket->write(dados);
    ++m_contagem.eventos;
    m_contagem.bytes += dados.size();
}

// A line starting with a colon is a comment in an event stream and raises no event in the page;
// these bytes are not counted in m_contagem.
void Servidor::manterVivas()
{
    esquecerFechadas();
    for (const Pagina &p : m_paginas)
        if (p.socket && p.socket->state() == QAbstractSocket::ConnectedState)
            p.socket->write(": \n\n");
}

// Changes m_paginas, so it must not be called from inside a loop over that list.
void Servidor::esquecerFechadas()
{
    m_paginas.removeIf(
        [](const Pagina &p) { return !p.socket || p.socket->state() != QAbstractSocket::ConnectedState; });
}

} // namespace painel
