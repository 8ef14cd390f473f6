// The database session ended by the server (pg_terminate_backend), on the module's own login and
// on the host's adopted handle: noticed, told once, reconnected with the session's set-up.
#include "espera.h"
#include "plugin/datamodule.h"
#include "plugin/utilities.h"
#include "testdb.h"

#include <QDir>
#include <QSettings>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

int pidDaSessao(Database &db)
{
    Query q(db, QStringLiteral("SELECT pg_backend_pid() AS pid"));
    return q.first() ? q.integer(QStringLiteral("pid")) : -1;
}

void encerrarSessao(int pid)
{
    TestDb::instance().admin(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)").arg(pid));
}

QString configuracao(Database &db, const char *nome)
{
    Query q(db, QStringLiteral("SELECT current_setting(:NOME) AS valor"));
    q.bind(QStringLiteral("NOME"), QString::fromLatin1(nome));
    return q.first() ? q.text(QStringLiteral("valor")) : QString();
}

// The module's settings file lives in the test's folder, with its own limits.
class Conexao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QDir::currentPath());
        QSettings ini(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VORDO"), QStringLiteral("desossa"));
        ini.setValue(QStringLiteral("tempos/bloqueio"), 1234);
        ini.setValue(QStringLiteral("tempos/comando"), 45000);
        ini.setValue(QStringLiteral("tempos/transacao_ociosa"), 60000);
        ini.sync();
    }

    void TearDown() override
    {
        if (TestDb::available())
            setDataBase(&TestDb::instance().db());
    }

    // Database1 of a data module, company 3, logged in by itself or sharing the host's handle.
    void conectar(TDataModule_Library &dm, bool adotada)
    {
        TestDb &t = TestDb::instance();
        QStringList params = TDataModule_Library::defaultParams();
        params.removeIf([](const QString &l) { return l.startsWith(QStringLiteral("DEFAULT COMPANY=")); });
        params << QStringLiteral("DEFAULT COMPANY=3") << QStringLiteral("SERVER NAME=") + t.serverName()
               << QStringLiteral("USER NAME=operador") << QStringLiteral("PASSWORD=") + TestDb::operatorPassword();
        dm.Database1.setParams(params);
        if (adotada)
            dm.Database1.adopt(
                t.connect(QStringLiteral("host_adotado"), QStringLiteral("operador"), TestDb::operatorPassword()));
        else
            dm.Database1.open();
    }
};

} // namespace

TEST_F(Conexao, AnIdleSessionEndedByTheServerIsReconnectedAndToldOnce)
{
    for (const bool adotada : {false, true}) {
        SCOPED_TRACE(adotada ? "host's adopted handle" : "own login");
        TDataModule_Library dm;
        conectar(dm, adotada);
        int avisos = 0;
        bool restabelecida = false;
        QObject::connect(dm.Database1.aviso(), &AvisoConexao::sessaoPerdida, [&](bool ok, const QString &) {
            ++avisos;
            restabelecida = ok;
        });
        const int antes = pidDaSessao(dm.Database1);

        encerrarSessao(antes);

        ASSERT_TRUE(esperar([&] { return avisos > 0; }, 20000)) << "the loss was not noticed";
        EXPECT_TRUE(restabelecida);
        EXPECT_FALSE(dm.Database1.sessaoPerdida());
        const int depois = pidDaSessao(dm.Database1);
        EXPECT_NE(depois, antes);
        // The same set-up as after the first login: role, company, the session's limits.
        Query papel(dm.Database1, QStringLiteral("SELECT current_user AS r"));
        ASSERT_TRUE(papel.first());
        EXPECT_EQ(papel.text(QStringLiteral("r")), QStringLiteral("vordo_user"));
        EXPECT_EQ(empresaAtual(dm.Database1), 3);
        EXPECT_EQ(configuracao(dm.Database1, "lock_timeout"), QStringLiteral("1234ms"));
        EXPECT_EQ(configuracao(dm.Database1, "statement_timeout"), QStringLiteral("45s"));
        EXPECT_EQ(configuracao(dm.Database1, "idle_in_transaction_session_timeout"), QStringLiteral("1min"));
        if (adotada) {
            // The host's own handle is the one that was reopened.
            QSqlQuery host(QSqlDatabase::database(QStringLiteral("host_adotado"), false));
            ASSERT_TRUE(host.exec(QStringLiteral("SELECT pg_backend_pid()")) && host.next());
            EXPECT_EQ(host.value(0).toInt(), depois);
        }
        EXPECT_EQ(avisos, 1);
        dm.Database1.close();
    }
}

