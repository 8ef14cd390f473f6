#include "plugin/database.h"
#include "plugin/servidores.h"
#include "plugin/textocontrole.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QSocketNotifier>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

#include <libpq-fe.h>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDb, "vordo.db")

DbError::DbError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

namespace {

Database *g_dataBase = nullptr;

// An outage is logged once: the session's loss (and the first failed try to reach the server
// again), not the driver's line for every statement of the lost session it cannot free on a server
// that is gone, nor every later try.
struct RegistroDePerdas
{
    QMutex mutex;
    QSet<const Database *> perdidas;
    QSet<const Database *> falhasDitas;
    QtMessageHandler anterior = nullptr;
    bool instalado = false;
};

RegistroDePerdas &registroDePerdas()
{
    static RegistroDePerdas r;
    return r;
}

void semLiberacoesPerdidas(QtMsgType tipo, const QMessageLogContext &contexto, const QString &linha)
{
    RegistroDePerdas &r = registroDePerdas();
    QtMessageHandler anterior = nullptr;
    {
        QMutexLocker trava(&r.mutex);
        if (tipo == QtWarningMsg && !r.perdidas.isEmpty() &&
            linha.startsWith(QLatin1String("Unable to free statement")))
            return;
        anterior = r.anterior;
    }
    if (anterior)
        anterior(tipo, contexto, linha);
}

// The session of `db` is lost (true) or working again (false).
void anotarPerda(const Database *db, bool perdida)
{
    RegistroDePerdas &r = registroDePerdas();
    QMutexLocker trava(&r.mutex);
    if (perdida) {
        r.perdidas.insert(db);
    } else {
        r.perdidas.remove(db);
        r.falhasDitas.remove(db);
    }
    if (!r.perdidas.isEmpty() && !r.instalado) {
        r.anterior = qInstallMessageHandler(semLiberacoesPerdidas);
        r.instalado = true;
    } else if (r.perdidas.isEmpty() && r.instalado) {
        // Handed back unless another handler came after this one.
        const QtMessageHandler atual = qInstallMessageHandler(r.anterior);
        if (atual != semLiberacoesPerdidas)
            qInstallMessageHandler(atual);
        r.instalado = false;
    }
}

// True the first time reconnecting `db` fails in an outage.
bool primeiraFalha(const Database *db)
{
    RegistroDePerdas &r = registroDePerdas();
    QMutexLocker trava(&r.mutex);
    if (r.falhasDitas.contains(db))
        return false;
    r.falhasDitas.insert(db);
    return true;
}

QString errorText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    // libpq prefixes server messages with the severity; the operator needs only the text.
    if (text.startsWith(QLatin1String("ERROR:")))
        text = text.mid(6).trimmed();
    return text;
}

