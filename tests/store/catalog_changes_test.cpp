// The catalog manager's changes: each keeps positions 1..n and unique names,
// takes the catalog's records along, and changes nothing when it fails.
#include "store/catalogs.h"
#include "store/records.h"
#include "store_helpers.h"
#include "support/touched_log.h"

using store::CatalogChange;
using store_test::Notebook;

namespace store {
void PrintTo(CatalogChange change, std::ostream* out)
{
    const char* names[] = {"done", "gone", "failed"};
    *out << names[int(change)];
}
} // namespace store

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
    // The catalog of that name as the manager's list names it: the first row
    // that holds it (row 0 when there is none).
    store::CatalogRef catalog(const QString& name)
    {
        const QString row = db.query(QStringLiteral("select rowid from 目录管理 where 目录名称 = ? "
                                                    "order by rowid limit 1"),
                                     {name})
                                .text(1);
        return {name, row.toLongLong()};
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
    ASSERT_EQ(store::delete_catalog(db, catalog(diary)), CatalogChange::done);
    EXPECT_EQ(catalog_rows(), (QStringList{QStringLiteral("1|工作"), QStringLiteral("2|旅行")}));
    EXPECT_EQ(record_rows(), (QStringList{records_before[1], records_before[3]}));
}

TEST_F(CatalogChanges, DeleteOfTheLastCatalogMovesNothing)
{
    ASSERT_EQ(store::delete_catalog(db, catalog(travel)), CatalogChange::done);
    EXPECT_EQ(catalog_rows(), (QStringList{QStringLiteral("1|日记"), QStringLiteral("2|工作")}));
    EXPECT_EQ(record_rows(), records_before.mid(0, 3));
}

TEST_F(CatalogChanges, DeleteLeavesRecordsOfSimilarNamesAlone)
{
    add_catalog(QStringLiteral("4"), QStringLiteral("日记 "));
    add_record(QStringLiteral("日记 "), QStringLiteral("1"), QStringLiteral("x"));
    add_record(QStringLiteral("日"), QStringLiteral("1"), QStringLiteral("y"));
    ASSERT_EQ(store::delete_catalog(db, catalog(diary)), CatalogChange::done);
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
    ASSERT_EQ(store::delete_catalog(db, catalog(QStringLiteral("b"))), CatalogChange::done);
    EXPECT_EQ(catalog_rows(), (QStringList{"4|e", "3|d", "2|c", "1|a"}));
    EXPECT_EQ(store::catalog_names(db), (QStringList{"a", "c", "d", "e"}));
}

TEST_F(CatalogChanges, ACatalogNoLongerAsListedIsLeftAlone)
{
    // Another program deleted or renamed the catalog after it was listed:
    // its row no longer holds that name, and nothing changes.
    const store::CatalogRef diary_row = catalog(diary);
    const store::CatalogRef stale[] = {
        {diary, 0},                              // no such row
        {diary, diary_row.row + 100},            // no such row
        {QStringLiteral("日记 "), diary_row.row},   // the row holds another name
        {work, diary_row.row},                   // the row holds another name
        {QString(), diary_row.row},              // the row holds a name
    };
    for (const store::CatalogRef& ref : stale) {
        SCOPED_TRACE(ref.name.toStdString() + " at " + std::to_string(ref.row));
        EXPECT_EQ(store::delete_catalog(db, ref), CatalogChange::gone);
        EXPECT_EQ(store::rename_catalog(db, ref, QStringLiteral("x")), CatalogChange::gone);
        EXPECT_EQ(store::swap_catalog_positions(db, ref, 2, catalog(work), 1), CatalogChange::gone);
        EXPECT_EQ(store::swap_catalog_positions(db, catalog(work), 1, ref, 2), CatalogChange::gone);
        expect_unchanged();
    }
}

