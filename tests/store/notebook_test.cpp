// A new notebook file: its schema, its login row, its indexes, and that it
// appears only whole.
#include "platform/password/password.h"
#include "store/notebook.h"
#include "store/records.h"
#include "store/sql.h"
#include "store_helpers.h"

#include <QDir>
#include <QFileInfo>

using store_test::key;
using test_support::TempFolder;

namespace {

QStringList table_columns(const platform::Database& db, const QString& table)
{
    QStringList columns;
    auto result = db.query(QStringLiteral("pragma table_info(%1)").arg(table));
    for (bool row = result.first(); row; row = result.next())
        columns << result.text(QStringLiteral("name")) + QLatin1Char(' ') + result.text(QStringLiteral("type"));
    return columns;
}

QStringList folder_entries(const TempFolder& folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QString plan_of(const platform::Database& db, const QString& sql, const QStringList& params)
{
    QStringList steps;
    auto result = db.query(QStringLiteral("explain query plan ") + sql, params);
    for (bool row = result.first(); row; row = result.next())
        steps << result.text(QStringLiteral("detail"));
    return steps.join(QLatin1String("; "));
}

} // namespace

TEST(CreateNotebook, WritesTheSchemaInOrder)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.mdb"));
    ASSERT_TRUE(store::create_notebook(path, key));
    platform::Database db;
    ASSERT_TRUE(db.open(path, key));

    EXPECT_EQ(table_columns(db, QStringLiteral("文章管理")),
              (QStringList{"编号 INTEGER", "文章所属 TEXT", "文章位置 TEXT", "文章内容 TEXT", "文章标题 TEXT",
                           "建立时间 TEXT", "修改时间 TEXT"}));
    EXPECT_EQ(table_columns(db, QStringLiteral("目录管理")),
              (QStringList{"编号 INTEGER", "目录位置 TEXT", "目录名称 TEXT"}));
    EXPECT_EQ(table_columns(db, QStringLiteral("用户管理")),
              (QStringList{"编号 INTEGER", "开启登陆 TEXT", "用户密码 TEXT"}));
    // No collation anywhere: texts compare byte for byte.
    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from sqlite_master where sql like '%collate%'")), 0);

    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from 文章管理")), 0);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from 目录管理")), 0);
    auto users = db.query(QStringLiteral("select * from 用户管理"));
    ASSERT_EQ(users.row_count(), 1);
    EXPECT_EQ(users.text(2), QStringLiteral("假"));
    EXPECT_TRUE(platform::password::verify(QString(), users.text(3)));

    // Only the key opens it.
    EXPECT_FALSE(platform::Database().open(path, QStringLiteral("torvek5381.")));
    // Nothing is left beside it.
    EXPECT_EQ(folder_entries(folder), QStringList{"data.mdb"});
}

TEST(CreateNotebook, NeverReplacesAFile)
{
    TempFolder folder;
    folder.write(QStringLiteral("data.mdb"), "my old notes");
    EXPECT_FALSE(store::create_notebook(folder.file(QStringLiteral("data.mdb")), key));
    EXPECT_EQ(folder.read(QStringLiteral("data.mdb")), QByteArray("my old notes"));
    EXPECT_EQ(folder_entries(folder), QStringList{"data.mdb"});
}

TEST(CreateNotebook, LeavesNoFileWhenItFails)
{
    TempFolder folder;
    EXPECT_FALSE(store::create_notebook(folder.file(QStringLiteral("missing/data.mdb")), key));
    EXPECT_FALSE(store::create_notebook(folder.file(QStringLiteral("data.mdb")), QString()));
    EXPECT_FALSE(store::create_notebook(QString(), key));
    EXPECT_TRUE(folder_entries(folder).isEmpty());
}

TEST(EnsureIndexes, AddsMissingIndexesOnceAndTellsOfTheBuild)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.mdb"));
    ASSERT_TRUE(store_test::place_empty_notebook(path));
    platform::Database db;
    ASSERT_TRUE(db.open(path, key));
    // A notebook written elsewhere, without our indexes, with a few hundred
    // records so the build takes some steps.
    auto indexes = db.query(QStringLiteral("select name from sqlite_master where type = 'index'"));
    ASSERT_EQ(indexes.row_count(), 3);
    for (bool row = indexes.first(); row; row = indexes.next())
        ASSERT_TRUE(db.execute(QStringLiteral("drop index \"%1\"").arg(indexes.text(1))).ok);
    ASSERT_EQ(db.count(QStringLiteral("select count(*) as a from sqlite_master where type = 'index'")), 0);
    ASSERT_TRUE(db.transaction([&] {
        for (int i = 0; i < 3000; ++i)
            db.execute(QStringLiteral("insert into 文章管理(文章所属, 文章位置, 文章内容, 文章标题) values('c', ?, ?, ?)"),
                       {QString::number(i + 1), QString(200, QLatin1Char('x')), QStringLiteral("t%1").arg(i)});
        return true;
    }));

    QList<std::pair<int, int>> heard;
    store::ensure_indexes(db, [&heard](int built, int missing) { heard.append({built, missing}); });
    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from sqlite_master where type = 'index'")), 3);
    ASSERT_GE(heard.size(), 5);
    EXPECT_EQ(heard.first(), std::make_pair(0, 3));
    EXPECT_EQ(heard.last(), std::make_pair(3, 3));
    EXPECT_GT(heard.count(std::make_pair(0, 3)), 1) << "ticks while the first index is built";
    for (qsizetype i = 1; i < heard.size(); ++i)
        EXPECT_LE(heard[i - 1].first, heard[i].first);

    heard.clear();
    store::ensure_indexes(db, [&heard](int built, int missing) { heard.append({built, missing}); });
    EXPECT_TRUE(heard.isEmpty()) << "nothing missing, nothing told";
    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from sqlite_master where type = 'index'")), 3);
}

