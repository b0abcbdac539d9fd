// Transactions: all of the body's statements stay, or none does.
#include "database_helpers.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace database_test;
using platform::Database;
using test_support::TempFolder;

namespace {

class DatabaseTransaction : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = make_file(folder);
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(db.open(path, key));
        ASSERT_TRUE(db.execute(QStringLiteral("create unique index t_name on t(name)")).ok);
        ASSERT_TRUE(add(QStringLiteral("first")));
    }
    bool add(const QString& name)
    {
        return db.execute(QStringLiteral("insert into t(name) values(?)"), {name}).ok;
    }
    QStringList names()
    {
        QStringList out;
        auto result = db.query(QStringLiteral("select name from t order by id"));
        for (bool row = result.first(); row; row = result.next())
            out << result.text(1);
        return out;
    }

    TempFolder folder;
    QString path;
    Database db;
};

} // namespace

TEST_F(DatabaseTransaction, CommitsWhenTheBodySaysSo)
{
    EXPECT_TRUE(db.transaction([&] { return add(QStringLiteral("a")) && add(QStringLiteral("b")); }));
    EXPECT_EQ(names(), (QStringList{"first", "a", "b"}));
    // Committed means on disk: another connection sees it.
    Database other;
    ASSERT_TRUE(other.open(path, key));
    EXPECT_EQ(other.count(QStringLiteral("select count(*) as a from t")), 3);
}

TEST_F(DatabaseTransaction, FailingHalfWayLeavesNothingChanged)
{
    // The second insert breaks the unique index after the first one succeeded.
    EXPECT_FALSE(db.transaction([&] { return add(QStringLiteral("a")) && add(QStringLiteral("first")); }));
    EXPECT_EQ(names(), QStringList{"first"});
    // A body that gives false is rolled back too.
    EXPECT_FALSE(db.transaction([&] { add(QStringLiteral("b")); return false; }));
    EXPECT_EQ(names(), QStringList{"first"});
    // The connection goes on working afterwards.
    EXPECT_TRUE(db.transaction([&] { return add(QStringLiteral("c")); }));
    EXPECT_EQ(names(), (QStringList{"first", "c"}));
}

TEST_F(DatabaseTransaction, AnExceptionRollsBackAndPassesOn)
{
    EXPECT_THROW(db.transaction([&]() -> bool {
        add(QStringLiteral("a"));
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(names(), QStringList{"first"});
    EXPECT_TRUE(db.transaction([&] { return add(QStringLiteral("b")); }));
}

TEST_F(DatabaseTransaction, NestedBodiesAreSavepoints)
{
    EXPECT_TRUE(db.transaction([&] {
        add(QStringLiteral("outer"));
        EXPECT_FALSE(db.transaction([&] { add(QStringLiteral("dropped")); return false; }));
        EXPECT_TRUE(db.transaction([&] { return add(QStringLiteral("kept")); }));
        return true;
    }));
    EXPECT_EQ(names(), (QStringList{"first", "outer", "kept"}));

    // An inner success is undone when the outer transaction fails.
    EXPECT_FALSE(db.transaction([&] {
        EXPECT_TRUE(db.transaction([&] { return add(QStringLiteral("inner")); }));
        return false;
    }));
    EXPECT_EQ(names(), (QStringList{"first", "outer", "kept"}));
}

TEST_F(DatabaseTransaction, ClosingInsideTheBodyIsAFailure)
{
    EXPECT_FALSE(db.transaction([&] { add(QStringLiteral("a")); db.close(); return true; }));
    ASSERT_TRUE(db.open(path, key));
    EXPECT_EQ(names(), QStringList{"first"});
}

// A write that meets another connection's write lock fails once the busy
// timeout has passed and changes nothing; the timeout is the program's five
// seconds unless it is set, and a setting reaches connections opened later.
TEST_F(DatabaseTransaction, AWriteThatMeetsAnotherConnectionsLockFailsAfterTheBusyTimeout)
{
    EXPECT_EQ(Database::busy_timeout(), Database::default_busy_timeout_ms);
    EXPECT_EQ(Database::default_busy_timeout_ms, 5000);
    Database::set_busy_timeout(10);
    Database other;
    const bool opened = other.open(path, key);
    Database::set_busy_timeout(-1);   // a negative wait is no wait
    EXPECT_EQ(Database::busy_timeout(), 0);
    Database::set_busy_timeout(Database::default_busy_timeout_ms);
    ASSERT_TRUE(opened);

    EXPECT_FALSE(db.transaction([&] {
        EXPECT_TRUE(add(QStringLiteral("held")));
        EXPECT_FALSE(other.execute(QStringLiteral("insert into t(name) values('refused')")).ok);
        EXPECT_FALSE(other.transaction([&] { return true; }));
        return false;
    }));
    EXPECT_EQ(names(), QStringList{"first"});
    EXPECT_TRUE(other.execute(QStringLiteral("insert into t(name) values('later')")).ok);
    EXPECT_EQ(names(), (QStringList{"first", "later"}));
}