TEST_F(CatalogChanges, DeleteRenumbersFromTheStoredPositionWhateverItsDigits)
{
    // Written by another program: "02" and " 3" read as 2 and 3.
    ASSERT_TRUE(db.execute(QStringLiteral("delete from 目录管理")).ok);
    add_catalog(QStringLiteral("1"), diary);
    add_catalog(QStringLiteral("02"), work);
    add_catalog(QStringLiteral(" 3"), travel);
    ASSERT_EQ(store::delete_catalog(db, catalog(work)), CatalogChange::done);
    EXPECT_EQ(catalog_rows(), (QStringList{QStringLiteral("1|日记"), QStringLiteral("2|旅行")}));
    EXPECT_EQ(store::record_titles(db, work), QStringList{});
    EXPECT_EQ(store::record_titles(db, diary), (QStringList{"d1", "d2"}));
}

TEST_F(CatalogChanges, RefusedDeleteChangesNothing)
{
    {
        SCOPED_TRACE("the records cannot go");
        refuse(QStringLiteral("delete"));
        EXPECT_EQ(store::delete_catalog(db, catalog(diary)), CatalogChange::failed);
        expect_unchanged();
        ASSERT_TRUE(db.execute(QStringLiteral("drop trigger refuse")).ok);
    }
    {
        SCOPED_TRACE("the later catalogs cannot move");
        refuse_on_catalogs(QStringLiteral("update of 目录位置"));
        EXPECT_EQ(store::delete_catalog(db, catalog(diary)), CatalogChange::failed);
        expect_unchanged();
    }
}

TEST_F(CatalogChanges, RenameTakesTheRecordsAlong)
{
    ASSERT_EQ(store::rename_catalog(db, catalog(diary), QStringLiteral("日志")), CatalogChange::done);
    EXPECT_EQ(catalog_rows(), (QStringList{QStringLiteral("1|日志"), QStringLiteral("2|工作"), QStringLiteral("3|旅行")}));
    EXPECT_EQ(store::record_titles(db, QStringLiteral("日志")), (QStringList{"d1", "d2"}));
    EXPECT_EQ(store::record_titles(db, diary), QStringList());
    EXPECT_EQ(store::record_content(db, ref(QStringLiteral("日志"), QStringLiteral("d1"))), QStringLiteral("diary 1"));
    EXPECT_EQ(store::record_titles(db, work), QStringList{"w1"});
}

TEST_F(CatalogChanges, RefusedRenameChangesNothing)
{
    // The catalog is renamed, then moving its records is refused.
    refuse(QStringLiteral("update of 文章所属"));
    EXPECT_EQ(store::rename_catalog(db, catalog(diary), QStringLiteral("日志")), CatalogChange::failed);
    expect_unchanged();
}

TEST_F(CatalogChanges, SwapExchangesTwoPositions)
{
    ASSERT_EQ(store::swap_catalog_positions(db, catalog(work), 3, catalog(travel), 2), CatalogChange::done);
    EXPECT_EQ(store::catalog_names(db), (QStringList{diary, travel, work}));
    EXPECT_EQ(catalog_rows(), (QStringList{QStringLiteral("1|日记"), QStringLiteral("3|工作"), QStringLiteral("2|旅行")}));
    EXPECT_EQ(record_rows(), records_before);
}

TEST_F(CatalogChanges, RefusedSwapChangesNothing)
{
    // The first update goes through, the second is refused.
    ASSERT_TRUE(db.execute(QStringLiteral("create trigger refuse_second before update of 目录位置 on 目录管理 "
                                          "when old.目录名称 = '旅行' begin select raise(abort, 'refused'); end"))
                    .ok);
    EXPECT_EQ(store::swap_catalog_positions(db, catalog(work), 3, catalog(travel), 2), CatalogChange::failed);
    expect_unchanged();
}

