#pragma once
// A fresh notebook in a temporary folder, with helpers that write rows the
// way other programs (or older versions) might have left them.
#include "platform/database/database.h"
#include "store/notebook.h"
#include "store/records.h"
#include "support/temp_folder.h"
#include "support/qstring_printer.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>

namespace store_test {

inline const QString key = QStringLiteral("torvek5381..");

// A new empty notebook at path: a copy of the one the build made with the
// program's own maker (saving the key derivations of making one), or a fresh
// one when that is missing.
inline bool place_empty_notebook(const QString& path)
{
    const QString made = QStringLiteral(NOTEBOOK_TEST_TEMPLATE);
    if (!QFileInfo::exists(made))
        return store::create_notebook(path, key);
    return QFile::copy(made, path) && QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

class Notebook : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = folder.file(QStringLiteral("data.mdb"));
        ASSERT_TRUE(place_empty_notebook(path));
        ASSERT_TRUE(db.open(path, key));
    }

    void add_catalog(const QString& position, const QString& name)
    {
        ASSERT_TRUE(db.execute(QStringLiteral("insert into 目录管理(目录位置, 目录名称) values(?, ?)"),
                               {position, name})
                        .ok);
    }
    // A record row as stored; the content stays NULL unless given.
    void add_record(const QString& catalog, const QString& position, const QString& title,
                    const QString& content = QString())
    {
        ASSERT_TRUE(db.execute(QStringLiteral("insert into 文章管理(文章所属, 文章位置, 文章标题, 建立时间, 修改时间) "
                                              "values(?, ?, ?, 'created', 'modified')"),
                               {catalog, position, title})
                        .ok);
        if (!content.isNull()) {
            ASSERT_TRUE(db.execute(QStringLiteral("update 文章管理 set 文章内容 = ? where 文章所属 = ? and 文章标题 = ?"),
                                   {content, catalog, title})
                            .ok);
        }
    }
    // The record of that title as the record list names it: the first row
    // that holds it (row 0 when there is none).
    store::RecordRef ref(const QString& catalog, const QString& title)
    {
        const QString row = db.query(QStringLiteral("select rowid from 文章管理 where 文章所属 = ? and 文章标题 = ? "
                                                    "order by rowid limit 1"),
                                     {catalog, title})
                                .text(1);
        return {catalog, title, row.toLongLong()};
    }
    // Every record row as "catalog|position|title|content|created|modified", in rowid order.
    QStringList record_rows()
    {
        QStringList rows;
        auto result = db.query(QStringLiteral("select * from 文章管理 order by 编号"));
        for (bool row = result.first(); row; row = result.next()) {
            QStringList columns;
            for (int c = 2; c <= 7; ++c)
                columns << result.text(c);
            rows << columns.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Makes the database refuse one kind of statement on 文章管理.
    void refuse(const QString& trigger_event)
    {
        ASSERT_TRUE(db.execute(QStringLiteral("create trigger refuse before %1 on 文章管理 "
                                              "begin select raise(abort, 'refused'); end")
                                   .arg(trigger_event))
                        .ok);
    }

    test_support::TempFolder folder;
    QString path;
    platform::Database db;
};

} // namespace store_test
