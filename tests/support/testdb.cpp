/*
 * Gives a test run a PostgreSQL database of its own, copied from a template, and removes it at the
 * end. The first call of instance() creates it and opens the application's connection to it as the
 * operator; drop() takes both down. Administrative statements go over separate Qt connections, one
 * per database, which adminConnection() reuses while they are open. Host, port and credentials
 * come from environment variables, some with defaults. Connection and SQL errors on the admin side
 * are thrown as runtime_error.
 */
#include "testdb.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace {

QString env(const char *name, const QString &fallback = {})
{
    const QString value = qEnvironmentVariable(name);
    // An empty variable counts as unset.
    return value.isEmpty() ? fallback : value;
}

QSqlDatabase adminConnection(const QString &database)
{
    const QString name = QStringLiteral("test_admin_") + database;
    // The false keeps database() from opening the connection before its parameters are set.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(env("VORDO_TEST_PGHOST", QStringLiteral("127.0.0.1")));
    db.setPort(env("VORDO_TEST_PGPORT").toInt());
    db.setUserName(env("VORDO_TEST_ADMIN_USER", QStringLiteral("postgres")));
    db.setPassword(env("VORDO_TEST_ADMIN_PASSWORD"));
    db.setDatabaseName(database);
    if (!db.isOpen() && !db.open())
        throw std::runtime_error(("admin connection: " + db.lastError().text()).toStdString());
    return db;
}

void adminExec(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
}

} // namespace

bool TestDb::available()
{
    return !qEnvironmentVariableIsEmpty("VORDO_TEST_PGPORT");
}

namespace {
TestDb *g_instance = nullptr;
}

TestDb &TestDb::instance()
{
    if (!g_instance)
        g_instance = new TestDb;
    return *g_instance;
}

void TestDb::dropIfCreated()
{
    // Calling instance() here would create a database merely to drop it.
    if (g_instance)
        g_instance->drop();
}

QString TestDb::operatorPassword()
{
    return env("VORDO_OPERADOR_PASSWORD", QStringLiteral("operador"));
}
QString TestDb::supervisorPassword()
{
    return env("VORDO_SUPERVISOR_PASSWORD", QStringLiteral("supervisor"));
}

TestDb::TestDb()
{
    // With VORDO_TEST_NAME "Pesagem-Auto" and process 4321 the name is t_pesagem_auto_4321. It
    // stands unquoted in the SQL, where PostgreSQL folds capitals and accepts no hyphen, while the
    // connection passes it exactly as spelled.
    const QString test = env("VORDO_TEST_NAME", QCoreApplication::applicationName()).toLower();
    m_name = QStringLiteral("t_%1_%2").arg(test).arg(QCoreApplication::applicationPid());
    m_name.replace(QLatin1Char('-'), QLatin1Char('_'));
    // Done from "postgres", as a database cannot be dropped from a session of its own. The drop
    // clears a leftover of the same name, which would make CREATE DATABASE fail.
    QSqlDatabase admin = adminConnection(QStringLiteral("postgres"));
    adminExec(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    adminExec(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                         .arg(m_name, env("VORDO_TEST_TEMPLATE", QStringLiteral("vordo_template"))));

    m_db = std::make_unique<Database>(QStringLiteral("Data_Base"));
    m_db->setParams({QStringLiteral("SERVER NAME=") + serverName(), QStringLiteral("USER NAME=operador"),
                     QStringLiteral("PASSWORD=") + operatorPassword()});
    m_db->open();
    setDataBase(m_db.get());
}

QString TestDb::host() const
{
    return env("VORDO_TEST_PGHOST", QStringLiteral("127.0.0.1"));
}
int TestDb::port() const
{
    return env("VORDO_TEST_PGPORT").toInt();
}
QString TestDb::serverName() const
{
    return QStringLiteral("%1:%2/%3").arg(host()).arg(port()).arg(m_name);
}

void TestDb::admin(const QString &sql)
{
    adminExec(adminConnection(m_name), sql);
}

// An order with weighings 1, 2 and 5 gets 5; one with none gets 0 instead of null.
void TestDb::numerarComoAsPesagens()
{
    admin(QStringLiteral("UPDATE vordo_pec.pesagem_desossa_numero n SET ultimo_numero = coalesce((SELECT"
                         " max(numero) FROM vordo_pec.pesagem_desossa p WHERE p.id_ordem_producao ="
                         " n.id_ordem_producao), 0)"));
}

QSqlDatabase TestDb::connect(const QString &connectionName, const QString &user, const QString &password)
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(host());
    db.setPort(port());
    db.setDatabaseName(m_name);
    db.setUserName(user);
    db.setPassword(password);
    if (!db.isOpen() && !db.open())
        throw std::runtime_error(("connect " + user + ": " + db.lastError().text()).toStdString());
    return db;
}

void TestDb::drop()
{
    if (!m_db)
        return;
    // setDataBase() was given a raw pointer, so it is cleared before the object behind it is
    // destroyed.
    setDataBase(nullptr);
    m_db.reset();
    {
        // This handle must leave its scope before removeDatabase(), which otherwise finds the
        // connection still in use.
        QSqlDatabase own = QSqlDatabase::database(QStringLiteral("test_admin_") + m_name, false);
        own.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test_admin_") + m_name);
    adminExec(adminConnection(QStringLiteral("postgres")),
              QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
}
