// Closing tells whether the file is released: nothing left open on it and no
// journal beside it, so the file alone can be copied or replaced.
#include "database_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace database_test;
using platform::Database;
using test_support::TempFolder;

TEST(DatabaseClose, ReleasesTheFileAfterWrites)
{
    TempFolder folder;
    const QString path = make_file(folder);
    ASSERT_FALSE(path.isEmpty());
    Database db;
    ASSERT_TRUE(db.open(path, key));
    EXPECT_TRUE(db.execute(QStringLiteral("insert into t(name) values(?)"), {QStringLiteral("a")}).ok);
    EXPECT_TRUE(db.transaction([&] {
        return db.execute(QStringLiteral("insert into t(name) values(?)"), {QStringLiteral("b")}).ok;
    }));
    EXPECT_TRUE(db.close());
    EXPECT_FALSE(db.is_open());
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
    EXPECT_TRUE(db.close()) << "closing a closed connection releases nothing more";
}

TEST(DatabaseClose, AClosedConnectionReleasesNothing)
{
    Database db;
    EXPECT_TRUE(db.close());
}

TEST(DatabaseClose, ACloseInsideATransactionRollsBackAndReleases)
{
    TempFolder folder;
    const QString path = make_file(folder);
    Database db;
    ASSERT_TRUE(db.open(path, key));
    bool released = false;
    EXPECT_FALSE(db.transaction([&] {
        db.execute(QStringLiteral("insert into t(name) values(?)"), {QStringLiteral("a")});
        released = db.close();
        return true;
    }));
    EXPECT_TRUE(released);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
    ASSERT_TRUE(db.open(path, key));
    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from t")), 0);
}

TEST(DatabaseClose, AStatementStillRunningIsReported)
{
    TempFolder folder;
    const QString path = make_file(folder);
    Database db;
    ASSERT_TRUE(db.open(path, key));
    db.execute(QStringLiteral("insert into t(name) values(?)"), {QStringLiteral("a")});
    bool released = true;
    db.for_each_row(QStringLiteral("select name from t"), {}, [&](const platform::RowView&) { released = db.close(); });
    EXPECT_FALSE(released);
    EXPECT_FALSE(db.is_open());
    // Once the statement is gone the file opens again as usual.
    ASSERT_TRUE(db.open(path, key));
    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from t")), 1);
}

TEST(DatabaseClose, AJournalLeftBesideTheFileIsReported)
{
    TempFolder folder;
    const QString path = make_file(folder);
    Database db;
    ASSERT_TRUE(db.open(path, key));
    ASSERT_TRUE(write_bytes(path + QStringLiteral("-journal"), "left by another writer"));
    EXPECT_FALSE(db.close());
    EXPECT_FALSE(db.is_open());
}
