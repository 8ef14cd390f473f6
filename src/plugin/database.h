#pragma once

#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QSocketNotifier;

// The one database layer of the module. Every statement goes through a `Query` on a
// `Database`; values are always bound by name, an empty text reaches the server as NULL.

class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The database session was lost (the server ended it, the network dropped it). Whatever the
// session had not committed is gone; the module reconnects before its next statement.
class ConexaoPerdida : public DbError
{
public:
    using DbError::DbError;
};

// Limits of the session's waits, in milliseconds (0 = none). Read from the module's settings
// file, group "tempos" (see the README); each has a default so that no wait is unbounded.
struct TemposSessao
{
    int comandoMs = 30000;         // statement_timeout
    int bloqueioMs = 5000;         // lock_timeout
    int transacaoOciosaMs = 60000; // idle_in_transaction_session_timeout
    static TemposSessao configurados();
};

// A limit of the module's settings file, group "tempos"; `padrao` when missing or not a number.
int tempoConfigurado(const QString &chave, int padrao);

// Tells the screens about a session lost while the station was idle, once per loss, after
// the reconnection was tried. A loss found by a failing statement is told by that statement's
// error instead.
class AvisoConexao : public QObject
{
    Q_OBJECT
signals:
    void sessaoPerdida(bool restabelecida, const QString &motivo);
};

// What an open session was opened with, enough to open another session like it: the label
// job's own connection, the supervisor's password check. Taken from the session itself, so that
// it holds however the session was made (the host's own login, a session handed over by the
// ERP, a password file): the password is the one the session logged in with. It is kept in
// memory only, never written to a log, a file or the screen.
struct ParametrosConexao
{
    QString host;
    int porta = -1;
    QString banco;
    QString usuario;
    QString senha;
    QString opcoes; // the driver's connect options ("service=…", "sslmode=…", "connect_timeout=…")

    // Of the session `db` (the password only as the driver was given it when it is not open).
    static ParametrosConexao daSessao(const QSqlDatabase &db);
    // The same session for another user (the password check logs in as the supervisor).
    ParametrosConexao comUsuario(const QString &outroUsuario, const QString &outraSenha) const;
    void aplicar(QSqlDatabase &db) const;
    bool vazia() const { return host.isEmpty() && banco.isEmpty() && opcoes.isEmpty() && usuario.isEmpty(); }
};

// A database component: either the host's open connection (adopted) or a connection the
// module opened itself from its parameter list ("SERVER NAME", "USER NAME", "PASSWORD").
class Database
{
public:
    explicit Database(QString connectionName);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Parameter list of name=value lines.
    QStringList params() const { return m_params; }
    void setParams(const QStringList &lines) { m_params = lines; }
    QString param(const QString &key) const;

    // Shares the host's connection: no login, no after-connect statements.
    void adopt(const QSqlDatabase &host);
    void detach();
    bool isAdopted() const { return m_adopted; }

    // Logs in with the parameter list and runs `afterConnect`.
    void open();
    // Logs in as `conexao` says, and again so on every reconnection, and runs `afterConnect`.
    void open(const ParametrosConexao &conexao);
    // What the session was made with (see ParametrosConexao).
    ParametrosConexao parametrosSessao() const { return ParametrosConexao::daSessao(m_db); }
    void close();
    bool isOpen() const;

    // A lost session is reconnected the way it was first made: the module's own login runs
    // `afterConnect` again; the host's adopted handle is reopened with the host's settings and
    // given the same set-up. Both get the session limits. Returns false when the server cannot
    // be reached; `motivoFalha()` then says why, and the next statement tries again.
    bool reconectar();
    bool sessaoPerdida() const { return m_perdida; }
    QString motivoFalha() const { return m_motivoFalha; }
    // After a failure: true, with the session marked lost, when the failure was the session's end.
    bool verificarPerda(const QSqlError &erro);
    AvisoConexao *aviso() const { return m_aviso.get(); }

    QSqlDatabase connection() const { return m_db; }
    QString connectionName() const { return m_name; }

    std::function<void(Database &)> afterConnect;