// Rewrites ":name" placeholders into positional "?" ones, keeping "::" casts, quoted texts,
// quoted identifiers and comments as they are. Returns the name of each position.
QString toPositional(const QString &sql, QStringList &names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n - 1 : end;
            out += sql.mid(i, stop - i + 1);
            i = stop;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n - 1 : end;
            out += sql.mid(i, stop - i + 1);
            i = stop;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n - 1 : end + 1;
            out += sql.mid(i, stop - i + 1);
            i = stop;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            out += QLatin1String("::");
            ++i;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetterOrNumber() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            names << sql.mid(i + 1, j - i - 1).toUpper();
            out += u'?';
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

// The libpq connection under a Qt connection: its socket tells when the server ends the session.
PGconn *conexaoPg(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // Qt names the type after the struct behind libpq's typedef.
    const QByteArray tipo = handle.isValid() ? QByteArray(handle.typeName()) : QByteArray();
    if (tipo != "PGconn*" && tipo != "pg_conn*")
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

// SQLSTATE classes of a session that is gone: connection exceptions and the server's shutdowns.
bool estadoDeSessaoPerdida(const QString &estado)
{
    return estado.startsWith(QLatin1String("08")) || estado == QLatin1String("57P01") ||
           estado == QLatin1String("57P02") || estado == QLatin1String("57P03");
}

// A wait that ran into its limit says what it waited for; other errors keep the server's text.
QString textoDoComando(const QSqlError &erro)
{
    const QString estado = erro.nativeErrorCode();
    if (estado == QLatin1String("55P03"))
        return QStringLiteral("Tempo de espera esgotado: outra estação está usando um registro necessário "
                              "(limite de %1 ms). Tente de novo.")
            .arg(TemposSessao::configurados().bloqueioMs);
    if (estado == QLatin1String("57014"))
        return QStringLiteral("Tempo de espera esgotado: o banco de dados não concluiu o comando em %1 ms.")
            .arg(TemposSessao::configurados().comandoMs);
    return errorText(erro);
}

QString textoPerda(bool emTransacao, const Database &db)
{
    if (emTransacao)
        return QStringLiteral(
            "A conexão com o banco de dados foi perdida: o que ainda não estava gravado foi desfeito.");
    if (!db.sessaoPerdida())
        return QStringLiteral("A conexão com o banco de dados foi perdida e foi restabelecida: repita a operação.");
    return QStringLiteral("A conexão com o banco de dados foi perdida e não pôde ser restabelecida (%1). A próxima "
                          "operação tentará de novo.")
        .arg(db.motivoFalha());
}

QVariant normalized(const QVariant &value)
{
    // An empty text is NULL, as the ERP has always treated it.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    return value;
}

} // namespace

Database &dataBase()
{
    if (!g_dataBase)
        throw DbError(QStringLiteral("Banco de dados não inicializado."));
    return *g_dataBase;
}

void setDataBase(Database *db)
{
    g_dataBase = db;
}

void applyServerName(QSqlDatabase &db, const QString &serverName)
{
    const QString server = serverName.trimmed();
    const qsizetype slash = server.indexOf(u'/');
    if (slash < 0) {
        // A libpq service name.
        db.setConnectOptions(QStringLiteral("service=") + server);
        return;
    }
    db.setDatabaseName(server.mid(slash + 1));
    QStringList hosts, ports;
    bool algumaPorta = false;
    for (const QString &hostPort : server.left(slash).split(u',')) {
        const qsizetype colon = hostPort.lastIndexOf(u':');
        hosts << (colon > 0 ? hostPort.left(colon) : hostPort).trimmed();
        ports << (colon > 0 ? hostPort.mid(colon + 1).trimmed() : QString());
        algumaPorta = algumaPorta || colon > 0;
    }
    db.setHostName(hosts.join(u','));
    if (hosts.size() == 1) {
        if (algumaPorta)
            db.setPort(ports.front().toInt());
        return;
    }
    // Several servers of a replicated database. libpq takes one port per server (an empty one is
    // the default port); the driver's port is a single number, so the list goes with the options.
    db.setPort(-1);
    if (algumaPorta)
        db.setConnectOptions(QStringLiteral("port=") + ports.join(u','));
}

bool variosServidores(const QSqlDatabase &db)
{
    return db.hostName().contains(u',') || db.connectOptions().contains(u',');
}

void seguirPrimario(QSqlDatabase &db)
{
    QStringList opcoes = db.connectOptions().split(u';', Qt::SkipEmptyParts);
    const auto tem = [&opcoes](const QString &chave) {
        return std::any_of(opcoes.cbegin(), opcoes.cend(),
                           [&chave](const QString &o) { return o.trimmed().startsWith(chave + u'='); });
    };
    const int redeMs = std::max(1000, tempoConfigurado(QStringLiteral("rede"), 10000));
    const QList<std::pair<QString, QString>> padroes{
        {QStringLiteral("target_session_attrs"), QStringLiteral("read-write")},
        {QStringLiteral("keepalives"), QStringLiteral("1")},
        // Idle for half the limit, then three probes in the rest of it.
        {QStringLiteral("keepalives_idle"), QString::number(std::max(1, redeMs / 2000))},
        {QStringLiteral("keepalives_interval"), QString::number(std::max(1, redeMs / 6000))},
        {QStringLiteral("keepalives_count"), QStringLiteral("3")},
        {QStringLiteral("tcp_user_timeout"), QString::number(redeMs)},
    };
    for (const auto &[chave, valor] : padroes)
        if (!tem(chave))
            opcoes << chave + u'=' + valor;
    db.setConnectOptions(opcoes.join(u';'));
}

int tempoConfigurado(const QString &chave, int padrao)
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VORDO"),
                             QStringLiteral("desossa"));
    bool ok = false;
    const int valor = settings.value(QStringLiteral("tempos/") + chave).toString().trimmed().toInt(&ok);
    return ok && valor >= 0 ? valor : padrao;
}

