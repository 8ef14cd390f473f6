#include "testdb.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>

#include <gtest/gtest.h>

// db/load.sh sets the station roles' passwords; with every statement of the load logged by the
// server, the passwords still never reach the server's log.
TEST(CargaBanco, PasswordsNeverReachTheServerLog)
{
    REQUIRE_TEST_DB();
    const QString operador = TestDb::operatorPassword();
    const QString supervisor = TestDb::supervisorPassword();
    if (operador == QLatin1String("operador") || supervisor == QLatin1String("supervisor"))
        GTEST_SKIP() << "passwords equal to the role names cannot be told apart in the log";
    const QString socket = qEnvironmentVariable("VORDO_TEST_PGSOCKET");
    // The test script starts its cluster with its log in the socket's folder.
    QFile log(socket + QStringLiteral("/server.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const qint64 inicio = log.size();

    const QString banco = QStringLiteral("vordo_carga_%1").arg(QCoreApplication::applicationPid());
    TestDb &t = TestDb::instance();
    t.admin(QStringLiteral("CREATE DATABASE ") + banco);
    const auto apagar = qScopeGuard([&] { t.admin(QStringLiteral("DROP DATABASE IF EXISTS ") + banco); });
    t.admin(QStringLiteral("ALTER DATABASE ") + banco + QStringLiteral(" SET log_statement = 'all'"));

    QProcess carga;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), socket);
    env.insert(QStringLiteral("PGPORT"), qEnvironmentVariable("VORDO_TEST_PGPORT"));
    env.insert(QStringLiteral("PGUSER"), qEnvironmentVariable("VORDO_TEST_ADMIN_USER"));
    carga.setProcessEnvironment(env);
    carga.start(QStringLiteral("bash"), {QStringLiteral(DB_LOADER), banco});
    ASSERT_TRUE(carga.waitForFinished(300000));
    ASSERT_EQ(carga.exitCode(), 0) << carga.readAllStandardError().toStdString();

    log.seek(inicio);
    const QString registrado = QString::fromUtf8(log.readAll());
    // The load's statements are logged up to the passwords and again after them.
    EXPECT_TRUE(registrado.contains(QLatin1String("statement: SET log_statement = 'none'")))
        << registrado.left(2000).toStdString();
    EXPECT_TRUE(registrado.contains(QLatin1String("statement: CREATE SCHEMA vordo_pcp")));
    EXPECT_FALSE(registrado.contains(operador));
    EXPECT_FALSE(registrado.contains(supervisor));
    EXPECT_FALSE(registrado.contains(QLatin1String("PASSWORD '"), Qt::CaseInsensitive));
}
