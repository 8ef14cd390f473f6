/*
 * Checks the helper functions of the plugin in two groups. The Utilities fixture needs the test
 * database and exercises parameter binding, nested transactions, sequences, value lookup, the
 * clausula_in table and RFID tag binding through real statements; UtilitiesPure tests text and
 * record functions without a connection. The database tests share vordo.clausula_in, so each test
 * that writes there uses its own chave value and clears it first. Failures of the helpers arrive
 * as DbError, whose message is compared where the wording matters.
 */
#include "plugin/database.h"
#include "plugin/utilities.h"
#include "testdb.h"

#include <QSqlField>

#include <gtest/gtest.h>

namespace {

class Utilities : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_DB();
        TestDb::instance();
    }
};

int countRows(const QString &sql)
{
    Query q(sql);
    return q.first() ? q.value(0).toInt() : -1;
}

} // namespace

TEST_F(Utilities, EmptyTextIsBoundAsNull)
{
    Query q(QStringLiteral("SELECT CAST(:t AS text) IS NULL AS vazio, CAST(:n AS numeric) AS numero"));
    q.bind(QStringLiteral("t"), QString()).bind(QStringLiteral("n"), 2.5);
    ASSERT_TRUE(q.first());
    EXPECT_TRUE(q.value(QStringLiteral("vazio")).toBool());
    EXPECT_DOUBLE_EQ(q.num(QStringLiteral("numero")), 2.5);
}

TEST_F(Utilities, NamedParameterTakesOneValueWhereverItOccurs)
{
    // Also: casts written with "::" and ":" inside quoted text are not parameters.
    Query q(QStringLiteral("SELECT CAST(:a AS int) + CAST(:a AS int) AS soma, '10:30'::text AS hora, 'x:y' AS t"));
    // Bound as A but written :a, so the match ignores case. One bind fills both places: 4 + 4 = 8.
    q.bind(QStringLiteral("A"), 4);
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.integer(QStringLiteral("soma")), 8);
    EXPECT_EQ(q.text(QStringLiteral("hora")), QStringLiteral("10:30"));
}

TEST_F(Utilities, TransactionBracketNestsAndRollsBackEverything)
{
    execSql(QStringLiteral("DELETE FROM vordo.clausula_in WHERE chave = 77"));
    try {
        // Declared inside the try block so that the exception destroys it without a commit, which
        // undoes both rows.
        Transaction outer;
        incluirClausulaIn(77, 1);
        {
            Transaction inner;
            incluirClausulaIn(77, 2);
            inner.commit(); // the inner bracket does not commit the outer work
        }
        throw DbError(QStringLiteral("falha no meio"));
    } catch (const DbError &) {
    }
    EXPECT_EQ(countRows(QStringLiteral("SELECT count(*) FROM vordo.clausula_in WHERE chave = 77")), 0);

    // An inner bracket left by an error poisons the outer one even if the error is swallowed.
    Transaction outer;
    incluirClausulaIn(77, 3);
    try {
        Transaction inner;
        execSql(QStringLiteral("SELECT 1/0"));
        inner.commit();
    } catch (const DbError &) {
    }
    // The outer work cannot be committed after that: commit() throws, and row 3 is gone as well.
    EXPECT_THROW(outer.commit(), DbError);
    EXPECT_EQ(countRows(QStringLiteral("SELECT count(*) FROM vordo.clausula_in WHERE chave = 77")), 0);
}

