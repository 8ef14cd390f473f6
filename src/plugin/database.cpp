#include "plugin/database.h"

#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

Q_LOGGING_CATEGORY(lcDb, "vordo.db")

DbError::DbError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

namespace {

Database *g_dataBase = nullptr;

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
    const QString hostPort = server.left(slash);
    db.setDatabaseName(server.mid(slash + 1));
    const qsizetype colon = hostPort.lastIndexOf(u':');
    if (colon > 0) {
        db.setHostName(hostPort.left(colon));
        db.setPort(hostPort.mid(colon + 1).toInt());
    } else {
        db.setHostName(hostPort);
    }
}

Database::Database(QString connectionName) : m_name(std::move(connectionName)) {}

Database::~Database()
{
    close();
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
}

void Database::detach()
{
    if (m_adopted) {
        dropPreparedStatements();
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
    applyServerName(m_db, param(QStringLiteral("SERVER NAME")));
    m_db.setUserName(param(QStringLiteral("USER NAME")));
    m_db.setPassword(param(QStringLiteral("PASSWORD")));
    if (!m_db.open()) {
        const QString message = errorText(m_db.lastError());
        close();
        throw DbError(message);
    }
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            close();
            throw;
        }
    }
}

void Database::close()
{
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
      m_prepared(std::move(other.m_prepared))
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
    if (!m_db.isOpen())
        throw DbError(QStringLiteral("Sem conexão com o banco de dados."));
    QStringList names;
    const QString positional = toPositional(m_sql, names);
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
        const QString message = errorText(m_active->lastError());
        qCDebug(lcDb) << "statement failed:" << message;
        // A failed statement is prepared afresh next time: its session may be gone.
        if (m_prepared && m_db.m_prepared.value(positional) == m_prepared)
            m_db.m_prepared.remove(positional);
        throw DbError(message);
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
    const int index = m_active->record().indexOf(column);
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
        QSqlDatabase conn = m_db.connection();
        if (!conn.transaction())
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
            throw DbError(QStringLiteral("Transação desfeita por erro anterior."));
        }
        QSqlDatabase conn = m_db.connection();
        if (!conn.commit()) {
            const QString message = errorText(conn.lastError());
            conn.rollback();
            m_done = true;
            --m_db.m_depth;
            throw DbError(message);
        }
    }
    m_done = true;
    --m_db.m_depth;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    --m_db.m_depth;
    if (m_db.m_depth == 0) {
        QSqlDatabase conn = m_db.connection();
        conn.rollback();
        m_db.m_rollbackOnly = false;
    } else {
        m_db.m_rollbackOnly = true;
    }
}
