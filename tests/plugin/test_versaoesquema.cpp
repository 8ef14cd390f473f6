/*
 * Checks how the module reads a database's schema version and refuses to work on one that is too
 * old. EsquemaDoBanco replaces the version table for the length of a scope, so versaoDoBanco and
 * the module see a version of the test's choosing. For the refusal, each language goes through the
 * full path: a session row, DBSync, then the call that would open the order list, with
 * ModalAnswerer closing the message. The last test needs no database and covers the comparison
 * itself.
 */
#include "modal.h"
#include "plugin/datamodule.h"
#include "plugin/module.h"
#include "plugin/versaoesquema.h"
#include "station/pesagemdesossa.h"
#include "testdb.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

void escreverSessao(QSqlDatabase db, const QString &idioma)
{
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO vordo.vordo_session (name, n_value, c_value) VALUES ('*BDE*LANGUAGE', 1, ?)"));
    q.addBindValue(idioma);
    ASSERT_TRUE(q.exec());
}

// The test database's recorded schema version, put back when the test ends.
struct EsquemaDoBanco
{
    // The real table waits under a fixed name, so two of these objects must not overlap. The GRANT
    // is needed because LIKE copies no privileges.
    explicit EsquemaDoBanco(int versao)
    {
        TestDb::instance().admin(QStringLiteral("ALTER TABLE vordo.versao_esquema RENAME TO versao_esquema_real; "
                                                "CREATE TABLE vordo.versao_esquema (LIKE vordo.versao_esquema_real); "
                                                "GRANT SELECT ON vordo.versao_esquema TO vordo_user; "
                                                "INSERT INTO vordo.versao_esquema (versao, descricao, aplicada_em) "
                                                "VALUES (%1, 'teste', now())")
                                     .arg(versao));
    }
    // Being a destructor, this also runs when an ASSERT leaves the test early.
    ~EsquemaDoBanco()
    {
        TestDb::instance().admin(QStringLiteral(
            "DROP TABLE vordo.versao_esquema; ALTER TABLE vordo.versao_esquema_real RENAME TO versao_esquema"));
    }
};

} // namespace

TEST(VersaoEsquema, TheDatabaseRecordsTheVersionThisBuildNeeds)
{
    REQUIRE_TEST_DB();
    TestDb &t = TestDb::instance();
    EXPECT_EQ(versaoesquema::versaoDoBanco(t.db().connection()), VORDO_VERSAO_ESQUEMA);
    {
        // The braces end the replacement here; the rename that follows needs the name
        // versao_esquema_real to be free again.
        EsquemaDoBanco maisNovo(VORDO_VERSAO_ESQUEMA + 3);
        EXPECT_EQ(versaoesquema::versaoDoBanco(t.db().connection()), VORDO_VERSAO_ESQUEMA + 3);
    }
    // A database of the first release has no version table: it is version 1.
    t.admin(QStringLiteral("ALTER TABLE vordo.versao_esquema RENAME TO versao_esquema_real"));
    // The result is kept and judged only after the table has its name back.
    const std::optional<int> primeira = versaoesquema::versaoDoBanco(t.db().connection());
    t.admin(QStringLiteral("ALTER TABLE vordo.versao_esquema_real RENAME TO versao_esquema"));
    EXPECT_EQ(primeira, 1);
}

// An older schema: the order list never opens, and the operator reads, in the operator's
// language, the database's version, the version needed and the command that upgrades it.
TEST(VersaoEsquema, TheStationRefusesAnOlderSchemaNamingBothVersionsAndTheUpgrade)
{
    REQUIRE_TEST_DB();
    TestDb &t = TestDb::instance();
    const int antiga = VORDO_VERSAO_ESQUEMA - 1;
    EsquemaDoBanco esquema(antiga);
    QSqlDatabase host = t.connect(QStringLiteral("host"), QStringLiteral("operador"), TestDb::operatorPassword());
    modulo::carregar();
    const QString banco = t.databaseName();
    const QString comando = versaoesquema::comandoAtualizacao(banco);
    ASSERT_TRUE(comando.endsWith(QStringLiteral("upgrade.sh ") + banco) ||
                comando == QStringLiteral("vordo-desossa-upgrade ") + banco)
        << qPrintable(comando);
    struct Caso
    {
        QString idioma;
        QString inicio;
    };
    const Caso casos[] = {
        {QStringLiteral("1"), QStringLiteral("O banco de dados %1 está na versão %2 do esquema")},
        {QStringLiteral("2"), QStringLiteral("La base de datos %1 está en la versión %2 del esquema")},
        {QStringLiteral("3"), QStringLiteral("Database %1 is at schema version %2")},
    };
    for (const Caso &caso : casos) {
        // Needed on each turn, since DBSync consumes the row; without a new one the language would
        // fall back to 1.
        escreverSessao(host, caso.idioma);
        modulo::DBSync(host);
        ModalAnswerer modais;
        modais.click(QStringLiteral("OK"));
        modulo::Ex_F_PesagemDesossa(true);
        // One title means that the refusal was the only dialog; its text is checked below in the
        // operator's language.
        ASSERT_EQ(modais.titles.size(), 1) << qPrintable(modais.titles.join(u'|'));
        const QString texto = modais.shown.join(u'\n');
        EXPECT_TRUE(texto.contains(caso.inicio.arg(banco).arg(antiga))) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(QString::number(VORDO_VERSAO_ESQUEMA))) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(QStringLiteral(VORDO_VERSAO))) << qPrintable(texto);
        // The leading newline requires the command to start a line of its own.
        EXPECT_TRUE(texto.contains(u'\n' + comando)) << qPrintable(texto);
        EXPECT_FALSE(modais.titles.contains(QStringLiteral("Entrada Produção")));
        EXPECT_TRUE(F_PesagemDesossa.isNull());
        EXPECT_EQ(modais.unexpected, 0);
    }
    // Not modal either.
    {
        ModalAnswerer modais;
        modais.click(QStringLiteral("OK"));
        modulo::Ex_F_PesagemDesossa(false);
        EXPECT_EQ(modais.titles.size(), 1);
        EXPECT_TRUE(F_PesagemDesossa.isNull());
    }
    modulo::LibExit();
    setDataBase(&t.db());
}

TEST(VersaoEsquema, RefusalOnlyBelowTheNeededVersion)
{
    // The arguments are the version found, the version needed and the database name. Equal (4, 4)
    // and newer (5, 4) give an empty text, meaning no refusal; 3 against 4 gives a message.
    EXPECT_TRUE(modulo::recusaEsquemaAntigo(4, 4, QStringLiteral("vordo")).isEmpty());
    EXPECT_TRUE(modulo::recusaEsquemaAntigo(5, 4, QStringLiteral("vordo")).isEmpty());
    EXPECT_FALSE(modulo::recusaEsquemaAntigo(3, 4, QStringLiteral("vordo")).isEmpty());
}
