/*
 * Follows a session from the rows a host leaves in vordo_session to the translated module working
 * on a database. The host writes rows whose names begin with *BDE*; lerParametrosSessao turns them
 * into parameters and deletes them, and DBSync applies these to the loaded module, which then
 * works on the host's own connection. The other tests cover a login by the module itself, the
 * clock limits, number fallbacks and the translation file. Tests that create or release a data
 * module end by handing the shared test connection back through setDataBase, so that later tests
 * in the same process find it.
 */
#include "modal.h"
#include "plugin/datamodule.h"
#include "plugin/module.h"
#include "plugin/session.h"
#include "plugin/utilities.h"
#include "station/pesagemdesossa.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each tuple is name, order and value. ASSERT_TRUE leaves only this helper when an insert fails;
// the calling test continues.
void escreverSessao(QSqlDatabase db, const QList<std::tuple<QString, int, QString>> &linhas)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO vordo.vordo_session (name, n_value, c_value) VALUES (?, ?, ?)"));
    for (const auto &[nome, ordem, valor] : linhas) {
        q.addBindValue(nome);
        q.addBindValue(ordem);
        q.addBindValue(valor);
        ASSERT_TRUE(q.exec()) << qPrintable(nome);
    }
}

int linhasSessao(QSqlDatabase db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT count(*) FROM vordo.vordo_session"));
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

TEST(Session, RowsAreReadInOrderAndConsumed)
{
    REQUIRE_TEST_DB();
    Database &db = TestDb::instance().db();
    QSqlDatabase conn = db.connection();
    // Written out of order: n_value 1 must come first in the result, so SERVER NAME precedes USER
    // NAME. The third name has *BDE* in the middle, not at the start, and must not be taken.
    escreverSessao(conn, {{QStringLiteral("*BDE*USER NAME"), 2, QStringLiteral("operador")},
                          {QStringLiteral("*BDE*SERVER NAME"), 1, QStringLiteral("srv:5432/vordo")},
                          {QStringLiteral("OUTRA*BDE*"), 0, QStringLiteral("fica")}});
    EXPECT_EQ(lerParametrosSessao(db), QStringLiteral("SERVER NAME=srv:5432/vordo\nUSER NAME=operador"));
    EXPECT_EQ(linhasSessao(conn), 1); // only the row that is not the host's is left
    EXPECT_EQ(lerParametrosSessao(db), QString());
    QSqlQuery(conn).exec(QStringLiteral("DELETE FROM vordo.vordo_session"));
}

TEST(Session, RowsOfOneConnectionAreInvisibleToAnother)
{
    REQUIRE_TEST_DB();
    TestDb &t = TestDb::instance();
    QSqlDatabase outra =
        t.connect(QStringLiteral("outra_estacao"), QStringLiteral("operador"), TestDb::operatorPassword());
    // The row carries the prefix the reader looks for, so the empty result on the other connection
    // is due to the separate sessions, not to the name.
    escreverSessao(outra, {{QStringLiteral("*BDE*LANGUAGE"), 1, QStringLiteral("3")}});
    EXPECT_EQ(lerParametrosSessao(t.db()), QString());
    EXPECT_EQ(linhasSessao(outra), 1);
}

TEST(Session, ClockBoundsAreThreeHoursInclusive)
{
    const QDateTime servidor(QDate(2026, 12, 15), QTime(12, 0, 0));
    struct Caso
    {
        qint64 segundos;
        bool aceito;
    };
    // Three hours are 10800 seconds: 10800 either way is accepted, 10801 either way is refused.
    for (const Caso &c : {Caso{0, true}, Caso{3 * 3600, true}, Caso{-3 * 3600, true}, Caso{3 * 3600 + 1, false},
                          Caso{-3 * 3600 - 1, false}, Caso{86400, false}})
        EXPECT_EQ(modulo::relogioAceito(servidor, servidor.addSecs(c.segundos)), c.aceito) << c.segundos;
}

TEST(Session, ParameterNumbersFallBack)
{
    EXPECT_EQ(inteiroParametro(QString(), 1), 1);
    EXPECT_EQ(inteiroParametro(QStringLiteral("abc"), 1), 1);
    // A fraction is not rounded or cut to 2; as an integer parameter it counts as unreadable and
    // gives the fallback.
    EXPECT_EQ(inteiroParametro(QStringLiteral("2.5"), 1), 1);
    EXPECT_EQ(inteiroParametro(QStringLiteral("3"), 1), 3);
    EXPECT_EQ(numeroParametro(QStringLiteral("abc"), 1), 1);
    EXPECT_EQ(numeroParametro(QStringLiteral(" 3 "), 1), 3);
}

// The module's own login: role, session formats and the company from DEFAULT COMPANY.
TEST(Session, OwnLoginRunsTheAfterConnectStatements)
{
    REQUIRE_TEST_DB();
    TestDb &t = TestDb::instance();
    for (const auto &[empresa, esperada] :
         {std::pair{QStringLiteral("3"), 3}, std::pair{QStringLiteral("abc"), 1}, std::pair{QString(), 1}}) {
        TDataModule_Library dm;
        QStringList params = TDataModule_Library::defaultParams();
        // Drops any company line of the defaults, so that the case's own line is the only one, or
        // none is left for the empty case.
        params.removeIf([](const QString &l) { return l.startsWith(QStringLiteral("DEFAULT COMPANY=")); });
        if (!empresa.isEmpty())
            params << QStringLiteral("DEFAULT COMPANY=") + empresa;
        params << QStringLiteral("SERVER NAME=") + t.serverName() << QStringLiteral("USER NAME=operador")
               << QStringLiteral("PASSWORD=") + TestDb::operatorPassword();
        dm.Database1.setParams(params);
        dm.Database1.open();
        EXPECT_EQ(empresaAtual(dm.Database1), esperada) << qPrintable(empresa);
        // The login is operador, yet current_user must be vordo_user: opening the connection also
        // has to switch the role.
        Query role(dm.Database1, QStringLiteral("SELECT current_user AS r"));
        ASSERT_TRUE(role.first());
        EXPECT_EQ(role.text(QStringLiteral("r")), QStringLiteral("vordo_user"));
    }
    setDataBase(&t.db());
}

TEST(Session, OwnLoginWithAWrongPasswordFails)
{
    REQUIRE_TEST_DB();
    TestDb &t = TestDb::instance();
    Database db(QStringLiteral("errada"));
    db.setParams({QStringLiteral("SERVER NAME=") + t.serverName(), QStringLiteral("USER NAME=operador"),
                  QStringLiteral("PASSWORD=errada")});
    EXPECT_THROW(db.open(), DbError);
    EXPECT_FALSE(db.isOpen());
}

// Load, synchronise with the host's connection and release, as the host does.
TEST(Session, DBSyncAdoptsTheHostSessionAndSelectsTheLanguage)
{
    REQUIRE_TEST_DB();
    TestDb &t = TestDb::instance();
    QSqlDatabase host = t.connect(QStringLiteral("host"), QStringLiteral("operador"), TestDb::operatorPassword());
    modulo::carregar();
    ASSERT_NE(DataModule_Library, nullptr);
    ASSERT_NE(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 1);

    escreverSessao(host, {{QStringLiteral("*BDE*SERVER NAME"), 1, t.serverName()},
                          {QStringLiteral("*BDE*USER NAME"), 2, QStringLiteral("operador")},
                          {QStringLiteral("*BDE*LANGUAGE"), 3, QStringLiteral("3")}});
    // The rows must already be on this very connection, since other sessions do not see them.
    modulo::DBSync(host);
    Database &db = DataModule_Library->Database1;
    EXPECT_TRUE(db.isAdopted());
    EXPECT_EQ(db.params(), (QStringList{QStringLiteral("SERVER NAME=") + t.serverName(),
                                        QStringLiteral("USER NAME=operador"), QStringLiteral("LANGUAGE=3")}));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 3);
    // The Portuguese text is the lookup key; translate() gives the English one only while a
    // translator for language 3 is installed.
    EXPECT_EQ(QCoreApplication::translate("TCF_PesagemDesossa", "Entrada Produção"),
              QStringLiteral("Production Entry"));
    EXPECT_EQ(QCoreApplication::translate("TCF_PesagemDesossa", "O. P."), QStringLiteral("Order"));
    // One session: what the module writes the host sees.
    Query backend(QStringLiteral("SELECT pg_backend_pid() AS pid"));
    ASSERT_TRUE(backend.first());
    QSqlQuery hostPid(host);
    hostPid.exec(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_TRUE(hostPid.next());
    // Equal backend process numbers prove that both sides talk through one server session, and so
    // share its transaction and settings.
    EXPECT_EQ(backend.integer(QStringLiteral("pid")), hostPid.value(0).toInt());

    // The rows were consumed: a second synchronisation finds none.
    modulo::DBSync(host);
    EXPECT_TRUE(db.params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 1);
    EXPECT_EQ(QCoreApplication::translate("TCF_PesagemDesossa", "Entrada Produção"),
              QStringLiteral("Entrada Produção"));
    // Qt's own buttons speak the operator's language too.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));

    for (const QString &idioma : {QString(), QStringLiteral("abc"), QStringLiteral("2")}) {
        escreverSessao(host, {{QStringLiteral("*BDE*LANGUAGE"), 1, idioma}});
        modulo::DBSync(host);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), idioma == QLatin1String("2") ? 2 : 1);
    }

    modulo::DBSync(host); // back to Portuguese for the texts below

    // The modal call checks the clocks; the server's time is its session's local time.
    {
        ModalAnswerer modais;
        // The answer is queued beforehand because the modal call returns only when its dialog is
        // closed.
        modais.click(QStringLiteral("B_Sair"));
        modulo::Ex_F_PesagemDesossa(true);
        EXPECT_EQ(modais.titles.value(0), QStringLiteral("Entrada Produção"));
        EXPECT_TRUE(F_PesagemDesossa.isNull());

        // Five hours ahead of this machine (POSIX zone names count westwards).
        const int adiante = QDateTime::currentDateTime().offsetFromUtc() / 3600 + 5;
        // With a machine at UTC-3, adiante is -3 + 5 = 2 and the zone sent is UTC-2, two hours
        // east of Greenwich. Five hours exceed the limit of three. The false argument keeps the
        // setting beyond the current transaction.
        Query zona(QStringLiteral("SELECT set_config('TimeZone', :zona, false)"));
        zona.bind(QStringLiteral("zona"), QStringLiteral("UTC%1%2")
                                              .arg(adiante >= 0 ? QStringLiteral("-") : QStringLiteral("+"))
                                              .arg(qAbs(adiante)))
            .exec();
        modais.click(QStringLiteral("OK"));
        modulo::Ex_F_PesagemDesossa(true);
        // The last entry is read because the same ModalAnswerer already served the first call.
        EXPECT_EQ(modais.shown.value(modais.shown.size() - 1),
                  QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        EXPECT_TRUE(F_PesagemDesossa.isNull());

        // Not modal: no clock check, the list stays open until the operator closes it.
        modulo::Ex_F_PesagemDesossa(false);
        // The zone is still shifted here, so an open list shows that the clocks were not compared.
        ASSERT_FALSE(F_PesagemDesossa.isNull());
        EXPECT_TRUE(F_PesagemDesossa->isVisible());
        EXPECT_EQ(modais.unexpected, 0);
        F_PesagemDesossa->close();
        // Closing only schedules the deletion. No event loop runs here, so the pending
        // DeferredDelete is delivered by hand before the pointer is tested.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(F_PesagemDesossa.isNull());
        Query(QStringLiteral("SET TIME ZONE DEFAULT")).exec();
    }

    modulo::LibExit();
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_TRUE(host.isOpen()); // releasing the module leaves the host's connection alone
    setDataBase(&t.db());
}

TEST(Session, GridTextsComeFromTheFileNextToTheHost)
{
    QTemporaryDir pasta;
    {
        TDataModule_Library semArquivo(pasta.path());
        EXPECT_FALSE(semArquivo.cxLocalizerActive());
    }
    QFile arquivo(pasta.filePath(QStringLiteral("traducaodevexpress.ini")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // The section is the translation context, the key is the source text, and the alternatives are
    // separated by |.
    arquivo.write("[QPlatformTheme]\n&Yes=&Yes|&Sim|&S\xc3\xad\nCancel=Cancel|Cancelar\n");
    arquivo.close();
    {
        TDataModule_Library dm(pasta.path());
        EXPECT_TRUE(dm.cxLocalizerActive());
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim")); // the second language
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    }
    // The data module went out of scope above and took its translations with it, so the source
    // text comes back.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    // This test runs without a database too, so the shared connection is set again only where
    // there is one.
    if (TestDb::available())
        setDataBase(&TestDb::instance().db());
}