TemposSessao TemposSessao::configurados()
{
    const TemposSessao padrao;
    TemposSessao t;
    t.comandoMs = tempoConfigurado(QStringLiteral("comando"), padrao.comandoMs);
    t.bloqueioMs = tempoConfigurado(QStringLiteral("bloqueio"), padrao.bloqueioMs);
    t.transacaoOciosaMs = tempoConfigurado(QStringLiteral("transacao_ociosa"), padrao.transacaoOciosaMs);
    return t;
}

Database::Database(QString connectionName) : m_name(std::move(connectionName)) {}

Database::~Database()
{
    close();
    anotarPerda(this, false);
}

QString Database::param(const QString &key) const
{
    const QString prefix = key + u'=';
    for (const QString &line : m_params)
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    return {};
}

void Database::adopt(const QSqlDatabase &host)
{
    close();
    m_db = host;
    m_adopted = true;
    m_perdida = false;
    anotarPerda(this, false);
    if (isOpen()) {
        prepararSessao();
        vigiar();
    }
}

void Database::detach()
{
    if (m_adopted) {
        dropPreparedStatements();
        pararVigia();
        m_db = QSqlDatabase();
        m_adopted = false;
    }
}

void Database::dropPreparedStatements()
{
    // A statement still held by an open Query lives on until that Query ends.
    m_prepared.clear();
    m_preparedSession = nullptr;
}

const void *Database::sessionHandle() const
{
    // The driver's native connection (libpq's PGconn *): a reconnection replaces it.
    if (!m_db.isValid() || !m_db.driver())
        return nullptr;
    const QVariant handle = m_db.driver()->handle();
    return handle.isValid() && handle.constData() ? *static_cast<void *const *>(handle.constData()) : nullptr;
}

std::shared_ptr<Database::Prepared> Database::takePrepared(const QString &sql)
{
    const void *session = sessionHandle();
    if (session != m_preparedSession) {
        dropPreparedStatements();
        m_preparedSession = session;
    }
    auto it = m_prepared.find(sql);
    if (it != m_prepared.end()) {
        if ((*it)->inUse)
            return nullptr;
        (*it)->inUse = true;
        return *it;
    }
    auto prepared = std::make_shared<Prepared>();
    prepared->query = QSqlQuery(m_db);
    prepared->query.setForwardOnly(true);
    if (!prepared->query.prepare(sql))
        throw DbError(errorText(prepared->query.lastError()));
    prepared->inUse = true;
    m_prepared.insert(sql, prepared);
    return prepared;
}

void Database::open()
{
    close();
    // Each own login gets a connection name of its own: two components may share a name.
    static int s_serial = 0;
    m_connection = QStringLiteral("%1#%2").arg(m_name).arg(++s_serial);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
    m_ownConnection = true;
    if (m_conexao) {
        m_conexao->aplicar(m_db);
    } else {
        applyServerName(m_db, param(QStringLiteral("SERVER NAME")));
        m_db.setUserName(param(QStringLiteral("USER NAME")));
        m_db.setPassword(param(QStringLiteral("PASSWORD")));
    }
    // An unreachable server is known within the connect limit, not after the system's.
    const int conexaoS = std::max(2, (tempoConfigurado(QStringLiteral("conexao"), 5000) + 999) / 1000);
    QStringList opcoes;
    for (const QString &opcao : m_db.connectOptions().split(u';', Qt::SkipEmptyParts))
        if (!opcao.trimmed().startsWith(QLatin1String("connect_timeout")))
            opcoes << opcao;
    opcoes << QStringLiteral("connect_timeout=%1").arg(conexaoS);
    m_db.setConnectOptions(opcoes.join(u';'));
    seguirPrimario(m_db);
    if (!m_db.open()) {
        const QString message = errorText(m_db.lastError());
        close();
        throw DbError(message);
    }
    m_perdida = false;
    try {
        if (afterConnect)
            afterConnect(*this);
        prepararSessao();
    } catch (...) {
        close();
        throw;
    }
    vigiar();
}

void Database::open(const ParametrosConexao &conexao)
{
    m_conexao = conexao;
    open();
}

