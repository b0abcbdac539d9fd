#include "store/notebook.h"

#include "platform/password/password.h"
#include "store/sql.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <initializer_list>

namespace store {

namespace {

bool write_schema(platform::Database& db)
{
    const QString hash = platform::password::hash(QString());
    if (hash.isEmpty())
        return false;
    return db.transaction([&] {
        for (const QString* statement : {&sql::create_records, &sql::create_catalogs,
                                         &sql::create_users, &sql::index_records,
                                         &sql::index_catalogs, &sql::index_record_search}) {
            if (!db.execute(*statement).ok)
                return false;
        }
        return db.execute(sql::insert_user, {QStringLiteral("假"), hash}).changed == 1;
    });
}

} // namespace

bool create_notebook(const QString& path, const QString& key)
{
    if (path.isEmpty() || QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return false;
    // Built beside its place under a name of its own, then moved in whole.
    const QString part = QStringLiteral("%1.part-%2")
                             .arg(path)
                             .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    if (!platform::Database::create(part, key))
        return false;
    bool made = false;
    {
        platform::Database db;
        made = db.open(part, key) && write_schema(db);
    }
    // QFile::rename never replaces an existing file.
    if (!made || !QFile::rename(part, path)) {
        QFile::remove(part);
        return false;
    }
    return true;
}

namespace {

struct Index {
    const char16_t* name;
    const QString& statement;
};
const Index notebook_indexes[] = {
    {u"文章管理_所属_标题_位置", sql::index_records},
    {u"目录管理_名称_位置", sql::index_catalogs},
    {u"文章管理_标题_时间", sql::index_record_search},
};

// Whether the attached source holds the notebook's tables, each with exactly
// our columns, and nothing but them and our indexes.
bool source_is_plain_notebook(const platform::Database& db)
{
    QStringList expected{QStringLiteral("table:文章管理"), QStringLiteral("table:目录管理"),
                         QStringLiteral("table:用户管理"), QStringLiteral("table:sqlite_sequence")};
    for (const Index& index : notebook_indexes)
        expected << QStringLiteral("index:") + QString::fromUtf16(index.name);
    bool plain = true;
    if (!db.for_each_row(sql::source_objects, {}, [&](const platform::RowView& row) {
            if (!expected.contains(row.text(1) + QLatin1Char(':') + row.text(2)))
                plain = false;
        }))
        return false;
    const std::pair<const QString*, int> tables[] = {
        {&sql::source_record_columns, 7}, {&sql::source_catalog_columns, 3}, {&sql::source_user_columns, 3}};
    for (const auto& [statement, width] : tables) {
        int columns = 0;
        if (!db.for_each_row(*statement, {}, [&columns](const platform::RowView&) { ++columns; }) || columns != width)
            return false;
    }
    return plain;
}

} // namespace

bool copy_tables(platform::Database& fresh, const QString& from, const QString& key)
{
    if (!fresh.execute(sql::attach_source, {from, key}).ok)
        return false;
    const bool copied = source_is_plain_notebook(fresh) && fresh.transaction([&] {
        for (const QString* statement : {&sql::create_records, &sql::create_catalogs, &sql::create_users,
                                         &sql::copy_records, &sql::copy_catalogs, &sql::copy_users,
                                         &sql::clear_counters, &sql::copy_counters}) {
            if (!fresh.execute(*statement).ok)
                return false;
        }
        for (const Index& index : notebook_indexes) {
            if (!fresh.execute(index.statement).ok)
                return false;
        }
        return true;
    });
    fresh.execute(sql::detach_source);
    return copied;
}

void ensure_indexes(platform::Database& db, const IndexProgress& progress)
{
    const auto& indexes = notebook_indexes;
    QStringList present;
    db.for_each_row(sql::index_names, {}, [&present](const platform::RowView& row) { present << row.text(1); });
    QList<const QString*> missing;
    for (const Index& index : indexes) {
        if (!present.contains(QString::fromUtf16(index.name)))
            missing << &index.statement;
    }
    if (missing.isEmpty())
        return;
    const int total = int(missing.size());
    int built = 0;
    auto tell = [&] {
        if (progress)
            progress(built, total);
    };
    tell();
    if (progress)
        db.set_progress(tell);
    for (const QString* statement : missing) {
        db.execute(*statement);
        ++built;
        tell();
    }
    if (progress)
        db.set_progress({});
}

bool has_notebook_schema(const platform::Database& db)
{
    struct Table {
        const QString& columns_statement;
        std::initializer_list<const char16_t*> columns;
    };
    const Table tables[] = {
        {sql::record_columns, {u"文章所属", u"文章位置", u"文章内容", u"文章标题", u"建立时间", u"修改时间"}},
        {sql::catalog_columns, {u"目录位置", u"目录名称"}},
        {sql::user_columns, {u"开启登陆", u"用户密码"}},
    };
    for (const Table& table : tables) {
        QStringList present;
        platform::QueryResult rows = db.query(table.columns_statement);
        for (bool row = rows.first(); row; row = rows.next())
            present << rows.text(QStringLiteral("name"));
        for (const char16_t* column : table.columns) {
            if (!present.contains(QString::fromUtf16(column)))
                return false;
        }
    }
    return true;
}

} // namespace store
