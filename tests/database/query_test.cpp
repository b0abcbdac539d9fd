// Queries, counts and statements on an open connection: values travel as
// parameters and come back exactly, results can be walked again, and a
// statement reports whether it ran and how many rows it changed.
#include "database_helpers.h"

#include <gtest/gtest.h>

using namespace database_test;
using platform::Database;
using platform::QueryResult;
using test_support::TempFolder;

namespace {

class DatabaseQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = make_file(folder);
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(db.open(path, key));
    }
    bool insert(const QString& name, const QString& note = QStringLiteral("n"))
    {
        return db.execute(QStringLiteral("insert into t(name, note) values(?, ?)"), {name, note}).changed == 1;
    }
    long long count_named(const QString& name)
    {
        return db.count(QStringLiteral("select count(*) as a from t where name = ?"), {name});
    }

    TempFolder folder;
    QString path;
    Database db;
};

} // namespace

TEST_F(DatabaseQuery, AwkwardTextsAreStoredAndMatchedExactly)
{
    const QStringList names = {
        QStringLiteral("it's"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("100%"),
        QStringLiteral("a_b"),
        QStringLiteral("x -- y"),
        QStringLiteral("'; drop table t; --"),
        QStringLiteral("\"; drop table t; --"),
        QStringLiteral("?"),
        QStringLiteral(":name @p $v"),
        QStringLiteral("日记 \t 第一篇"),
        QStringLiteral("  padded  "),
        QStringLiteral("line\nbreak"),
        QStringLiteral("emoji 😀"),
        QStringLiteral("Abc"),
        QStringLiteral("abc"),
    };
    for (const QString& name : names)
        ASSERT_TRUE(insert(name, QStringLiteral("note of ") + name)) << name.toStdString();

    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(count_named(name), 1);
        QueryResult result = db.query(QStringLiteral("select name, note from t where name = ?"), {name});
        ASSERT_EQ(result.row_count(), 1);
        EXPECT_EQ(result.text(1), name);
        EXPECT_EQ(result.text(QStringLiteral("note")), QStringLiteral("note of ") + name);
    }
    // Patterns and letter case are never applied: only whole, equal texts match.
    EXPECT_EQ(count_named(QStringLiteral("100")), 0);
    EXPECT_EQ(count_named(QStringLiteral("a%")), 0);
    EXPECT_EQ(count_named(QStringLiteral("ABC")), 0);
    EXPECT_EQ(count_named(QStringLiteral("padded")), 0);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from t")), names.size());
}

TEST_F(DatabaseQuery, ColumnsReadAsText)
{
    ASSERT_TRUE(db.execute(QStringLiteral("insert into t(id, name, note) values(42, NULL, ?)"), {QString()}).ok);
    QueryResult result = db.query(QStringLiteral(
        "select id, name, note, 3.5 as real_value, -7 as negative, x'4142' as bytes from t"));
    ASSERT_EQ(result.row_count(), 1);
    EXPECT_EQ(result.column_count(), 6);
    EXPECT_EQ(result.text(1), QStringLiteral("42"));
    EXPECT_EQ(result.text(2), QString());            // NULL
    EXPECT_EQ(result.text(3), QString());            // bound empty text
    EXPECT_EQ(result.text(4), QStringLiteral("3.5"));
    EXPECT_EQ(result.text(5), QStringLiteral("-7"));
    EXPECT_EQ(result.text(6), QStringLiteral("AB"));
    // By name, letter case aside; unknown names and positions give "".
    EXPECT_EQ(result.text(QStringLiteral("ID")), QStringLiteral("42"));
    EXPECT_EQ(result.text(QStringLiteral("real_value")), QStringLiteral("3.5"));
    EXPECT_EQ(result.text(QStringLiteral("missing")), QString());
    EXPECT_EQ(result.text(0), QString());
    EXPECT_EQ(result.text(7), QString());
    EXPECT_EQ(result.text(-1), QString());
}

TEST_F(DatabaseQuery, ResultsWalkAndRewind)
{
    for (const char* name : {"one", "two", "three"})
        ASSERT_TRUE(insert(QString::fromLatin1(name)));
    QueryResult result = db.query(QStringLiteral("select name from t order by id"));
    ASSERT_EQ(result.row_count(), 3);
    // A fresh result stands on its first row.
    EXPECT_FALSE(result.at_end());
    EXPECT_EQ(result.text(1), QStringLiteral("one"));
    for (int pass = 0; pass < 2; ++pass) {
        QStringList seen;
        for (bool row = result.first(); row; row = result.next())
            seen << result.text(1);
        EXPECT_EQ(seen, (QStringList{"one", "two", "three"}));
        EXPECT_TRUE(result.at_end());
        EXPECT_EQ(result.text(1), QString());   // no current row
        EXPECT_FALSE(result.next());            // stays past the end
    }

    QueryResult empty = db.query(QStringLiteral("select name from t where name = ?"), {QStringLiteral("none")});
    EXPECT_EQ(empty.row_count(), 0);
    EXPECT_TRUE(empty.at_end());
    EXPECT_FALSE(empty.first());
    EXPECT_FALSE(empty.next());
    EXPECT_EQ(empty.text(1), QString());
}