ParametrosConexao ParametrosConexao::daSessao(const QSqlDatabase &db)
{
    ParametrosConexao p;
    if (!db.isValid())
        return p;
    p.host = db.hostName();
    p.porta = db.port();
    p.banco = db.databaseName();
    p.usuario = db.userName();
    p.opcoes = db.connectOptions();
    // The password the session logged in with, wherever it came from; the one handed to the
    // driver when libpq does not tell.
    const PGconn *conexao = conexaoPg(db);
    const char *senha = conexao ? PQpass(conexao) : nullptr;
    p.senha = senha && *senha ? QString::fromUtf8(senha) : db.password();
    return p;
}

ParametrosConexao ParametrosConexao::comUsuario(const QString &outroUsuario, const QString &outraSenha) const
{
    ParametrosConexao p = *this;
    p.usuario = outroUsuario;
    p.senha = outraSenha;
    return p;
}

void ParametrosConexao::aplicar(QSqlDatabase &db) const
{
    db.setHostName(host);
    db.setPort(porta);
    db.setDatabaseName(banco);
    db.setUserName(usuario);
    db.setPassword(senha);
    db.setConnectOptions(opcoes);
}

void Database::prepararSessao()
{
    const TemposSessao t = TemposSessao::configurados();
    Query q(*this, QStringLiteral("SELECT set_config('statement_timeout', :COMANDO, false), "
                                  "set_config('lock_timeout', :BLOQUEIO, false), "
                                  "set_config('idle_in_transaction_session_timeout', :OCIOSA, false)"));
    q.bind(QStringLiteral("COMANDO"), QString::number(t.comandoMs));
    q.bind(QStringLiteral("BLOQUEIO"), QString::number(t.bloqueioMs));
    q.bind(QStringLiteral("OCIOSA"), QString::number(t.transacaoOciosaMs));
    q.exec();
}

bool Database::reconectar()
{
    pararVigia();
    // Statements prepared on the lost session do not exist on the next one, and the driver may
    // give the new session the same handle, so they cannot be told apart later.
    dropPreparedStatements();
    try {
        if (m_adopted) {
            // The host's handle is shared: reopening it gives the host its session back too.
            m_db.close();
            m_depth = 0;
            m_rollbackOnly = false;
            // The host's settings; among several servers, only the one that now takes writes.
            if (variosServidores(m_db) && !m_db.connectOptions().contains(QLatin1String("target_session_attrs")))
                m_db.setConnectOptions(m_db.connectOptions() +
                                       (m_db.connectOptions().isEmpty() ? QString() : QStringLiteral(";")) +
                                       QStringLiteral("target_session_attrs=read-write"));
            if (!m_db.open())
                throw DbError(errorText(m_db.lastError()));
            m_perdida = false;
            if (afterConnect)
                afterConnect(*this);
            prepararSessao();
            vigiar();
        } else {
            open();
        }
    } catch (const DbError &e) {
        m_perdida = true;
        m_motivoFalha = e.message();
        if (primeiraFalha(this))
            qCWarning(lcDb).noquote() << "reconnection failed:" << m_motivoFalha;
        else
            qCDebug(lcDb).noquote() << "reconnection failed:" << m_motivoFalha;
        return false;
    }
    m_perdida = false;
    m_motivoFalha.clear();
    anotarPerda(this, false);
    qCInfo(lcDb) << "session reconnected";
    return true;
}

bool Database::verificarPerda(const QSqlError &erro)
{
    PGconn *conexao = conexaoPg(m_db);
    const bool perdida =
        (conexao && PQstatus(conexao) == CONNECTION_BAD) || estadoDeSessaoPerdida(erro.nativeErrorCode());
    if (perdida) {
        qCWarning(lcDb).noquote() << "session lost:" << errorText(erro);
        pararVigia();
        m_perdida = true;
        anotarPerda(this, true);
    }
    return perdida;
}

void Database::garantirConexao()
{
    // A session the driver itself has given up on is lost as well.
    if (!m_perdida && !isOpen() && (m_adopted || m_ownConnection)) {
        m_perdida = true;
        anotarPerda(this, true);
    }
    if (!m_perdida)
        return;
    // Statements of a transaction the lost session held must not run on a new one.
    if (m_depth > 0)
        throw ConexaoPerdida(textoPerda(true, *this));
    if (!reconectar())
        throw ConexaoPerdida(textoPerda(false, *this));
}

void Database::fimDaTransacao()
{
    m_rollbackOnly = false;
    if (m_perdida)
        reconectar();
}