TEST(EnsureIndexes, ListingAndFindingReadTheIndexNotTheNotes)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.mdb"));
    ASSERT_TRUE(store_test::place_empty_notebook(path));
    platform::Database db;
    ASSERT_TRUE(db.open(path, key));
    const QString catalog = QStringLiteral("日记");
    const QString title = QStringLiteral("t");
    EXPECT_TRUE(plan_of(db, store::sql::catalog_record_rows, {catalog}).contains(QLatin1String("COVERING INDEX")))
        << plan_of(db, store::sql::catalog_record_rows, {catalog}).toStdString();
    EXPECT_TRUE(plan_of(db, store::sql::count_titled, {catalog, title}).contains(QLatin1String("COVERING INDEX")));
    EXPECT_TRUE(plan_of(db, store::sql::count_records, {}).contains(QLatin1String("COVERING INDEX")));
    EXPECT_TRUE(plan_of(db, store::sql::records_titled_like, {QStringLiteral("%t%")}).contains(QLatin1String("COVERING INDEX")))
        << plan_of(db, store::sql::records_titled_like, {QStringLiteral("%t%")}).toStdString();
    // One record is found by its row, straight from the table's key (its
    // title, checked on that row, may hold no value).
    const QString row = QStringLiteral("1");
    struct OneRecord {
        const QString& statement;
        QStringList params;
    };
    const OneRecord one_record[] = {
        {store::sql::record_content, {catalog, title, row}},
        {store::sql::record_properties, {catalog, title, row}},
        {store::sql::set_content, {QString(), QString(), catalog, title, row}},
        {store::sql::set_title, {QString(), QString(), catalog, title, row}},
        {store::sql::set_position, {QString(), catalog, title, row}},
        {store::sql::delete_record, {catalog, title, row}},
        // One catalog of the catalog manager, by its row too.
        {store::sql::delete_catalog_row, {catalog, row}},
        {store::sql::set_catalog_name, {QString(), catalog, row}},
        {store::sql::set_catalog_position_of, {QString(), catalog, row}},
    };
    for (const OneRecord& one : one_record)
        EXPECT_TRUE(plan_of(db, one.statement, one.params).contains(QLatin1String("USING INTEGER PRIMARY KEY")))
            << one.statement.toStdString() << ": " << plan_of(db, one.statement, one.params).toStdString();
}

// A file is a notebook only with the three tables and every column read.
TEST(NotebookSchema, NeedsEveryTableAndColumn)
{
    struct Case {
        const char* name;
        const char* damage;   // statement run on a fresh notebook; "" keeps it whole
        bool notebook;
    };
    const Case cases[] = {
        {"whole", "", true},
        {"no records table", "drop table 文章管理", false},
        {"no catalogs table", "drop table 目录管理", false},
        {"no login table", "drop table 用户管理", false},
        {"no title column", "drop table 文章管理;create table 文章管理(编号 INTEGER PRIMARY KEY, 文章所属 TEXT, "
                            "文章位置 TEXT, 文章内容 TEXT, 建立时间 TEXT, 修改时间 TEXT)", false},
        {"no modified column", "drop table 文章管理;create table 文章管理(编号 INTEGER PRIMARY KEY, 文章所属 TEXT, "
                               "文章位置 TEXT, 文章内容 TEXT, 文章标题 TEXT, 建立时间 TEXT)", false},
        {"no catalog position column", "drop table 目录管理;create table 目录管理(编号 INTEGER PRIMARY KEY, 目录名称 TEXT)",
         false},
        {"no password column", "drop table 用户管理;create table 用户管理(编号 INTEGER PRIMARY KEY, 开启登陆 TEXT)", false},
        {"an extra column", "alter table 文章管理 add column 备注 TEXT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("data.mdb"));
        ASSERT_TRUE(store_test::place_empty_notebook(path));
        platform::Database db;
        ASSERT_TRUE(db.open(path, key));
        for (const QString& statement : QString::fromUtf8(c.damage).split(u';', Qt::SkipEmptyParts))
            ASSERT_TRUE(db.execute(statement).ok) << statement.toStdString();
        EXPECT_EQ(store::has_notebook_schema(db), c.notebook);
    }
    platform::Database closed;
    EXPECT_FALSE(store::has_notebook_schema(closed));
}
