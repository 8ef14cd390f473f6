/*
 * Runs the host program as a child process and judges it by exit code and output alone. The
 * database tests go through executarHost, which logs in as operador and returns a Resultado; with
 * --check the exit codes expected here are 0, 2 and 3. One test swaps the version table in the
 * shared test database, so it must put the real one back before the next run. The --version and
 * export checks start their processes directly and need no database.
 */
#include "testdb.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct Resultado
{
    int codigo = -1;
    QString saida;
    QString erros;
};

// The password travels in the environment, while server and user are arguments; extra is appended
// last. Blocks until the host ends, at most 30 seconds.
Resultado executarHost(const QString &server, const QString &password, const QStringList &extra = {})
{
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VORDO_DB_PASSWORD"), password);
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(HOST_PROGRAM),
               QStringList{QStringLiteral("--server"), server, QStringLiteral("--user"), QStringLiteral("operador")} +
                   extra);
    const bool terminou = host.waitForFinished(30000);
    // A host that hangs is killed and reported as -1, which matches none of the expected codes 0,
    // 2 and 3, so the test fails instead of stalling.
    if (!terminou)
        host.kill();
    return {terminou ? host.exitCode() : -1, QString::fromUtf8(host.readAllStandardOutput()),
            QString::fromUtf8(host.readAllStandardError())};
}

} // namespace

TEST(Host, LoadsTheModuleAndSynchronises)
{
    REQUIRE_TEST_DB();
    const Resultado r =
        executarHost(TestDb::instance().serverName(), TestDb::operatorPassword(), {QStringLiteral("--check")});
    EXPECT_EQ(r.codigo, 0) << qPrintable(r.erros);
    EXPECT_TRUE(r.saida.startsWith(QStringLiteral("ok:"))) << qPrintable(r.saida);
}

TEST(Host, BadSetupsEndWithOneClearLine)
{
    REQUIRE_TEST_DB();
    TestDb &t = TestDb::instance();
    struct Caso
    {
        QString server;
        QString password;
        int codigo;
        const char *trecho;
    };
    // The same server and a valid login, but a database without the vordo tables: the connection
    // succeeds and the check goes on to exit code 3 rather than 2.
    const QString semTabelas = QStringLiteral("%1:%2/postgres").arg(t.host()).arg(t.port());
    const Caso casos[] = {
        {t.serverName(), QStringLiteral("errada"), 2, "cannot connect"},
        {QStringLiteral("127.0.0.1:1/vordo"), TestDb::operatorPassword(), 2, "cannot connect"},
        {semTabelas, TestDb::operatorPassword(), 3, "lacks table vordo.vordo_session"},
        {QStringLiteral("sem-barra"), TestDb::operatorPassword(), 2, "host[:port]/database"},
    };
    for (const Caso &c : casos) {
        const Resultado r = executarHost(c.server, c.password, {QStringLiteral("--check")});
        EXPECT_EQ(r.codigo, c.codigo) << qPrintable(c.server) << qPrintable(r.erros);
        EXPECT_TRUE(r.erros.contains(QString::fromLatin1(c.trecho))) << qPrintable(r.erros);
        // One line of the host's own (Qt may add its platform notices).
        EXPECT_EQ(r.erros.count(QStringLiteral("desossa_host:")), 1) << qPrintable(r.erros);
        // section() takes everything after the first marker and trimmed() drops the final newline,
        // so a newline still found means that the message spans several lines.
        EXPECT_EQ(r.erros.section(QStringLiteral("desossa_host:"), 1).trimmed().count(u'\n'), 0) << qPrintable(r.erros);
        EXPECT_FALSE(r.erros.contains(c.password) && c.password != TestDb::operatorPassword());
    }
}

// --version needs neither a display nor a database; --check ends on a database whose schema is
// older than the module needs, naming both versions and the upgrade.
TEST(Host, TellsItsVersionsAndRefusesAnOlderSchema)
{
    QProcess versao;
    versao.start(QStringLiteral(HOST_PROGRAM), {QStringLiteral("--version")});
    ASSERT_TRUE(versao.waitForFinished(30000));
    EXPECT_EQ(versao.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(versao.readAllStandardOutput()),
              QStringLiteral("desossa_host %1 (database schema %2)\n")
                  .arg(QStringLiteral(VORDO_VERSAO))
                  .arg(VORDO_VERSAO_ESQUEMA));

    REQUIRE_TEST_DB();
    TestDb &t = TestDb::instance();
    // The real table is parked under another name and an empty copy of its columns takes its
    // place. LIKE copies no privileges, hence the GRANT; the single row claims one version less
    // than the build needs.
    t.admin(
        QStringLiteral("ALTER TABLE vordo.versao_esquema RENAME TO versao_esquema_real; "
                       "CREATE TABLE vordo.versao_esquema (LIKE vordo.versao_esquema_real); "
                       "GRANT SELECT ON vordo.versao_esquema TO vordo_user; "
                       "INSERT INTO vordo.versao_esquema (versao, descricao, aplicada_em) VALUES (%1, 'teste', now())")
            .arg(VORDO_VERSAO_ESQUEMA - 1));
    const Resultado antigo = executarHost(t.serverName(), TestDb::operatorPassword(), {QStringLiteral("--check")});
    // Restored before the first expectation on the result, so the later run finds the real version
    // again.
    t.admin(QStringLiteral("DROP TABLE vordo.versao_esquema; "
                           "ALTER TABLE vordo.versao_esquema_real RENAME TO versao_esquema"));
    EXPECT_EQ(antigo.codigo, 3) << qPrintable(antigo.erros);
    EXPECT_TRUE(antigo.erros.contains(QStringLiteral("database %1 is at schema version %2, and this module (%3) needs "
                                                     "version %4: upgrade it with ")
                                          .arg(t.databaseName())
                                          .arg(VORDO_VERSAO_ESQUEMA - 1)
                                          .arg(QStringLiteral(VORDO_VERSAO))
                                          .arg(VORDO_VERSAO_ESQUEMA)))
        << qPrintable(antigo.erros);
    EXPECT_TRUE(antigo.erros.contains(QStringLiteral("upgrade.sh ") + t.databaseName()) ||
                antigo.erros.contains(QStringLiteral("vordo-desossa-upgrade ") + t.databaseName()))
        << qPrintable(antigo.erros);

    // The same call succeeds once the real table is back, which shows that the version alone
    // caused the refusal.
    const Resultado atual = executarHost(t.serverName(), TestDb::operatorPassword(), {QStringLiteral("--check")});
    EXPECT_EQ(atual.codigo, 0) << qPrintable(atual.erros);
}

TEST(Host, PluginExportsExactlyTheThreeEntryPoints)
{
    QProcess nm;
    // Only global symbols: a Debug build also lists a LOCAL unique symbol among the defined ones.
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("-g"), QStringLiteral("--defined-only"),
                                    QStringLiteral(PLUGIN_LIBRARY)});
    ASSERT_TRUE(nm.waitForFinished(30000));
    QStringList simbolos;
    // Each nm line ends with the symbol name, so the last space-separated field is taken whatever
    // precedes it.
    for (const QString &linha : QString::fromUtf8(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        simbolos << linha.section(u' ', -1);
    simbolos.sort();
    // An exact comparison of the sorted list: one export too many fails just like a missing one.
    EXPECT_EQ(simbolos, (QStringList{QStringLiteral("DBSync"), QStringLiteral("Ex_F_PesagemDesossa"),
                                     QStringLiteral("LibExit")}));
}
