// The catalog manager's changes: each keeps positions 1..n and unique names,
// takes the catalog's records along, and changes nothing when it fails.
#include "store/catalogs.h"
#include "store/records.h"
#include "store_helpers.h"

using store_test::Notebook;

namespace {

const QString diary = QStringLiteral("日记");
const QString work = QStringLiteral("工作");
const QString travel = QStringLiteral("旅行");

class CatalogChanges : public Notebook {
protected:
    void SetUp() override
    {
        Notebook::SetUp();
        add_catalog(QStringLiteral("1"), diary);
        add_catalog(QStringLiteral("2"), work);
        add_catalog(QStringLiteral("3"), travel);
        add_record(diary, QStringLiteral("1"), QStringLiteral("d1"), QStringLiteral("diary 1"));
        add_record(work, QStringLiteral("1"), QStringLiteral("w1"), QStringLiteral("work 1"));
        add_record(diary, QStringLiteral("2"), QStringLiteral("d2"));
        add_record(travel, QStringLiteral("1"), QStringLiteral("t1"));
        catalogs_before = catalog_rows();
        records_before = record_rows();
    }
    // Every catalog row as "position|name", in rowid order.
    QStringList catalog_rows()
    {
        QStringList rows;
        auto result = db.query(QStringLiteral("select 目录位置, 目录名称 from 目录管理 order by 编号"));
        for (bool row = result.first(); row; row = result.next())
            rows << result.text(1) + QLatin1Char('|') + result.text(2);
        return rows;
    }
    void refuse_on_catalogs(const QString& trigger_event)
    {
        ASSERT_TRUE(db.execute(QStringLiteral("create trigger refuse_catalogs before %1 on 目录管理 "
                                              "begin select raise(abort, 'refused'); end")
                                   .arg(trigger_event))
                        .ok);
    }
    void expect_unchanged()
    {
        EXPECT_EQ(catalog_rows(), catalogs_before);
        EXPECT_EQ(record_rows(), records_before);
    }
    QStringList catalogs_before;
    QStringList records_before;
};

} // namespace