TEST_F(DatabaseQuery, CountReadsColumnAAsAWholeNumber)
{
    struct Case {
        const char* sql;
        long long expected;
    };
    const Case cases[] = {
        {"select count(*) as a from t", 0},
        {"select 12 as a", 12},
        {"select 3.99 as a", 3},
        {"select -3.99 as a", -3},
        {"select '17' as a", 17},
        {"select 'x' as a", 0},
        {"select NULL as a", 0},
        {"select 5 as b", 0},                 // no column a
        {"select 9 as a from t", 0},          // no rows
        {"select 9e300 as a", 0},             // no whole number of that size
        {"select 9223372036854775807 as a", 9223372036854775807LL},
        {"select nonsense from nowhere", 0},  // a failed query
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.count(QString::fromLatin1(c.sql)), c.expected) << c.sql;
}

TEST_F(DatabaseQuery, StatementsReportSuccessAndChangedRows)
{
    ASSERT_TRUE(insert(QStringLiteral("a")));
    ASSERT_TRUE(insert(QStringLiteral("b")));
    ASSERT_TRUE(insert(QStringLiteral("b")));

    auto outcome = db.execute(QStringLiteral("update t set note = ? where name = ?"), {QStringLiteral("x"), QStringLiteral("b")});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.changed, 2);

    // A condition that matches nothing still runs: ok, no rows changed.
    outcome = db.execute(QStringLiteral("update t set note = ? where name = ?"), {QStringLiteral("x"), QStringLiteral("zzz")});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.changed, 0);

    // A statement that changes no rows does not repeat an earlier count.
    outcome = db.execute(QStringLiteral("create table u(a)"));
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.changed, 0);

    outcome = db.execute(QStringLiteral("delete from t where name = ?"), {QStringLiteral("a")});
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.changed, 1);
}

TEST_F(DatabaseQuery, RefusedStatementsChangeNothing)
{
    ASSERT_TRUE(insert(QStringLiteral("keep")));
    struct Case {
        const char* what;
        QString sql;
        QStringList params;
    };
    const Case cases[] = {
        {"syntax error", QStringLiteral("updat t set note = 1"), {}},
        {"unknown table", QStringLiteral("delete from nowhere"), {}},
        {"too few parameters", QStringLiteral("update t set note = ? where name = ?"), {QStringLiteral("x")}},
        {"too many parameters", QStringLiteral("delete from t where name = ?"), {QStringLiteral("keep"), QStringLiteral("x")}},
        {"two statements", QStringLiteral("delete from t; delete from t"), {}},
        {"a statement after a parameterised one", QStringLiteral("update t set note = ? where name = 'keep'; drop table t"), {QStringLiteral("x")}},
        {"empty text", QString(), {}},
    };
    for (const Case& c : cases) {
        const Database::Outcome outcome = db.execute(c.sql, c.params);
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_EQ(outcome.changed, 0) << c.what;
        EXPECT_EQ(db.query(c.sql, c.params).row_count(), 0) << c.what;
    }
    QueryResult rows = db.query(QStringLiteral("select name, note from t"));
    ASSERT_EQ(rows.row_count(), 1);
    EXPECT_EQ(rows.text(1), QStringLiteral("keep"));
    EXPECT_EQ(rows.text(2), QStringLiteral("n"));
}

TEST_F(DatabaseQuery, ALargeTextComesBackWhole)
{
    QString big;
    big.reserve(3 * 1024 * 1024);
    for (int i = 0; i < 100000; ++i)
        big += QStringLiteral("{\\rtf1 行%1}").arg(i);
    ASSERT_TRUE(insert(QStringLiteral("big"), big));
    QueryResult result = db.query(QStringLiteral("select note from t where name = ?"), {QStringLiteral("big")});
    EXPECT_EQ(result.text(1), big);
}

TEST_F(DatabaseQuery, RowsCanBeReadOneByOne)
{
    for (const char* name : {"one", "two", "three"})
        ASSERT_TRUE(insert(QString::fromLatin1(name), QStringLiteral(" 42x")));
    ASSERT_TRUE(db.execute(QStringLiteral("insert into t(id, name, note) values(100, '日记', NULL)")).ok);

    QStringList texts;
    QList<long long> ids;
    QList<QByteArray> notes;
    int widths = 0;
    EXPECT_TRUE(db.for_each_row(QStringLiteral("select id, name, note from t where id > ? order by id"),
                                {QStringLiteral("1")}, [&](const platform::RowView& row) {
                                    widths += row.column_count();
                                    ids << row.integer(1);
                                    texts << row.text(2);
                                    notes << row.utf8(3).toByteArray();
                                    // Bad positions give nothing.
                                    EXPECT_EQ(row.text(0), QString());
                                    EXPECT_EQ(row.text(4), QString());
                                    EXPECT_EQ(row.integer(9), 0);
                                    EXPECT_TRUE(row.utf8(-1).isEmpty());
                                }));
    EXPECT_EQ(widths, 9);
    EXPECT_EQ(ids, (QList<long long>{2, 3, 100}));
    EXPECT_EQ(texts, (QStringList{"two", "three", "日记"}));
    EXPECT_EQ(notes, (QList<QByteArray>{" 42x", " 42x", QByteArray()}));

    int calls = 0;
    auto count_calls = [&](const platform::RowView&) { ++calls; };
    EXPECT_TRUE(db.for_each_row(QStringLiteral("select * from t where name = ?"), {QStringLiteral("none")}, count_calls));
    EXPECT_FALSE(db.for_each_row(QStringLiteral("select * from nowhere"), {}, count_calls));
    EXPECT_FALSE(db.for_each_row(QStringLiteral("select * from t where name = ?"), {}, count_calls));
    db.close();
    EXPECT_FALSE(db.for_each_row(QStringLiteral("select 1"), {}, count_calls));
    EXPECT_EQ(calls, 0);
}
