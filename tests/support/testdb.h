#pragma once

#include "plugin/database.h"
#include "qtprint.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

// Each test executable works in its own database copied from the template that the test
// script built from db/. The module's alias "Data_Base" points at a connection logged in
// as the demo operator, the way the host connects.
class TestDb
{
public:
    static TestDb &instance();
    static bool available();

    QString databaseName() const { return m_name; }
    QString host() const;
    int port() const;
    QString serverName() const; // "host:port/database", as the module's parameter list wants it

    Database &db() { return *m_db; }

    // Runs statements as the cluster's superuser (fixture changes the operator may not make).
    void admin(const QString &sql);
    // After a fixture removed weighings by hand: each order's last number given is its highest
    // weighing's again, as if the removed ones had never been weighed (a reversal keeps it).
    void numerarComoAsPesagens();
    // A further connection to the test database (a second station, a supervisor …).
    QSqlDatabase connect(const QString &connectionName, const QString &user, const QString &password);

    static QString operatorPassword();
    static QString supervisorPassword();

    void drop();
    static void dropIfCreated();

private:
    TestDb();
    QString m_name;
    std::unique_ptr<Database> m_db;
};

// Skips the current test when no test cluster is configured (only the test script sets one).
#define REQUIRE_TEST_DB()                                                                                              \
    do {                                                                                                               \
        if (!TestDb::available())                                                                                      \
            GTEST_SKIP() << "no test database: run through scripts/test";                                              \
    } while (0)