TEST_F(Conexao, AStatementThatFindsTheSessionGoneFailsOnceAndTheNextOneRuns)
{
    Database &db = TestDb::instance().db();
    int avisos = 0;
    QObject::connect(db.aviso(), &AvisoConexao::sessaoPerdida, [&] { ++avisos; });

    // Outside a transaction: the statement fails, saying the session is back.
    encerrarSessao(pidDaSessao(db));
    try {
        pidDaSessao(db);
        ADD_FAILURE() << "the statement on the ended session did not fail";
    } catch (const ConexaoPerdida &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("foi restabelecida"))) << e.message().toStdString();
    }
    EXPECT_GT(pidDaSessao(db), 0);

    // Inside a transaction: nothing of it survives, nothing of it runs on the new session.
    const QString marca = QStringLiteral("*PERDIDA*") + QString::number(pidDaSessao(db));
    {
        Transaction tx(db);
        Query grava(db, QStringLiteral("INSERT INTO vordo.vordo_session (name, n_value, c_value) VALUES (:N, 1, 'x')"));
        grava.bind(QStringLiteral("N"), marca).exec();
        encerrarSessao(pidDaSessao(db));
        EXPECT_THROW(pidDaSessao(db), ConexaoPerdida);
        EXPECT_THROW(grava.exec(), ConexaoPerdida) << "a statement of the lost transaction ran on a new session";
    }
    EXPECT_FALSE(db.inTransaction());
    Query conta(db, QStringLiteral("SELECT count(*) AS n FROM vordo.vordo_session WHERE name = :N"));
    conta.bind(QStringLiteral("N"), marca);
    ASSERT_TRUE(conta.first());
    EXPECT_EQ(conta.integer(QStringLiteral("n")), 0);
    EXPECT_EQ(avisos, 0) << "a loss a statement reports is not told a second time";
}

namespace {

// The lines the program logs while it lives.
class Registro
{
public:
    Registro() : m_anterior(qInstallMessageHandler(&Registro::guardar)) { s_atual = this; }
    ~Registro()
    {
        qInstallMessageHandler(m_anterior);
        s_atual = nullptr;
    }
    QStringList linhas;

private:
    static void guardar(QtMsgType tipo, const QMessageLogContext &, const QString &linha)
    {
        if (s_atual && tipo != QtDebugMsg && tipo != QtInfoMsg)
            s_atual->linhas << linha;
    }
    static inline Registro *s_atual = nullptr;
    QtMessageHandler m_anterior;
};

} // namespace

// A station has run many statements when its session ends: the outage is one line of the log,
// not one more for each statement the lost session had prepared.
TEST_F(Conexao, AnOutageIsOneLineOfTheLog)
{
    Database &db = TestDb::instance().db();
    for (int i = 0; i < 40; ++i) {
        Query q(db, QStringLiteral("SELECT %1 AS n").arg(i));
        ASSERT_TRUE(q.first());
    }
    const int pid = pidDaSessao(db);
    Registro registro;
    encerrarSessao(pid);
    EXPECT_THROW(pidDaSessao(db), ConexaoPerdida);
    EXPECT_GT(pidDaSessao(db), 0);
    EXPECT_EQ(registro.linhas.filter(QStringLiteral("free statement")).size(), 0)
        << registro.linhas.join(u'\n').toStdString();
    EXPECT_EQ(registro.linhas.size(), 1) << registro.linhas.join(u'\n').toStdString();
}