TEST_F(Utilities, ServerValues)
{
    EXPECT_EQ(usuarioAtual(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(empresaAtual(), 1);
    const QDateTime servidor = dataHoraServidor();
    EXPECT_LT(qAbs(servidor.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(servidor.time().msec(), 0);
}

TEST_F(Utilities, ProximoSequencialTrimsTheNameAndNamesAMissingSequence)
{
    const double a = proximoSequencial(QStringLiteral("  vordo_pec.sq_pesagem_desossa "));
    const double b = proximoSequencial(QStringLiteral("vordo_pec.sq_pesagem_desossa"));
    // Both spellings must reach the same sequence: the second number follows the first directly,
    // as long as no other session draws from it in between.
    EXPECT_EQ(b, a + 1);
    try {
        proximoSequencial(QStringLiteral("  vordo_pec.sq_nao_existe  "));
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sequence vordo_pec.sq_nao_existe não existe!"));
    }
    // A name that tries to be SQL is only ever a name.
    EXPECT_THROW(proximoSequencial(QStringLiteral("vordo_pec.sq_pesagem_desossa; DROP TABLE vordo.clausula_in")),
                 DbError);
    // Even an empty table passes; what matters is that it can still be queried.
    EXPECT_GE(countRows(QStringLiteral("SELECT count(*) FROM vordo.clausula_in")), 0);
}

TEST_F(Utilities, BuscarValor)
{
    execSql(QStringLiteral("DELETE FROM vordo.clausula_in WHERE chave = 5"));
    incluirClausulaIn(5, QStringLiteral("primeiro"));
    incluirClausulaIn(5, QStringLiteral("segundo"));
    EXPECT_TRUE(buscarValor(QStringLiteral("vordo.clausula_in"), QStringLiteral("caracter"), QStringLiteral("chave"), 6)
                    .isNull());
    // The first argument may be a sub-select with an alias. Its ORDER BY puts primeiro before
    // segundo, so the first of the two matching rows is predictable.
    const QVariant primeiro = buscarValor(QStringLiteral("(SELECT * FROM vordo.clausula_in ORDER BY caracter) c"),
                                          QStringLiteral("caracter"), QStringLiteral("chave"), 5);
    EXPECT_EQ(primeiro.toString(), QStringLiteral("primeiro"));
    // The window function counts the rows left by WHERE. Two rows have key 5 and the extra
    // condition keeps one, so the result is 1; without the condition it would be 2.
    EXPECT_EQ(buscarValor(QStringLiteral("vordo.clausula_in"), QStringLiteral("count(*) OVER ()"),
                          QStringLiteral("chave"), 5, QStringLiteral("caracter = 'segundo'"))
                  .toInt(),
              1);
}

TEST_F(Utilities, IncluirClausulaInChoosesTheColumnByType)
{
    struct Caso
    {
        QVariant valor;
        const char *coluna; // nullptr: refused
    };
    // Integers and fractions share the column numero. A boolean and an invalid QVariant have no
    // column and must be refused.
    const Caso casos[] = {
        {QVariant(7), "numero"},
        {QVariant(2.5), "numero"},
        {QVariant(qlonglong(9)), "numero"},
        {QVariant(QDate(2026, 3, 1)), "data"},
        {QVariant(QStringLiteral("ABC")), "caracter"},
        {QVariant(true), nullptr},
        {QVariant(), nullptr},
    };
    for (const Caso &caso : casos) {
        execSql(QStringLiteral("DELETE FROM vordo.clausula_in WHERE chave = 33"));
        if (!caso.coluna) {
            try {
                incluirClausulaIn(33, caso.valor);
                ADD_FAILURE() << "accepted " << caso.valor.typeName();
            } catch (const DbError &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Tipo de dado inválido!"));
            }
            EXPECT_EQ(countRows(QStringLiteral("SELECT count(*) FROM vordo.clausula_in WHERE chave = 33")), 0);
            continue;
        }
        incluirClausulaIn(33, caso.valor);
        Query q(QStringLiteral("SELECT numero, data, caracter FROM vordo.clausula_in WHERE chave = 33"));
        ASSERT_TRUE(q.first());
        // Exactly one of the three columns may be filled: for the date, data must be non-null
        // while numero and caracter are null.
        for (const char *coluna : {"numero", "data", "caracter"})
            EXPECT_EQ(q.isNull(QString::fromLatin1(coluna)), qstrcmp(coluna, caso.coluna) != 0)
                << caso.coluna << " / " << coluna;
    }
    limparClausulaIn(33);
    EXPECT_EQ(countRows(QStringLiteral("SELECT count(*) FROM vordo.clausula_in WHERE chave = 33")), 0);
}

TEST_F(Utilities, NomeEmpresa)
{
    // Zero and negative numbers stand for all companies; an unknown one, 999, gives an empty name
    // instead of an error.
    EXPECT_EQ(nomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(nomeEmpresa(-1), QStringLiteral("<Todas>"));
    const QString nome = nomeEmpresa(1);
    EXPECT_FALSE(nome.isEmpty());
    EXPECT_EQ(nome, nome.toUpper());
    EXPECT_EQ(nomeEmpresa(999), QString());
}

TEST_F(Utilities, VincularTagRfidRegistersBindsOnceAndReleases)
{
    // Reads the tag's row as five texts: identification prefix, entry lot, slaughter record, side,
    // user. NULL becomes an empty string, so entries 1 to 3 being empty means that the tag is
    // free.
    auto linha = [](const QString &tag) {
        Query q(QStringLiteral("SELECT identificacao, id_lote_entrada, id_registro_abate, banda, usuario "
                               "FROM vordo_pcp.tag_rfid WHERE rfid = :rfid"));
        q.bind(QStringLiteral("rfid"), tag);
        EXPECT_TRUE(q.first());
        const auto t = [&q](const char *coluna) {
            const QString nome = QString::fromLatin1(coluna);
            return q.isNull(nome) ? QString() : q.text(nome);
        };
        return QStringList{t("identificacao").left(3), t("id_lote_entrada"), t("id_registro_abate"), t("banda"),
                           t("usuario")};
    };
    const QString tag = QStringLiteral("E200-3412-0001");
    vincularTagRfid(tag, 0, 0, 0, 0, 1); // first seen: registered, nothing bound
    EXPECT_EQ(linha(tag),
              (QStringList{QStringLiteral("TAG"), QString(), QString(), QString(), QStringLiteral("OPERADOR")}));
    // The fourth argument is the entry lot, the fifth the slaughter record and the third the side
    // that goes with it.
    vincularTagRfid(tag, 0, 0, 500, 0, 1);
    EXPECT_EQ(linha(tag).value(1), QStringLiteral("500"));
    vincularTagRfid(tag, 0, 0, 501, 0, 1); // already bound: left as it is
    EXPECT_EQ(linha(tag).value(1), QStringLiteral("500"));
    vincularTagRfid(tag, 0, 2, 0, 77, 1); // the slaughter record decides the column, with its side
    // The lot was passed as 0 here but 500 stays: a zero clears nothing while the other identifier
    // is given.
    EXPECT_EQ(linha(tag).mid(1, 3), (QStringList{QStringLiteral("500"), QStringLiteral("77"), QStringLiteral("2")}));
    vincularTagRfid(tag, 0, 0, 0, 0, 1); // all zero: released
    EXPECT_EQ(linha(tag).mid(1, 3), (QStringList{QString(), QString(), QString()}));
    Query n(QStringLiteral("SELECT count(*) AS n FROM vordo_pcp.tag_rfid WHERE rfid = :rfid"));
    n.bind(QStringLiteral("rfid"), tag);
    ASSERT_TRUE(n.first());
    // Five calls for one tag must leave a single row: releasing clears the columns and does not
    // delete it.
    EXPECT_EQ(n.integer(QStringLiteral("n")), 1);
}

TEST(UtilitiesPure, ObterNomeTerminal)
{
    struct Caso
    {
        const char *cliente;
        const char *esperado;
    };
    const Caso casos[] = {
        {"", "COMPUTADOR-DO-SE"},    // no client: the computer name, at most 15 characters
        {"abc", "COMPUTADOR-DO-SE"}, // too short
        {"Console", "COMPUTADOR-DO-SE"},
        {"MS Sans Serif", "COMPUTADOR-DO-SE"},
        {"   ", "COMPUTADOR-DO-SE"},
        {"bal?nca", "COMPUTADOR-DO-SE"},
        {"desos", "DESOS"}, // five lower-case characters: that name, upper case
        {"Desossa01", "DESOSSA01"},
    };
    // left(15) cuts the expectation too: COMPUTADOR-DO-SE has 16 characters and is compared as
    // COMPUTADOR-DO-S.
    for (const Caso &caso : casos)
        EXPECT_EQ(obterNomeTerminal(QString::fromUtf8(caso.cliente), QStringLiteral("computador-do-setor")),
                  QString::fromUtf8(caso.esperado).left(15))
            << caso.cliente;
    // Five characters would be long enough, so it is the character 0xFF that causes the fallback
    // to the computer name.
    EXPECT_EQ(obterNomeTerminal(QStringLiteral("term") + QChar(0xFF), QStringLiteral("pc1")), QStringLiteral("PC1"));
}

TEST(UtilitiesPure, SubstituirTextoDoesNotRescan)
{
    EXPECT_EQ(substituirTexto(QStringLiteral("1,5"), QStringLiteral(","), QStringLiteral(".")), QStringLiteral("1.5"));
    // The first two letters become a and the third is copied, giving aa; scanning the result again
    // would shrink it to a.
    EXPECT_EQ(substituirTexto(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("a")), QStringLiteral("aa"));
    EXPECT_EQ(substituirTexto(QStringLiteral("ab"), QStringLiteral("b"), QStringLiteral("bb")), QStringLiteral("abb"));
    EXPECT_EQ(substituirTexto(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    EXPECT_EQ(substituirNoSQL(QStringLiteral("SELECT 1\nWHERE id IN (/* ClausulaIN */)"),
                              QStringLiteral("/* ClausulaIN */"), QStringLiteral("1,2")),
              QStringLiteral("SELECT 1\nWHERE id IN (1,2)"));
}

TEST(UtilitiesPure, HexParaTextoReadsUtf16LittleEndian)
{
    // Each group of four digits is one character, low byte first: 4100 is 0x0041, A, and 4200 is
    // 0x0042, B.
    EXPECT_EQ(hexParaTexto(QStringLiteral("41004200")), QStringLiteral("AB"));
    EXPECT_EQ(hexParaTexto(QStringLiteral("E3000A00")), QStringLiteral("ã\n"));
    EXPECT_EQ(hexParaTexto(QStringLiteral("410042")), QStringLiteral("A")); // odd bytes ignored
}

TEST(UtilitiesPure, RegistroAlterado)
{
    EXPECT_FALSE(registroAlterado(nullptr));
    RegistroEmEdicao r;
    r.atual.append(QSqlField(QStringLiteral("PESO"), QMetaType(QMetaType::Double)));
    r.atual.append(QSqlField(QStringLiteral("NOME"), QMetaType(QMetaType::QString)));
    r.estado = RegistroEmEdicao::Estado::Insercao;
    // For an inserted row, a change means that some field is not null; original is still empty at
    // this point.
    EXPECT_FALSE(registroAlterado(&r)); // inserted row, all fields null
    r.atual.setValue(QStringLiteral("NOME"), QStringLiteral("X"));
    EXPECT_TRUE(registroAlterado(&r));

    r.estado = RegistroEmEdicao::Estado::Edicao;
    r.original = r.atual;
    // An edited row is compared with original, so a value that was there before editing does not
    // count.
    EXPECT_FALSE(registroAlterado(&r));
    r.atual.setValue(QStringLiteral("PESO"), 1.5);
    EXPECT_TRUE(registroAlterado(&r));
    r.estado = RegistroEmEdicao::Estado::Consulta;
    // PESO still differs from original, but a record that is only being viewed does not count as
    // changed.
    EXPECT_FALSE(registroAlterado(&r));
}