TEST_F(CatalogChanges, ValuesTravelAsParameters)
{
    const QString odd = QStringLiteral("x'); drop table 文章管理; --");
    ASSERT_TRUE(store::append_catalog(db, odd));
    EXPECT_EQ(store::catalog_exists(db, odd), true);
    ASSERT_EQ(store::rename_catalog(db, catalog(odd), QStringLiteral("' or '1'='1")), CatalogChange::done);
    EXPECT_EQ(catalog_rows().last(), QStringLiteral("4|' or '1'='1"));
    ASSERT_EQ(store::delete_catalog(db, catalog(QStringLiteral("' or '1'='1"))), CatalogChange::done);
    expect_unchanged();
}

TEST_F(CatalogChanges, EverythingFailsOnAClosedDatabase)
{
    db.close();
    // A read that fails gives no answer, not "no".
    EXPECT_EQ(store::catalog_exists(db, diary), std::nullopt);
    EXPECT_FALSE(store::append_catalog(db, QStringLiteral("new")));
    EXPECT_EQ(store::delete_catalog(db, catalog(diary)), CatalogChange::failed);
    EXPECT_EQ(store::rename_catalog(db, catalog(diary), QStringLiteral("x")), CatalogChange::failed);
    EXPECT_EQ(store::swap_catalog_positions(db, catalog(diary), 2, catalog(work), 1), CatalogChange::failed);
    ASSERT_TRUE(db.open(path, store_test::key));
    expect_unchanged();
}

namespace {

// The rows of the notebook below.
const store::CatalogRef first_work{work, 2};
const store::CatalogRef travel_row{travel, 3};
const store::CatalogRef second_work{work, 4};
const store::CatalogRef unnamed{QString(), 5};

// A notebook that holds two catalogs of one name (written by hand or by
// another program), and one whose name holds no value. A log on both tables
// shows which rows each change touched.
class TwinCatalogs : public CatalogChanges {
protected:
    void SetUp() override
    {
        CatalogChanges::SetUp();
        add_catalog(QStringLiteral("4"), work);
        ASSERT_TRUE(db.execute(QStringLiteral("insert into 目录管理(目录位置, 目录名称) values('5', NULL)")).ok);
        add_record(QString(), QStringLiteral("1"), QStringLiteral("n1"));
        ASSERT_EQ(store::catalog_rows(db).value().rows, (QList<long long>{1, 2, 3, 4, 5}));
        catalogs_before = catalog_rows();
        records_before = record_rows();
        for (const QString& statement : test_support::touched_log(false))
            ASSERT_TRUE(db.execute(statement).ok) << statement.toStdString();
    }
    // What was touched since the last call, in order.
    QStringList touched()
    {
        QStringList out;
        auto rows = db.query(QStringLiteral("select what from touched order by rowid"));
        for (bool row = rows.first(); row; row = rows.next())
            out << rows.text(1);
        db.execute(QStringLiteral("delete from touched"));
        return out;
    }
};

struct TwinCase {
    const char* name;
    std::function<CatalogChange(platform::Database&)> change;
    QStringList touched;
    QStringList catalogs;   // in rowid order, "position|name"
};
void PrintTo(const TwinCase& c, std::ostream* out) { *out << c.name; }

class TwinCatalogChange : public TwinCatalogs, public ::testing::WithParamInterface<TwinCase> {};

// Records: 2 (w1) belongs to 工作, 5 (n1) to the empty name.
const TwinCase twin_cases[] = {
    {"DeleteTheFirstTwin_TheOtherKeepsTheRecords",
     [](platform::Database& db) { return store::delete_catalog(db, first_work); },
     {"catalog 2 deleted", "catalog 3 2 旅行", "catalog 4 3 工作", "catalog 5 4 -"},
     {"1|日记", "2|旅行", "3|工作", "4|"}},
    {"DeleteTheSecondTwin",
     [](platform::Database& db) { return store::delete_catalog(db, second_work); },
     {"catalog 4 deleted", "catalog 5 4 -"},
     {"1|日记", "2|工作", "3|旅行", "4|"}},
    {"RenameTheFirstTwin_TheRecordsStayWithTheOther",
     [](platform::Database& db) { return store::rename_catalog(db, first_work, QStringLiteral("工作甲")); },
     {"catalog 2 2 工作甲"},
     {"1|日记", "2|工作甲", "3|旅行", "4|工作", "5|"}},
    {"RenameTheSecondTwin",
     [](platform::Database& db) { return store::rename_catalog(db, second_work, QStringLiteral("工作乙")); },
     {"catalog 4 4 工作乙"},
     {"1|日记", "2|工作", "3|旅行", "4|工作乙", "5|"}},
    {"SwapTheSecondTwinWithItsNeighbourAbove",
     [](platform::Database& db) { return store::swap_catalog_positions(db, travel_row, 4, second_work, 3); },
     {"catalog 3 4 旅行", "catalog 4 3 工作"},
     {"1|日记", "2|工作", "4|旅行", "3|工作", "5|"}},
    {"SwapTheSecondTwinWithTheUnnamedCatalog",
     [](platform::Database& db) { return store::swap_catalog_positions(db, unnamed, 4, second_work, 5); },
     {"catalog 5 4 -", "catalog 4 5 工作"},
     {"1|日记", "2|工作", "3|旅行", "5|工作", "4|"}},
    {"RenameTheUnnamedCatalog_ItsRecordsFollow",
     [](platform::Database& db) { return store::rename_catalog(db, unnamed, QStringLiteral("杂项")); },
     {"catalog 5 5 杂项", "record 5 杂项"},
     {"1|日记", "2|工作", "3|旅行", "4|工作", "5|杂项"}},
    {"DeleteTheUnnamedCatalog_ItsRecordsGo",
     [](platform::Database& db) { return store::delete_catalog(db, unnamed); },
     {"catalog 5 deleted", "record 5 deleted"},
     {"1|日记", "2|工作", "3|旅行", "4|工作"}},
};

} // namespace

