// Rebuilding a notebook from its tables: every row with its number, NULLs as
// NULLs, the AUTOINCREMENT counters, fresh indexes; and a file that holds
// more than the notebook's tables and indexes is not copied (it would lose
// what it holds).
#include "store/notebook.h"
#include "store/sql.h"
#include "store_helpers.h"

using store_test::key;

namespace {

class CopyTables : public store_test::Notebook {
protected:
    void SetUp() override
    {
        Notebook::SetUp();
        add_catalog("1", "日记");
        add_record("日记", "1", "a", "{\\rtf1 a}");
        add_record("日记", "2", "b");   // never saved: NULL
        add_record("日记", "3", "gone");
        // A deleted last row: its number must not come back.
        ASSERT_TRUE(db.execute("delete from 文章管理 where 文章标题 = 'gone'").ok);
        fresh_path = folder.file("fresh.mdb");
        ASSERT_TRUE(platform::Database::create(fresh_path, key));
        ASSERT_TRUE(fresh.open(fresh_path, key));
    }

    static QStringList everything(const platform::Database& d)
    {
        QStringList rows;
        for (const char* sql : {"select 编号, 文章所属, 文章位置, quote(文章内容), 文章标题, 建立时间, 修改时间 from 文章管理 order by 编号",
                                "select * from 目录管理 order by 编号", "select * from 用户管理 order by 编号",
                                "select * from sqlite_sequence order by name",
                                "select name from sqlite_master where type = 'index' order by name"}) {
            d.for_each_row(QString::fromUtf8(sql), {}, [&rows](const platform::RowView& row) {
                QStringList cells;
                for (int i = 1; i <= row.column_count(); ++i)
                    cells << row.text(i);
                rows << cells.join('|');
            });
        }
        return rows;
    }

    QString fresh_path;
    platform::Database fresh;
};

TEST_F(CopyTables, KeepsEveryRowItsNumberAndTheCounters)
{
    ASSERT_TRUE(store::copy_tables(fresh, path, key));
    EXPECT_EQ(everything(fresh), everything(db));
    EXPECT_EQ(fresh.count("select count(*) as a from 文章管理 where 文章内容 is null"), 1);
    platform::QueryResult check = fresh.query(store::sql::integrity_check);
    ASSERT_TRUE(check.first());
    EXPECT_EQ(check.text(1), "ok");
    // The next record takes a new number, not the deleted one's.
    ASSERT_TRUE(fresh.execute(store::sql::insert_record, {"日记", "3", "c", "t", "t"}).ok);
    EXPECT_EQ(fresh.count(store::sql::inserted_row), 4);
}

TEST_F(CopyTables, AFileHoldingMoreIsNotCopied)
{
    for (const char* extra : {"create table 另外(x)", "create index 另外的索引 on 文章管理(文章标题)",
                              "create view 视图 as select 文章标题 from 文章管理"}) {
        ASSERT_TRUE(db.execute(QString::fromUtf8(extra)).ok) << extra;
        EXPECT_FALSE(store::copy_tables(fresh, path, key)) << extra;
        EXPECT_EQ(fresh.count("select count(*) as a from sqlite_master"), 0) << extra;
        ASSERT_TRUE(db.execute(QString::fromUtf8(extra).startsWith("create table") ? "drop table 另外"
                                   : QString::fromUtf8(extra).startsWith("create index") ? "drop index 另外的索引"
                                                                                           : "drop view 视图")
                        .ok);
    }
    EXPECT_TRUE(store::copy_tables(fresh, path, key));
}

} // namespace