    // Transaction state used by the `Transaction` bracket.
    bool inTransaction() const { return m_depth > 0; }
    int transactionDepth() const { return m_depth; }

    // Statements prepared on this connection are kept and executed again with new values: one
    // round trip per execution instead of prepare, execute and release. They belong to the
    // server session, so they are dropped whenever the connection is opened, closed, adopted or
    // detached, and when the driver's session is found replaced (a reconnection).
    void dropPreparedStatements();
    int preparedStatementCount() const { return int(m_prepared.size()); }

private:
    friend class Transaction;
    friend class Query;
    struct Prepared
    {
        QSqlQuery query;
        bool inUse = false;
    };
    // The prepared statement of `sql` when it is free, prepared now when it is new; null when
    // it is busy (a query over the same text is still open), so the caller prepares its own.
    std::shared_ptr<Prepared> takePrepared(const QString &sql);
    const void *sessionHandle() const;
    QHash<QString, std::shared_ptr<Prepared>> m_prepared;
    const void *m_preparedSession = nullptr;
    void prepararSessao();
    void vigiar();
    void pararVigia();
    void perdaNoVigia();
    void garantirConexao();
    void fimDaTransacao();

    QString m_name;
    QString m_connection;
    QStringList m_params;
    std::optional<ParametrosConexao> m_conexao;
    QSqlDatabase m_db;
    bool m_adopted = false;
    bool m_ownConnection = false;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    bool m_perdida = false;
    QString m_motivoFalha;
    std::unique_ptr<QSocketNotifier> m_vigia;
    std::unique_ptr<AvisoConexao> m_aviso = std::make_unique<AvisoConexao>();
};

// The module-wide alias "Data_Base": the data module's Database1. Set by the module at load.
Database &dataBase();
void setDataBase(Database *db);

// Splits "host[:port]/database" (or a libpq service name) into the connection's fields.
void applyServerName(QSqlDatabase &db, const QString &serverName);

// A transient statement: set the text, bind by name, execute, read columns by name.
class Query
{
public:
    explicit Query(const QString &sql);
    Query(Database &db, const QString &sql);
    ~Query();
    Query(Query &&other) noexcept;
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Query &bind(const QString &name, const QVariant &value);
    Query &bindNull(const QString &name, QMetaType type = QMetaType(QMetaType::Double));

    // Executes; throws DbError with the server's message on failure. Returns *this.
    Query &exec();
    bool next();
    // Executes and moves to the first row; false when no row came back.
    bool first();

    QVariant value(const QString &column) const;
    QVariant value(int index) const;
    bool isNull(const QString &column) const;
    double num(const QString &column) const;
    int integer(const QString &column) const;
    QString text(const QString &column) const;
    QDateTime dateTime(const QString &column) const;
    int rowsAffected() const;
    QString sql() const { return m_sql; }
    QSqlQuery &raw() { return *m_active; }

private:
    void release();
    Database &m_db;
    QString m_sql;
    QSqlQuery m_query;
    QSqlQuery *m_active = &m_query; // m_query, or the connection's prepared statement
    QVariantMap m_binds;
    std::shared_ptr<Database::Prepared> m_prepared;
    // The result's column names, read once per execution: the driver builds a whole record
    // (names, types and the row's values) on every record() call.
    mutable QSqlRecord m_colunas;
    mutable bool m_colunasLidas = false;
};

// Runs one statement without result rows.
void execSql(const QString &sql, const QVariantMap &binds = {}, Database &db = dataBase());

// The transaction bracket: begins unless one is active, commits only at the outermost level,
// rolls back when left without `commit()` (an error leaving the scope). An inner bracket that
// is left without commit poisons the outer one so that it can no longer commit half the work.
class Transaction
{
public:
    explicit Transaction(Database &db = dataBase());
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    bool m_done = false;
};

// Runs `work` inside a transaction bracket.
template <typename F> auto inTransaction(F &&work, Database &db = dataBase())
{
    Transaction tx(db);
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        tx.commit();
    } else {
        auto result = work();
        tx.commit();
        return result;
    }
}
