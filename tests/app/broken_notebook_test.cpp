// Starting on a notebook that cannot be used: the open failure is reported,
// the window stays usable, and closing changes no file and creates none - the
// notebook keeps its bytes and config.ini keeps the last visit, so the
// program comes back to the user's place once the cause is mended.
#include "app/app_fixture.h"
#include "app/mainroad_helpers.h"
#include "platform/rich_edit/rich_edit.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>

using mainroad_test::OtherConnection;
using mainroad_test::ShortBusyTimeout;
using test_support::AppTest;

namespace {

const QString open_failed = QStringLiteral("数据库打开失败 请检查数据库");
const QString damaged = QStringLiteral("数据库已损坏 请用数据恢复从备份还原");

enum class Damage {
    missing_file, zero_bytes, plain_sqlite, wrong_key, truncated, random_bytes,
    missing_table, missing_column, locked,
};

const char* name_of(Damage d)
{
    switch (d) {
    case Damage::missing_file: return "MissingFile";
    case Damage::zero_bytes: return "ZeroBytes";
    case Damage::plain_sqlite: return "PlainSqlite";
    case Damage::wrong_key: return "WrongKey";
    case Damage::truncated: return "Truncated";
    case Damage::random_bytes: return "RandomBytes";
    case Damage::missing_table: return "MissingTable";
    case Damage::missing_column: return "MissingColumn";
    case Damage::locked: return "Locked";
    }
    return "";
}

// Every file below the folder with its bytes.
QMap<QString, QByteArray> files_below(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(path.mid(root.size()), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

class BrokenNotebook : public AppTest, public ::testing::WithParamInterface<Damage> {
protected:
    QString notebook() const { return folder.file("data/data.mdb"); }

    // A notebook with records on several pages, and a last visit of it.
    void seed_a_visit()
    {
        seed_catalogs({"日记"});
        const QString long_text(6000, QChar(u'记'));
        seed_records({{"日记", "1", "r1", rtf_of(long_text)}, {"日记", "2", "r2", rtf_of(long_text)},
                      {"日记", "3", "r3", rtf_of(long_text)}});
        set_setting("FWJL", "FL", "日记");
        set_setting("FWJL", "WZ", "r2");
        set_setting("FWJL", "ZB", "7");
    }

    void run_sql(const QString& sql)
    {
        EXPECT_TRUE(OtherConnection(notebook()).db().execute(sql).ok) << sql.toStdString();
    }

    void damage(Damage d)
    {
        switch (d) {
        case Damage::missing_file: QFile::remove(notebook()); break;
        case Damage::zero_bytes: folder.write("data/data.mdb", QByteArray()); break;
        case Damage::plain_sqlite: {
            // The right tables, but an ordinary SQLite file without the key.
            QFile::remove(notebook());
            QProcess sqlite;
            sqlite.start("sqlite3", {notebook(), "create table 文章管理(编号 INTEGER PRIMARY KEY AUTOINCREMENT, 文章所属 TEXT, "
                                                 "文章位置 TEXT, 文章内容 TEXT, 文章标题 TEXT, 建立时间 TEXT, 修改时间 TEXT);"
                                                 "create table 目录管理(编号 INTEGER PRIMARY KEY AUTOINCREMENT, 目录位置 TEXT, 目录名称 TEXT);"
                                                 "create table 用户管理(编号 INTEGER PRIMARY KEY AUTOINCREMENT, 开启登陆 TEXT, 用户密码 TEXT);"
                                                 "insert into 目录管理(目录位置, 目录名称) values ('1', '日记');"});
            ASSERT_TRUE(sqlite.waitForFinished()) << "the sqlite3 tool is needed";
            ASSERT_EQ(sqlite.exitCode(), 0);
            break;
        }
        case Damage::wrong_key: set_setting("SJKSZ", "SJKMM", "another-key!"); break;
        case Damage::truncated: {
            const QByteArray bytes = folder.read("data/data.mdb");
            ASSERT_GT(bytes.size(), 4 * 4096);
            folder.write("data/data.mdb", bytes.left(bytes.size() / 2));
            break;
        }
        case Damage::random_bytes: {
            QByteArray bytes(64 * 1024, '\0');
            for (char& c : bytes)
                c = char(QRandomGenerator::global()->bounded(256));
            folder.write("data/data.mdb", bytes);
            break;
        }
        case Damage::missing_table: run_sql("drop table 用户管理"); break;
        case Damage::missing_column:
            run_sql("drop table 文章管理");
            run_sql("create table 文章管理(编号 INTEGER PRIMARY KEY AUTOINCREMENT, 文章所属 TEXT, 文章位置 TEXT, "
                    "文章内容 TEXT, 文章标题 TEXT, 建立时间 TEXT)");
            run_sql("insert into 文章管理(文章所属, 文章位置, 文章标题) values ('日记', '1', 'r1')");
            break;
        case Damage::locked: break;   // held while the program starts
        }
    }
};

TEST_P(BrokenNotebook, IsReportedAndClosingChangesNoFile)
{
    const Damage d = GetParam();
    seed_a_visit();
    // Without its indexes, a notebook that passed would get them on open.
    run_sql("drop index 文章管理_所属_标题_位置");
    run_sql("drop index 目录管理_名称_位置");
    damage(d);
    const QMap<QString, QByteArray> before = files_below(folder.path());

    if (d == Damage::locked) {
        const ShortBusyTimeout short_wait;
        OtherConnection other(notebook());
        other.while_locked([&] { start(); });
    } else {
        start();
    }
    // A file that SQLite finds damaged (not one it cannot read at all, nor
    // a foreign or locked one) also names the way back.
    EXPECT_EQ(answers.messages(),
              d == Damage::truncated ? (QStringList{open_failed, damaged}) : QStringList{open_failed});
    EXPECT_FALSE(window().database().is_open());
    EXPECT_EQ(window().controls().catalog_selector->count(), 0);
    EXPECT_EQ(window().controls().record_list->count(), 0);
    EXPECT_EQ(window().controls().status_bar->text(0), "当前位置：  ");
    // The caret is still put where it was (on an empty editor, at 0).
    EXPECT_EQ(window().editor().selection_start(), 0);
    EXPECT_TRUE(window().isVisible());

    EXPECT_TRUE(close_window());
    window_.reset();
    const QMap<QString, QByteArray> after = files_below(folder.path());
    EXPECT_EQ(after.keys(), before.keys());
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_TRUE(after.value(it.key()) == it.value()) << it.key().toStdString() << " changed";
    EXPECT_EQ(setting("FWJL", "WZ"), "r2");
    EXPECT_EQ(setting("FWJL", "ZB"), "7");
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, BrokenNotebook,
                         ::testing::Values(Damage::missing_file, Damage::zero_bytes, Damage::plain_sqlite,
                                           Damage::wrong_key, Damage::truncated, Damage::random_bytes,
                                           Damage::missing_table, Damage::missing_column, Damage::locked),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(name_of(info.param)); });

class OpenFailure : public AppTest {};

TEST_F(OpenFailure, WithoutASettingsFileNoneIsMade)
{
    QFile::remove(folder.file("data/data.mdb"));
    ASSERT_FALSE(QFile::exists(folder.file("config/config.ini")));
    start();
    EXPECT_EQ(answers.messages(), QStringList{open_failed});
    EXPECT_TRUE(close_window());
    window_.reset();
    EXPECT_FALSE(QFile::exists(folder.file("config/config.ini")));
    EXPECT_EQ(QDir(folder.file("data")).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(OpenFailure, OnceTheCauseIsGoneTheProgramComesBackToThePlace)
{
    seed_catalogs({"日记"});
    seed_records({{"日记", "1", "r1", rtf_of("one")}, {"日记", "2", "r2", rtf_of("second one")}});
    set_setting("FWJL", "FL", "日记");
    set_setting("FWJL", "WZ", "r2");
    set_setting("FWJL", "ZB", "3");
    {
        const ShortBusyTimeout short_wait;
        OtherConnection other(folder.file("data/data.mdb"));
        other.while_locked([&] { start(); });
    }
    EXPECT_EQ(answers.messages(), QStringList{open_failed});
    EXPECT_TRUE(close_window());
    window_.reset();

    start();
    EXPECT_EQ(window().controls().record_list->current_index(), 1);
    EXPECT_EQ(editor_text(), "second one");
    EXPECT_EQ(window().editor().selection_start(), 3);
}

TEST_F(OpenFailure, ANotebookThatPassesGetsItsMissingIndexes)
{
    seed_catalogs({"日记"});
    OtherConnection(folder.file("data/data.mdb")).db().execute("drop index 文章管理_所属_标题_位置");
    start();
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_TRUE(window().database().is_open());
    EXPECT_EQ(stored("select count(*) from sqlite_master where type = 'index' and name = '文章管理_所属_标题_位置'"),
              "1");
}

} // namespace