void Database::vigiar()
{
    pararVigia();
    // Only the user-interface thread has the event loop that watches the socket.
    const QCoreApplication *app = QCoreApplication::instance();
    PGconn *conexao = conexaoPg(m_db);
    if (!app || QThread::currentThread() != app->thread() || !conexao || PQsocket(conexao) < 0)
        return;
    m_vigia = std::make_unique<QSocketNotifier>(PQsocket(conexao), QSocketNotifier::Read);
    QObject::connect(m_vigia.get(), &QSocketNotifier::activated, m_aviso.get(), [this] { perdaNoVigia(); });
}

void Database::pararVigia()
{
    if (!m_vigia)
        return;
    m_vigia->setEnabled(false);
    // It may be running its own signal right now.
    m_vigia.release()->deleteLater();
}

void Database::perdaNoVigia()
{
    // An idle session's socket turns readable only for a notice or for the server's goodbye.
    PGconn *conexao = conexaoPg(m_db);
    if (!conexao || (PQconsumeInput(conexao) == 1 && PQstatus(conexao) == CONNECTION_OK))
        return;
    qCWarning(lcDb).noquote() << "session lost while idle:" << QString::fromUtf8(PQerrorMessage(conexao)).trimmed();
    pararVigia();
    m_perdida = true;
    anotarPerda(this, true);
    // Inside a transaction its next statement reports the loss; the bracket's end reconnects.
    if (m_depth > 0)
        return;
    const bool restabelecida = reconectar();
    emit m_aviso->sessaoPerdida(restabelecida, m_motivoFalha);
}

void Database::close()
{
    pararVigia();
    if (m_adopted) {
        detach();
        return;
    }
    dropPreparedStatements();
    if (m_ownConnection) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        m_ownConnection = false;
    }
    m_depth = 0;
    m_rollbackOnly = false;
}

bool Database::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

Query::Query(const QString &sql) : Query(dataBase(), sql) {}

Query::Query(Database &db, const QString &sql) : m_db(db), m_sql(sql), m_query(db.connection())
{
    m_query.setForwardOnly(true);
}

Query::Query(Query &&other) noexcept
    : m_db(other.m_db), m_sql(std::move(other.m_sql)), m_query(std::move(other.m_query)),
      m_active(other.m_active == &other.m_query ? &m_query : other.m_active), m_binds(std::move(other.m_binds)),
      m_prepared(std::move(other.m_prepared)), m_colunas(std::move(other.m_colunas)),
      m_colunasLidas(other.m_colunasLidas)
{
    other.m_active = &other.m_query;
}

Query::~Query()
{
    release();
}

void Query::release()
{
    if (!m_prepared)
        return;
    // The rows not read are let go; the statement stays prepared for the next Query.
    m_prepared->query.finish();
    m_prepared->inUse = false;
    m_prepared.reset();
}

Query &Query::bind(const QString &name, const QVariant &value)
{
    m_binds.insert(name.toUpper(), normalized(value));
    return *this;
}

Query &Query::bindNull(const QString &name, QMetaType type)
{
    m_binds.insert(name.toUpper(), QVariant(type));
    return *this;
}

Query &Query::exec()
{
    m_db.garantirConexao();
    if (!m_db.isOpen())
        throw DbError(QStringLiteral("Sem conexão com o banco de dados."));
    QStringList names;
    const QString positional = toPositional(m_sql, names);
    m_colunasLidas = false;
    bool ok = false;
    if (names.isEmpty()) {
        ok = m_active->exec(m_sql);
    } else {
        QVariantList values;
        values.reserve(names.size());
        for (const QString &name : names) {
            const auto it = m_binds.constFind(name);
            if (it == m_binds.constEnd())
                throw DbError(QStringLiteral("Parâmetro sem valor: ") + name);
            // The driver writes values into the statement's text, where a NUL would cut it: the
            // server would see a broken statement. No text of the ERP holds one.
            if (it->typeId() == QMetaType::QString && it->toString().contains(QChar(u'\0')))
                throw DbError(QCoreApplication::translate(kContextoQuery, kTextoComControle));
            values << *it;
        }
        // Executed again (a loop), the statement keeps its own prepared query.
        if (!m_prepared) {
            m_prepared = m_db.takePrepared(positional);
            if (m_prepared) {
                m_active = &m_prepared->query;
            } else if (!m_query.prepare(positional)) {
                throw DbError(errorText(m_active->lastError()));
            }
        }
        for (int i = 0; i < values.size(); ++i)
            m_active->bindValue(i, values[i]);
        ok = m_active->exec();
    }
    if (!ok) {
        const QSqlError erro = m_active->lastError();
        // A failed statement is prepared afresh next time: its session may be gone.
        if (m_prepared && m_db.m_prepared.value(positional) == m_prepared)
            m_db.m_prepared.remove(positional);
        if (m_db.verificarPerda(erro)) {
            m_db.dropPreparedStatements();
            m_query = QSqlQuery();
            const bool emTransacao = m_db.m_depth > 0;
            // Outside a transaction nothing waits for the old session: the next one starts now.
            if (!emTransacao)
                m_db.reconectar();
            throw ConexaoPerdida(textoPerda(emTransacao, m_db));
        }
        qCDebug(lcDb) << "statement failed:" << errorText(erro);
        throw DbError(textoDoComando(erro));
    }
    return *this;
}

