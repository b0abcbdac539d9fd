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

void ensure_indexes(platform::Database& db, const IndexProgress& progress)
{
    struct Index {
        const char16_t* name;
        const QString& statement;
    };
    const Index indexes[] = {
        {u"文章管理_所属_标题_位置", sql::index_records},
        {u"目录管理_名称_位置", sql::index_catalogs},
        {u"文章管理_标题_时间", sql::index_record_search},
    };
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
