// The file on disk: encrypted with SQLCipher's default settings, so plain
// sqlite3 cannot read it while the sqlcipher tool opens it with PRAGMA key
// alone; rollback journal, so the file by itself is the whole database.
#include "database_helpers.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace database_test;
using platform::Database;
using test_support::TempFolder;

namespace {

struct CliRun {
    int exit_code = -1;
    QString out;
    QString err;
};

CliRun run_cli(const QString& program, const QString& file, const QString& script)
{
    CliRun run;
    QProcess p;
    p.start(program, {file});
    if (!p.waitForStarted())
        return run;
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    run.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

class DatabaseFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        sqlcipher = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
        if (sqlite3.isEmpty() || sqlcipher.isEmpty())
            GTEST_SKIP() << "the sqlite3 and sqlcipher tools are needed";
        path = make_file(folder);
        ASSERT_FALSE(path.isEmpty());
        Database db;
        ASSERT_TRUE(db.open(path, key));
        ASSERT_TRUE(db.execute(QStringLiteral("insert into t(name, note) values(?, ?)"),
                               {QStringLiteral("日记"), QStringLiteral("secret words")})
                        .ok);
    }

    TempFolder folder;
    QString path, sqlite3, sqlcipher;
};

} // namespace

TEST_F(DatabaseFile, IsEncryptedAtRest)
{
    EXPECT_FALSE(file_bytes(path).contains("secret words"));
    EXPECT_FALSE(file_bytes(path).startsWith("SQLite format 3"));
    const CliRun plain = run_cli(sqlite3, path, QStringLiteral("select name from t;\n"));
    EXPECT_FALSE(plain.out.contains(QStringLiteral("日记")));
    EXPECT_TRUE(plain.err.contains(QStringLiteral("not a database"))) << plain.err.toStdString();
}

TEST_F(DatabaseFile, SqlcipherOpensItWithPragmaKeyAlone)
{
    const CliRun right = run_cli(sqlcipher, path,
                              QStringLiteral("PRAGMA key='%1';\nselect name, note from t;\nPRAGMA journal_mode;\n").arg(key));
    EXPECT_TRUE(right.out.contains(QStringLiteral("日记|secret words"))) << right.err.toStdString();
    EXPECT_TRUE(right.out.contains(QStringLiteral("delete")));

    const CliRun wrong = run_cli(sqlcipher, path, QStringLiteral("PRAGMA key='not the key';\nselect name from t;\n"));
    EXPECT_FALSE(wrong.out.contains(QStringLiteral("日记")));
}

TEST_F(DatabaseFile, LeavesNoSideFiles)
{
    Database db;
    ASSERT_TRUE(db.open(path, key));
    ASSERT_TRUE(db.transaction([&] {
        return db.execute(QStringLiteral("update t set note = ?"), {QStringLiteral("changed")}).ok;
    }));
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        EXPECT_FALSE(QFileInfo::exists(path + QLatin1String(suffix))) << suffix;
}

TEST_F(DatabaseFile, APlainSqliteFileIsNotOpened)
{
    const QString plain = folder.file(QStringLiteral("plain.db"));
    const CliRun made = run_cli(sqlite3, plain, QStringLiteral("create table t(a); insert into t values(1);\n"));
    ASSERT_EQ(made.exit_code, 0) << made.err.toStdString();
    ASSERT_TRUE(QFileInfo::exists(plain));
    Database db;
    EXPECT_FALSE(db.open(plain, key));
    EXPECT_FALSE(db.is_open());
}
