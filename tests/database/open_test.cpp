// Opening and creating database files: what opens, what is refused, and that a
// refused or closed connection answers with nothing and never crashes.
#include "database_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace database_test;
using platform::Database;
using test_support::TempFolder;

namespace {

// Every call on a connection that is not open answers "nothing".
void expect_closed_answers(Database& db)
{
    EXPECT_FALSE(db.is_open());
    platform::QueryResult result = db.query(QStringLiteral("select 1 as a"));
    EXPECT_EQ(result.row_count(), 0);
    EXPECT_TRUE(result.at_end());
    EXPECT_FALSE(result.first());
    EXPECT_EQ(result.text(1), QString());
    EXPECT_EQ(result.text(QStringLiteral("a")), QString());
    EXPECT_EQ(db.count(QStringLiteral("select 1 as a")), 0);
    const Database::Outcome outcome = db.execute(QStringLiteral("create table x(a)"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.changed, 0);
    bool ran = false;
    EXPECT_FALSE(db.transaction([&] { ran = true; return true; }));
    EXPECT_FALSE(ran);
    db.close();   // a no-op
    EXPECT_FALSE(db.is_open());
}

struct BadFile {
    const char* what;
    // Makes the file (or not) from a good database at `good`; gives the path to open.
    std::function<QString(const TempFolder&, const QString& good)> make;
    QString key = database_test::key;
};

QString damage(const QString& good, qsizetype offset, qsizetype length)
{
    QByteArray bytes = file_bytes(good);
    for (qsizetype i = offset; i < offset + length && i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ 0x5a);
    write_bytes(good, bytes);
    return good;
}

} // namespace

TEST(DatabaseOpen, GoodFileOpensAndCloses)
{
    TempFolder folder;
    const QString path = make_file(folder);
    ASSERT_FALSE(path.isEmpty());
    Database db;
    ASSERT_TRUE(db.open(path, key));
    EXPECT_TRUE(db.is_open());
    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from t")), 0);
    db.close();
    expect_closed_answers(db);
    // The same object opens again after a close.
    EXPECT_TRUE(db.open(path, key));
    EXPECT_TRUE(db.execute(QStringLiteral("insert into t(name) values(?)"), {QStringLiteral("x")}).ok);
}

TEST(DatabaseOpen, NeverOpenedAnswersNothing)
{
    Database db;
    expect_closed_answers(db);
}

TEST(DatabaseOpen, RefusedFilesLeaveItClosedAndUntouched)
{
    const std::vector<BadFile> cases = {
        {"missing file", [](const TempFolder& f, const QString&) { return f.file(QStringLiteral("none.mdb")); }},
        {"wrong key", [](const TempFolder&, const QString& good) { return good; }, QStringLiteral("torvek5381.,")},
        {"key differing in case", [](const TempFolder&, const QString& good) { return good; }, QStringLiteral("TORVEK5381..")},
        {"empty key", [](const TempFolder&, const QString& good) { return good; }, QString()},
        {"empty file",
         [](const TempFolder& f, const QString&) {
             f.write(QStringLiteral("empty.mdb"), {});
             return f.file(QStringLiteral("empty.mdb"));
         }},
        {"text file",
         [](const TempFolder& f, const QString&) {
             f.write(QStringLiteral("notes.txt"), QByteArray("just some text\n").repeated(300));
             return f.file(QStringLiteral("notes.txt"));
         }},
        {"random bytes",
         [](const TempFolder& f, const QString&) {
             QByteArray bytes(8192, '\0');
             for (int i = 0; i < bytes.size(); ++i)
                 bytes[i] = char((i * 7919 + 13) % 251);
             f.write(QStringLiteral("garbage.mdb"), bytes);
             return f.file(QStringLiteral("garbage.mdb"));
         }},
        {"a folder",
         [](const TempFolder& f, const QString&) {
             f.write(QStringLiteral("dir.mdb/inner"), "x");
             return f.file(QStringLiteral("dir.mdb"));
         }},
        {"first page damaged", [](const TempFolder&, const QString& good) { return damage(good, 200, 64); }},
        {"salt damaged", [](const TempFolder&, const QString& good) { return damage(good, 0, 8); }},
        {"cut short",
         [](const TempFolder&, const QString& good) {
             write_bytes(good, file_bytes(good).left(100));
             return good;
         }},
        {"cut at a page boundary",
         [](const TempFolder&, const QString& good) {
             {
                 Database db;
                 db.open(good, key);
                 db.transaction([&] {
                     for (int i = 0; i < 200; ++i)
                         db.execute(QStringLiteral("insert into t(note) values(?)"), {QString(500, QLatin1Char('x'))});
                     return true;
                 });
             }
             const QByteArray bytes = file_bytes(good);
             write_bytes(good, bytes.left(bytes.size() / 2 / 1024 * 1024));
             return good;
         }},
        {"read-only file",
         [](const TempFolder&, const QString& good) {
             ::chmod(QFile::encodeName(good).constData(), 0444);
             return good;
         }},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const QString good = make_file(folder);
        ASSERT_FALSE(good.isEmpty());
        const QString path = c.make(folder, good);
        const bool existed = QFileInfo::exists(path);
        const QByteArray before = file_bytes(path);

        Database db;
        EXPECT_FALSE(db.open(path, c.key));
        expect_closed_answers(db);

        EXPECT_EQ(QFileInfo::exists(path), existed) << "open must never create a file";
        EXPECT_EQ(file_bytes(path), before) << "a refused open must not change the file";
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
    }
}

TEST(DatabaseOpen, FailedOpenClosesAnEarlierConnection)
{
    TempFolder folder;
    const QString path = make_file(folder);
    Database db;
    ASSERT_TRUE(db.open(path, key));
    EXPECT_FALSE(db.open(path, QStringLiteral("wrong key 12")));
    expect_closed_answers(db);
}

TEST(DatabaseCreate, MakesAnEncryptedFileThatOpens)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("new.mdb"));
    ASSERT_TRUE(Database::create(path, key));
    EXPECT_GT(QFileInfo(path).size(), 0);
    EXPECT_FALSE(file_bytes(path).startsWith("SQLite format 3"));
    Database db;
    EXPECT_TRUE(db.open(path, key));
    EXPECT_FALSE(Database().open(path, QStringLiteral("another key")));
}

TEST(DatabaseCreate, NeverReplacesAFile)
{
    TempFolder folder;
    folder.write(QStringLiteral("taken.mdb"), "precious");
    EXPECT_FALSE(Database::create(folder.file(QStringLiteral("taken.mdb")), key));
    EXPECT_EQ(folder.read(QStringLiteral("taken.mdb")), QByteArray("precious"));

    const QString good = make_file(folder);
    const QByteArray before = file_bytes(good);
    EXPECT_FALSE(Database::create(good, key));
    EXPECT_EQ(file_bytes(good), before);
}

TEST(DatabaseCreate, RefusesWhatItCannotMake)
{
    TempFolder folder;
    EXPECT_FALSE(Database::create(folder.file(QStringLiteral("no/such/folder/x.mdb")), key));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("no"))));
    // An empty key would leave the notes unencrypted.
    EXPECT_FALSE(Database::create(folder.file(QStringLiteral("plain.mdb")), QString()));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("plain.mdb"))));
}