bool Query::next()
{
    return m_active->next();
}

bool Query::first()
{
    exec();
    return next();
}

QVariant Query::value(const QString &column) const
{
    if (!m_colunasLidas) {
        m_colunas = m_active->record();
        m_colunasLidas = true;
    }
    const int index = m_colunas.indexOf(column);
    if (index < 0)
        throw DbError(QStringLiteral("Campo não encontrado: ") + column);
    return m_active->value(index);
}

QVariant Query::value(int index) const
{
    return m_active->value(index);
}

bool Query::isNull(const QString &column) const
{
    return value(column).isNull();
}
double Query::num(const QString &column) const
{
    return value(column).toDouble();
}
int Query::integer(const QString &column) const
{
    return value(column).toInt();
}
QString Query::text(const QString &column) const
{
    return value(column).toString();
}
QDateTime Query::dateTime(const QString &column) const
{
    return value(column).toDateTime();
}
int Query::rowsAffected() const
{
    return m_active->numRowsAffected();
}

void execSql(const QString &sql, const QVariantMap &binds, Database &db)
{
    Query q(db, sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
}

Transaction::Transaction(Database &db) : m_db(db)
{
    if (m_db.m_depth == 0) {
        m_db.garantirConexao();
        QSqlDatabase conn = m_db.connection();
        // BEGIN does nothing yet, so a session found dead here is replaced and BEGIN sent again.
        bool iniciada = conn.transaction();
        if (!iniciada && m_db.verificarPerda(conn.lastError())) {
            if (!m_db.reconectar())
                throw ConexaoPerdida(textoPerda(false, m_db));
            conn = m_db.connection();
            iniciada = conn.transaction();
        }
        if (!iniciada)
            throw DbError(errorText(conn.lastError()));
        m_db.m_rollbackOnly = false;
    }
    ++m_db.m_depth;
}

void Transaction::commit()
{
    if (m_done)
        return;
    if (m_db.m_depth == 1) {
        if (m_db.m_rollbackOnly) {
            // An inner bracket failed; refuse to commit the part that did succeed.
            m_done = true;
            --m_db.m_depth;
            QSqlDatabase conn = m_db.connection();
            conn.rollback();
            m_db.fimDaTransacao();
            throw DbError(QStringLiteral("Transação desfeita por erro anterior."));
        }
        QSqlDatabase conn = m_db.connection();
        if (!conn.commit()) {
            const QSqlError erro = conn.lastError();
            const bool perdida = m_db.verificarPerda(erro);
            if (!perdida)
                conn.rollback();
            m_done = true;
            --m_db.m_depth;
            m_db.fimDaTransacao();
            if (perdida)
                throw ConexaoPerdida(textoPerda(true, m_db));
            throw DbError(errorText(erro));
        }
    }
    m_done = true;
    --m_db.m_depth;
    if (m_db.m_depth == 0)
        m_db.fimDaTransacao();
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    --m_db.m_depth;
    if (m_db.m_depth == 0) {
        if (!m_db.sessaoPerdida()) {
            QSqlDatabase conn = m_db.connection();
            conn.rollback();
        }
        m_db.fimDaTransacao();
    } else {
        m_db.m_rollbackOnly = true;
    }
}
