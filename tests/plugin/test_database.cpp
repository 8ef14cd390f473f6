/*
 * Checks that a null QString bound to a named parameter reaches the server as SQL NULL, not as
 * empty text.
 */
#include "plugin/database.h"
#include "testdb.h"

#include <gtest/gtest.h>

TEST(Database, BindsEmptyTextAsNull)
{
    REQUIRE_TEST_DB();
    TestDb::instance();
    Query q(QStringLiteral("SELECT CAST(:t AS text) IS NULL AS vazio, CAST(:t AS text) AS mesmo"));
    q.bind(QStringLiteral("t"), QString());
    ASSERT_TRUE(q.first());
    EXPECT_TRUE(q.value(QStringLiteral("vazio")).toBool());
}