TEST_F(CatalogChanges, ExistsComparesByteForByte)
{
    add_catalog(QStringLiteral("4"), QStringLiteral("Notes"));
    struct Case {
        const char* name;
        bool exists;
    };
    const Case cases[] = {
        {"日记", true}, {"Notes", true}, {"notes", false}, {"Notes ", false}, {" Notes", false},
        {"日", false},  {"%", false},    {"", false},      {"日记\t", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::catalog_exists(db, QString::fromUtf8(c.name)), c.exists) << c.name;
    add_catalog(QStringLiteral("5"), QString());
    EXPECT_EQ(store::catalog_exists(db, QString()), true);
}

TEST_F(CatalogChanges, AppendPutsTheCatalogAtTheEnd)
{
    ASSERT_TRUE(store::append_catalog(db, QStringLiteral("读书 ")));
    EXPECT_EQ(catalog_rows().last(), QStringLiteral("4|读书 "));
    EXPECT_EQ(store::catalog_names(db), (QStringList{diary, work, travel, QStringLiteral("读书 ")}));
    EXPECT_EQ(record_rows(), records_before);
}

TEST_F(CatalogChanges, AppendToAnEmptyTableStoresPositionOne)
{
    ASSERT_TRUE(db.execute(QStringLiteral("delete from 目录管理")).ok);
    ASSERT_TRUE(store::append_catalog(db, QStringLiteral("first")));
    EXPECT_EQ(catalog_rows(), QStringList{QStringLiteral("1|first")});
}

TEST_F(CatalogChanges, RefusedAppendAddsNothing)
{
    refuse_on_catalogs(QStringLiteral("insert"));
    EXPECT_FALSE(store::append_catalog(db, QStringLiteral("new")));
    expect_unchanged();
}

TEST_F(CatalogChanges, DeleteTakesTheRecordsAndClosesTheGap)
{
    ASSERT_TRUE(store::delete_catalog(db, diary));
    EXPECT_EQ(catalog_rows(), (QStringList{QStringLiteral("1|工作"), QStringLiteral("2|旅行")}));
    EXPECT_EQ(record_rows(), (QStringList{records_before[1], records_before[3]}));
}

TEST_F(CatalogChanges, DeleteOfTheLastCatalogMovesNothing)
{
    ASSERT_TRUE(store::delete_catalog(db, travel));
    EXPECT_EQ(catalog_rows(), (QStringList{QStringLiteral("1|日记"), QStringLiteral("2|工作")}));
    EXPECT_EQ(record_rows(), records_before.mid(0, 3));
}

TEST_F(CatalogChanges, DeleteLeavesRecordsOfSimilarNamesAlone)
{
    add_catalog(QStringLiteral("4"), QStringLiteral("日记 "));
    add_record(QStringLiteral("日记 "), QStringLiteral("1"), QStringLiteral("x"));
    add_record(QStringLiteral("日"), QStringLiteral("1"), QStringLiteral("y"));
    ASSERT_TRUE(store::delete_catalog(db, diary));
    EXPECT_EQ(store::record_titles(db, QStringLiteral("日记 ")), QStringList{"x"});
    EXPECT_EQ(store::record_titles(db, QStringLiteral("日")), QStringList{"y"});
    EXPECT_EQ(store::catalog_names(db), (QStringList{work, travel, QStringLiteral("日记 ")}));
}

TEST_F(CatalogChanges, DeleteClosesTheGapWhateverTheTableOrder)
{
    // Stored bottom-up, as after moves: moving 4 down before 3 would land it
    // on 3, and the next update would then take both.
    ASSERT_TRUE(db.execute(QStringLiteral("delete from 目录管理")).ok);
    add_catalog(QStringLiteral("5"), QStringLiteral("e"));
    add_catalog(QStringLiteral("4"), QStringLiteral("d"));
    add_catalog(QStringLiteral("3"), QStringLiteral("c"));
    add_catalog(QStringLiteral("1"), QStringLiteral("a"));
    add_catalog(QStringLiteral("2"), QStringLiteral("b"));
    ASSERT_TRUE(store::delete_catalog(db, QStringLiteral("b")));
    EXPECT_EQ(catalog_rows(), (QStringList{"4|e", "3|d", "2|c", "1|a"}));
    EXPECT_EQ(store::catalog_names(db), (QStringList{"a", "c", "d", "e"}));
}

TEST_F(CatalogChanges, DeleteNeedsExactlyOneCatalogOfThatName)
{
    EXPECT_FALSE(store::delete_catalog(db, QStringLiteral("日记 ")));
    EXPECT_FALSE(store::delete_catalog(db, QStringLiteral("日")));
    add_catalog(QStringLiteral("4"), work);   // a damaged table: two catalogs of one name
    catalogs_before = catalog_rows();
    EXPECT_FALSE(store::delete_catalog(db, work));
    expect_unchanged();
}

TEST_F(CatalogChanges, DeleteRenumbersFromTheStoredPositionWhateverItsDigits)
{
    // Written by another program: "02" and " 3" read as 2 and 3.
    ASSERT_TRUE(db.execute(QStringLiteral("delete from 目录管理")).ok);
    add_catalog(QStringLiteral("1"), diary);
    add_catalog(QStringLiteral("02"), work);
    add_catalog(QStringLiteral(" 3"), travel);
    ASSERT_TRUE(store::delete_catalog(db, work));
    EXPECT_EQ(catalog_rows(), (QStringList{QStringLiteral("1|日记"), QStringLiteral("2|旅行")}));
    EXPECT_EQ(store::record_titles(db, work), QStringList{});
    EXPECT_EQ(store::record_titles(db, diary), (QStringList{"d1", "d2"}));
}

TEST_F(CatalogChanges, RefusedDeleteChangesNothing)
{
    {
        SCOPED_TRACE("the records cannot go");
        refuse(QStringLiteral("delete"));
        EXPECT_FALSE(store::delete_catalog(db, diary));
        expect_unchanged();
        ASSERT_TRUE(db.execute(QStringLiteral("drop trigger refuse")).ok);
    }
    {
        SCOPED_TRACE("the later catalogs cannot move");
        refuse_on_catalogs(QStringLiteral("update of 目录位置"));
        EXPECT_FALSE(store::delete_catalog(db, diary));
        expect_unchanged();
    }
}

TEST_F(CatalogChanges, RenameTakesTheRecordsAlong)
{
    ASSERT_TRUE(store::rename_catalog(db, diary, QStringLiteral("日志")));
    EXPECT_EQ(catalog_rows(), (QStringList{QStringLiteral("1|日志"), QStringLiteral("2|工作"), QStringLiteral("3|旅行")}));
    EXPECT_EQ(store::record_titles(db, QStringLiteral("日志")), (QStringList{"d1", "d2"}));
    EXPECT_EQ(store::record_titles(db, diary), QStringList());
    EXPECT_EQ(store::record_content(db, ref(QStringLiteral("日志"), QStringLiteral("d1"))), QStringLiteral("diary 1"));
    EXPECT_EQ(store::record_titles(db, work), QStringList{"w1"});
}

TEST_F(CatalogChanges, RenameOfAMissingOrDuplicatedCatalogChangesNothing)
{
    EXPECT_FALSE(store::rename_catalog(db, QStringLiteral("日记 "), QStringLiteral("x")));
    add_catalog(QStringLiteral("4"), work);   // a damaged table: two catalogs of one name
    catalogs_before = catalog_rows();
    EXPECT_FALSE(store::rename_catalog(db, work, QStringLiteral("x")));
    expect_unchanged();
}

TEST_F(CatalogChanges, RefusedRenameChangesNothing)
{
    // The catalog is renamed, then moving its records is refused.
    refuse(QStringLiteral("update of 文章所属"));
    EXPECT_FALSE(store::rename_catalog(db, diary, QStringLiteral("日志")));
    expect_unchanged();
}

TEST_F(CatalogChanges, SwapExchangesTwoPositions)
{
    ASSERT_TRUE(store::swap_catalog_positions(db, work, 3, travel, 2));
    EXPECT_EQ(store::catalog_names(db), (QStringList{diary, travel, work}));
    EXPECT_EQ(catalog_rows(), (QStringList{QStringLiteral("1|日记"), QStringLiteral("3|工作"), QStringLiteral("2|旅行")}));
    EXPECT_EQ(record_rows(), records_before);
}

TEST_F(CatalogChanges, SwapWithAMissingCatalogChangesNothing)
{
    EXPECT_FALSE(store::swap_catalog_positions(db, work, 3, QStringLiteral("旅"), 2));
    EXPECT_FALSE(store::swap_catalog_positions(db, QStringLiteral("Work"), 3, travel, 2));
    expect_unchanged();
}

TEST_F(CatalogChanges, RefusedSwapChangesNothing)
{
    // The first update goes through, the second is refused.
    ASSERT_TRUE(db.execute(QStringLiteral("create trigger refuse_second before update of 目录位置 on 目录管理 "
                                          "when old.目录名称 = '旅行' begin select raise(abort, 'refused'); end"))
                    .ok);
    EXPECT_FALSE(store::swap_catalog_positions(db, work, 3, travel, 2));
    expect_unchanged();
}

TEST_F(CatalogChanges, ValuesTravelAsParameters)
{
    const QString odd = QStringLiteral("x'); drop table 文章管理; --");
    ASSERT_TRUE(store::append_catalog(db, odd));
    EXPECT_EQ(store::catalog_exists(db, odd), true);
    ASSERT_TRUE(store::rename_catalog(db, odd, QStringLiteral("' or '1'='1")));
    EXPECT_EQ(catalog_rows().last(), QStringLiteral("4|' or '1'='1"));
    ASSERT_TRUE(store::delete_catalog(db, QStringLiteral("' or '1'='1")));
    expect_unchanged();
}

TEST_F(CatalogChanges, EverythingFailsOnAClosedDatabase)
{
    db.close();
    // A read that fails gives no answer, not "no".
    EXPECT_EQ(store::catalog_exists(db, diary), std::nullopt);
    EXPECT_FALSE(store::append_catalog(db, QStringLiteral("new")));
    EXPECT_FALSE(store::delete_catalog(db, diary));
    EXPECT_FALSE(store::rename_catalog(db, diary, QStringLiteral("x")));
    EXPECT_FALSE(store::swap_catalog_positions(db, diary, 2, work, 1));
    ASSERT_TRUE(db.open(path, store_test::key));
    expect_unchanged();
}