TEST_F(TwinCatalogs, BothAreListedEachWithItsRow)
{
    const store::CatalogRows listed = store::catalog_rows(db).value();
    EXPECT_EQ(listed.names, (QStringList{diary, work, travel, work, QString()}));
    EXPECT_EQ(listed.rows, (QList<long long>{1, 2, 3, 4, 5}));
    EXPECT_EQ(store::catalog_names(db), listed.names);
}

TEST_P(TwinCatalogChange, TouchesThePickedRowOnly)
{
    const TwinCase& c = GetParam();
    EXPECT_EQ(c.change(db), CatalogChange::done);
    EXPECT_EQ(touched(), c.touched);
    EXPECT_EQ(catalog_rows(), c.catalogs);
}

INSTANTIATE_TEST_SUITE_P(Cases, TwinCatalogChange, ::testing::ValuesIn(twin_cases),
                         [](const ::testing::TestParamInfo<TwinCase>& info) { return std::string(info.param.name); });

TEST_F(TwinCatalogs, TheRecordsGoWithTheLastOfTheirName)
{
    ASSERT_EQ(store::rename_catalog(db, second_work, QStringLiteral("工作乙")), CatalogChange::done);
    touched();
    // Now 工作 is one catalog: a rename takes its records along, and so does
    // a delete of what remains.
    ASSERT_EQ(store::rename_catalog(db, first_work, QStringLiteral("工作甲")), CatalogChange::done);
    EXPECT_EQ(touched(), (QStringList{"catalog 2 2 工作甲", "record 2 工作甲"}));
    EXPECT_EQ(store::record_titles(db, QStringLiteral("工作甲")), QStringList{"w1"});
    ASSERT_EQ(store::delete_catalog(db, {QStringLiteral("工作甲"), first_work.row}), CatalogChange::done);
    EXPECT_EQ(touched(), (QStringList{"catalog 2 deleted", "record 2 deleted", "catalog 3 2 旅行", "catalog 4 3 工作乙",
                                      "catalog 5 4 -"}));
    EXPECT_EQ(store::catalog_names(db), (QStringList{diary, travel, QStringLiteral("工作乙"), QString()}));
}
