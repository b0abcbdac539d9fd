// Reading and writing records: each operation changes exactly its record, and
// a refused or failed operation leaves every row as it was.
#include "store/records.h"
#include "store_helpers.h"

using store_test::Notebook;

namespace {

const QString diary = QStringLiteral("日记");
const QString work = QStringLiteral("工作");

class Records : public Notebook {
protected:
    void SetUp() override
    {
        Notebook::SetUp();
        // Stored out of position order, as after some moves; the same titles
        // live in another catalog too.
        add_record(diary, QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("content b"));
        add_record(diary, QStringLiteral("1"), QStringLiteral("a"));
        add_record(work, QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("work a"));
        add_record(diary, QStringLiteral("3"), QStringLiteral("c"), QStringLiteral("content c"));
        add_record(work, QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("work b"));
        before = record_rows();
    }
    QStringList before;
};

} // namespace

TEST_F(Records, ContentOfARecord)
{
    EXPECT_EQ(store::record_content(db, ref(diary, QStringLiteral("b"))), QStringLiteral("content b"));
    EXPECT_EQ(store::record_content(db, ref(work, QStringLiteral("b"))), QStringLiteral("work b"));
    EXPECT_EQ(store::record_content(db, ref(diary, QStringLiteral("a"))), QString());    // never saved
    EXPECT_EQ(store::record_content(db, ref(diary, QStringLiteral("B"))), QString());    // no such title
    EXPECT_EQ(store::record_content(db, ref(QStringLiteral("other"), QStringLiteral("a"))), QString());
}

TEST_F(Records, TitleExistsComparesWholeTexts)
{
    EXPECT_EQ(store::title_exists(db, diary, QStringLiteral("a")), true);
    EXPECT_EQ(store::title_exists(db, work, QStringLiteral("b")), true);
    EXPECT_EQ(store::title_exists(db, diary, QStringLiteral("A")), false);
    EXPECT_EQ(store::title_exists(db, diary, QStringLiteral("a ")), false);
    EXPECT_EQ(store::title_exists(db, diary, QStringLiteral("%")), false);
    EXPECT_EQ(store::title_exists(db, QStringLiteral("日"), QStringLiteral("a")), false);
}

TEST_F(Records, SaveStoresContentAndTimeOfThatRecordOnly)
{
    ASSERT_TRUE(store::save_content(db, ref(diary, QStringLiteral("a")), QStringLiteral("{\\rtf1 new}"), QStringLiteral("T1")));
    QStringList expected = before;
    expected[1] = QStringLiteral("日记|1|{\\rtf1 new}|a|created|T1");
    EXPECT_EQ(record_rows(), expected);
    EXPECT_EQ(store::record_content(db, ref(diary, QStringLiteral("a"))), QStringLiteral("{\\rtf1 new}"));

    // Saving an empty content is a save too.
    ASSERT_TRUE(store::save_content(db, ref(diary, QStringLiteral("a")), QString(), QStringLiteral("T2")));
    EXPECT_EQ(record_rows()[1], QStringLiteral("日记|1||a|created|T2"));
}

TEST_F(Records, SaveThatChangesNoRowFails)
{
    EXPECT_FALSE(store::save_content(db, ref(diary, QStringLiteral("A")), QStringLiteral("lost?"), QStringLiteral("T")));
    EXPECT_FALSE(store::save_content(db, ref(diary, QString()), QStringLiteral("lost?"), QStringLiteral("T")));
    EXPECT_EQ(record_rows(), before);
}

TEST_F(Records, RefusedSaveChangesNothing)
{
    // The time of the save cannot be stored, so neither is the content.
    refuse(QStringLiteral("update of 修改时间"));
    EXPECT_FALSE(store::save_content(db, ref(diary, QStringLiteral("b")), QStringLiteral("new"), QStringLiteral("T")));
    EXPECT_EQ(record_rows(), before);
    EXPECT_EQ(store::record_content(db, ref(diary, QStringLiteral("b"))), QStringLiteral("content b"));
}

TEST_F(Records, SaveOnAClosedDatabaseFails)
{
    db.close();
    EXPECT_FALSE(store::save_content(db, ref(diary, QStringLiteral("b")), QStringLiteral("new"), QStringLiteral("T")));
    EXPECT_FALSE(store::insert_record(db, diary, 4, QStringLiteral("d"), QStringLiteral("t"), QStringLiteral("t")));
    EXPECT_FALSE(store::delete_record(db, ref(diary, QStringLiteral("a")), 1));
    EXPECT_FALSE(store::rename_record(db, ref(diary, QStringLiteral("a")), QStringLiteral("z"), QStringLiteral("t")));
    EXPECT_FALSE(store::swap_positions(db, ref(diary, QStringLiteral("a")), 2, ref(diary, QStringLiteral("b")), 1));
    // Reads that fail give no value, not an empty one.
    EXPECT_EQ(store::title_exists(db, diary, QStringLiteral("a")), std::nullopt);
    EXPECT_EQ(store::record_content(db, ref(diary, QStringLiteral("b"))), std::nullopt);
    ASSERT_TRUE(db.open(path, store_test::key));
    EXPECT_EQ(record_rows(), before);
}

TEST_F(Records, InsertAddsARecordWithoutContent)
{
    ASSERT_TRUE(store::insert_record(db, diary, 4, QStringLiteral("日记4"), QStringLiteral("C"), QStringLiteral("M")));
    QStringList expected = before;
    expected << QStringLiteral("日记|4||日记4|C|M");
    EXPECT_EQ(record_rows(), expected);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from 文章管理 where 文章内容 is null")), 2);
    EXPECT_EQ(store::record_titles(db, diary), (QStringList{"a", "b", "c", "日记4"}));
}

TEST_F(Records, RefusedInsertAddsNothing)
{
    refuse(QStringLiteral("insert"));
    EXPECT_FALSE(store::insert_record(db, diary, 4, QStringLiteral("d"), QStringLiteral("C"), QStringLiteral("M")));
    EXPECT_EQ(record_rows(), before);
}

TEST_F(Records, DeleteClosesTheGapOfItsCatalogOnly)
{
    ASSERT_TRUE(store::delete_record(db, ref(diary, QStringLiteral("a")), 1));
    EXPECT_EQ(record_rows(), (QStringList{
                                 QStringLiteral("日记|1|content b|b|created|modified"),
                                 QStringLiteral("工作|1|work a|a|created|modified"),
                                 QStringLiteral("日记|2|content c|c|created|modified"),
                                 QStringLiteral("工作|2|work b|b|created|modified"),
                             }));
    EXPECT_EQ(store::record_titles(db, diary), (QStringList{"b", "c"}));

    // The last one: nothing else moves.
    ASSERT_TRUE(store::delete_record(db, ref(diary, QStringLiteral("c")), 2));
    EXPECT_EQ(store::record_titles(db, diary), QStringList{"b"});
    EXPECT_EQ(store::record_titles(db, work), (QStringList{"a", "b"}));
}

TEST_F(Records, DeleteInTheMiddleKeepsPositionsWhole)
{
    ASSERT_TRUE(store::delete_record(db, ref(diary, QStringLiteral("b")), 2));
    auto result = db.query(QStringLiteral("select 文章标题, 文章位置 from 文章管理 where 文章所属 = ? order by 文章位置"), {diary});
    QStringList rows;
    for (bool row = result.first(); row; row = result.next())
        rows << result.text(1) + QLatin1Char('@') + result.text(2);
    EXPECT_EQ(rows, (QStringList{"a@1", "c@2"}));
}

TEST_F(Records, DeleteOfAMissingRecordChangesNothing)
{
    EXPECT_FALSE(store::delete_record(db, ref(diary, QStringLiteral("A")), 1));
    EXPECT_FALSE(store::delete_record(db, ref(QStringLiteral("other"), QStringLiteral("a")), 1));
    EXPECT_EQ(record_rows(), before);
}

TEST_F(Records, RefusedDeleteChangesNothing)
{
    // The delete goes through, then moving the later records is refused.
    refuse(QStringLiteral("update of 文章位置"));
    EXPECT_FALSE(store::delete_record(db, ref(diary, QStringLiteral("a")), 1));
    EXPECT_EQ(record_rows(), before);
}

TEST_F(Records, RenameSetsTitleAndTime)
{
    ASSERT_TRUE(store::rename_record(db, ref(diary, QStringLiteral("b")), QStringLiteral("B 新"), QStringLiteral("T9")));
    QStringList expected = before;
    expected[0] = QStringLiteral("日记|2|content b|B 新|created|T9");
    EXPECT_EQ(record_rows(), expected);
    EXPECT_EQ(store::record_titles(db, diary), (QStringList{"a", "B 新", "c"}));
}

TEST_F(Records, RenameOfAMissingRecordChangesNothing)
{
    EXPECT_FALSE(store::rename_record(db, ref(diary, QStringLiteral("B")), QStringLiteral("x"), QStringLiteral("T")));
    EXPECT_EQ(record_rows(), before);
}

TEST_F(Records, RefusedRenameKeepsTheOldTime)
{
    // The title cannot be stored, so neither is the time of the rename.
    refuse(QStringLiteral("update of 文章标题"));
    EXPECT_FALSE(store::rename_record(db, ref(diary, QStringLiteral("b")), QStringLiteral("x"), QStringLiteral("T")));
    EXPECT_EQ(record_rows(), before);
}

TEST_F(Records, RepeatedTitlesStayApart)
{
    // Two rows under one title (a notebook written elsewhere): each operation
    // acts on the row it names, and a rename never merges or moves the other.
    add_record(diary, QStringLiteral("4"), QStringLiteral("c"));
    ASSERT_TRUE(db.execute(QStringLiteral("update 文章管理 set 文章内容 = 'content c2' where 文章位置 = '4'")).ok);
    const store::CatalogRecords listed = store::catalog_records(db, diary).value();
    ASSERT_EQ(listed.titles, (QStringList{"a", "b", "c", "c"}));
    ASSERT_EQ(listed.rows.size(), 4);
    const store::RecordRef first{diary, QStringLiteral("c"), listed.rows[2]};
    const store::RecordRef second{diary, QStringLiteral("c"), listed.rows[3]};
    ASSERT_NE(first.row, second.row);
    EXPECT_EQ(store::record_content(db, first), QStringLiteral("content c"));
    EXPECT_EQ(store::record_content(db, second), QStringLiteral("content c2"));
    EXPECT_EQ(store::record_properties(db, second).value().position, QStringLiteral("4"));

    QStringList expected = record_rows();
    ASSERT_TRUE(store::save_content(db, second, QStringLiteral("new c2"), QStringLiteral("T1")));
    expected[5] = QStringLiteral("日记|4|new c2|c|created|T1");
    EXPECT_EQ(record_rows(), expected);

    ASSERT_TRUE(store::rename_record(db, second, QStringLiteral("c2"), QStringLiteral("T2")));
    expected[5] = QStringLiteral("日记|4|new c2|c2|created|T2");
    EXPECT_EQ(record_rows(), expected);

    // A row that does not hold that catalog and title is no record.
    const store::RecordRef mixed{diary, QStringLiteral("b"), first.row};
    EXPECT_EQ(store::record_content(db, mixed), QString());
    EXPECT_FALSE(store::save_content(db, mixed, QStringLiteral("lost?"), QStringLiteral("T")));
    EXPECT_FALSE(store::rename_record(db, mixed, QStringLiteral("x"), QStringLiteral("T")));
    EXPECT_FALSE(store::delete_record(db, mixed, 2));
    EXPECT_FALSE(store::swap_positions(db, mixed, 3, first, 2));
    EXPECT_EQ(record_rows(), expected);
}

TEST_F(Records, ListedRowsFollowThePositionOrder)
{
    // Stored out of order: each title keeps its own row.
    const store::CatalogRecords listed = store::catalog_records(db, diary).value();
    ASSERT_EQ(listed.titles, (QStringList{"a", "b", "c"}));
    ASSERT_EQ(listed.rows.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(listed.rows[i], ref(diary, listed.titles[i]).row) << i;
    // Positions read out of place go the sorting way: the rows go with them.
    add_record(diary, QStringLiteral("2"), QStringLiteral("d"));
    const store::CatalogRecords sorted = store::catalog_records(db, diary).value();
    ASSERT_EQ(sorted.titles, (QStringList{"a", "b", "d", "c"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sorted.rows[i], ref(diary, sorted.titles[i]).row) << i;
}

TEST_F(Records, EachOperationWritesEachOfItsRowsOnce)
{
    // An update rewrites its row whole, note included: every row update is
    // logged, so a second write of one row shows.
    ASSERT_TRUE(db.execute(QStringLiteral("create table writes(id INTEGER)")).ok);
    ASSERT_TRUE(db.execute(QStringLiteral("create trigger log_writes after update on 文章管理 "
                                          "begin insert into writes values(old.编号); end"))
                    .ok);
    add_record(diary, QStringLiteral("4"), QStringLiteral("d"), QStringLiteral("content d"));
    ASSERT_TRUE(db.execute(QStringLiteral("delete from writes")).ok);
    auto writes = [this] {
        QStringList ids;
        auto rows = db.query(QStringLiteral("select id from writes order by id"));
        for (bool row = rows.first(); row; row = rows.next())
            ids << rows.text(1);
        db.execute(QStringLiteral("delete from writes"));
        return ids;
    };
    const QString b_id = QStringLiteral("1"), c_id = QStringLiteral("4"), d_id = QStringLiteral("6");

    ASSERT_TRUE(store::save_content(db, ref(diary, QStringLiteral("b")), QStringLiteral("new b"), QStringLiteral("T1")));
    EXPECT_EQ(writes(), QStringList{b_id}) << "save";
    ASSERT_TRUE(store::rename_record(db, ref(diary, QStringLiteral("b")), QStringLiteral("bb"), QStringLiteral("T2")));
    EXPECT_EQ(writes(), QStringList{b_id}) << "rename";
    ASSERT_TRUE(store::delete_record(db, ref(diary, QStringLiteral("bb")), 2));
    EXPECT_EQ(writes(), (QStringList{c_id, d_id})) << "delete: the two later records, once each";
    EXPECT_EQ(store::record_titles(db, diary), (QStringList{"a", "c", "d"}));
}

TEST_F(Records, SwapExchangesTwoPositions)
{
    ASSERT_TRUE(store::swap_positions(db, ref(diary, QStringLiteral("b")), 3, ref(diary, QStringLiteral("c")), 2));
    EXPECT_EQ(store::record_titles(db, diary), (QStringList{"a", "c", "b"}));
    EXPECT_EQ(store::record_titles(db, work), (QStringList{"a", "b"}));
}

TEST_F(Records, SwapWithAMissingRecordChangesNothing)
{
    EXPECT_FALSE(store::swap_positions(db, ref(diary, QStringLiteral("b")), 3, ref(diary, QStringLiteral("C")), 2));
    EXPECT_FALSE(store::swap_positions(db, ref(diary, QStringLiteral("B")), 3, ref(diary, QStringLiteral("c")), 2));
    EXPECT_EQ(record_rows(), before);
}

TEST_F(Records, RefusedSwapChangesNothing)
{
    // The first update goes through, then the second is refused.
    ASSERT_TRUE(db.execute(QStringLiteral("create trigger refuse before update of 文章位置 on 文章管理 "
                                          "when old.文章标题 = 'c' begin select raise(abort, 'refused'); end"))
                    .ok);
    EXPECT_FALSE(store::swap_positions(db, ref(diary, QStringLiteral("b")), 3, ref(diary, QStringLiteral("c")), 2));
    EXPECT_EQ(record_rows(), before);
}

TEST_F(Records, PropertiesOfARecord)
{
    const store::RecordProperties p = store::record_properties(db, ref(diary, QStringLiteral("c"))).value();
    EXPECT_EQ(p.catalog, diary);
    EXPECT_EQ(p.position, QStringLiteral("3"));
    EXPECT_EQ(p.title, QStringLiteral("c"));
    EXPECT_EQ(p.created, QStringLiteral("created"));
    EXPECT_EQ(p.modified, QStringLiteral("modified"));

    const store::RecordProperties none = store::record_properties(db, ref(diary, QString())).value();
    for (const QString& text : {none.catalog, none.position, none.title, none.created, none.modified})
        EXPECT_EQ(text, QString());
}

TEST_F(Records, AwkwardTitlesGoThroughEveryOperation)
{
    const QStringList titles = {QStringLiteral("'; drop table 文章管理; --"), QStringLiteral("it's \"quoted\""),
                                QStringLiteral("50% -- off"), QStringLiteral("Abc"), QStringLiteral("abc")};
    long long position = 4;
    for (const QString& title : titles)
        ASSERT_TRUE(store::insert_record(db, diary, position++, title, QStringLiteral("C"), QStringLiteral("M")));
    EXPECT_EQ(store::record_titles(db, diary), QStringList({"a", "b", "c"}) + titles);
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        EXPECT_EQ(store::title_exists(db, diary, title), true);
        ASSERT_TRUE(store::save_content(db, ref(diary, title), QStringLiteral("body of ") + title, QStringLiteral("S")));
    }
    for (const QString& title : titles)
        EXPECT_EQ(store::record_content(db, ref(diary, title)), QStringLiteral("body of ") + title);

    ASSERT_TRUE(store::rename_record(db, ref(diary, titles[0]), titles[0] + QStringLiteral("!"), QStringLiteral("R")));
    ASSERT_TRUE(store::delete_record(db, ref(diary, titles[3]), 7));   // "Abc" goes, "abc" stays
    EXPECT_EQ(store::record_titles(db, diary),
              (QStringList{"a", "b", "c", titles[0] + QStringLiteral("!"), titles[1], titles[2], titles[4]}));
    EXPECT_EQ(store::record_content(db, ref(diary, titles[4])), QStringLiteral("body of abc"));
}

TEST_F(Records, ATitleThatHoldsNoValueIsARecordLikeAnyOther)
{
    // Written by hand or by another program: one record without a title, one
    // with an empty one. Both are listed as the empty text; each is found by
    // its own row.
    ASSERT_TRUE(db.execute(QStringLiteral("insert into 文章管理(文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间) "
                                          "values('日记', '4', 'no title', NULL, 'created', 'modified')"))
                    .ok);
    add_record(diary, QStringLiteral("5"), QString(), QStringLiteral("empty title"));
    const store::CatalogRecords listed = store::catalog_records(db, diary).value();
    ASSERT_EQ(listed.titles, (QStringList{"a", "b", "c", "", ""}));
    const store::RecordRef untitled{diary, QString(), listed.rows[3]};
    const store::RecordRef empty{diary, QString(), listed.rows[4]};
    ASSERT_EQ(db.query(QStringLiteral("select 文章标题 is null from 文章管理 where 编号 = ?"),
                       {QString::number(untitled.row)})
                  .text(1),
              QStringLiteral("1"));

    EXPECT_EQ(store::record_content(db, untitled), QStringLiteral("no title"));
    EXPECT_EQ(store::record_content(db, empty), QStringLiteral("empty title"));
    EXPECT_EQ(store::record_properties(db, untitled)->position, QStringLiteral("4"));
    EXPECT_EQ(store::record_properties(db, untitled)->created, QStringLiteral("created"));

    // The title is still checked: another title never reaches the row, and
    // the empty text never reaches a titled one.
    QStringList expected = record_rows();
    const store::RecordRef wrong_title{diary, QStringLiteral("a"), untitled.row};
    const store::RecordRef wrong_row{diary, QString(), ref(diary, QStringLiteral("c")).row};
    const store::RecordRef wrong_catalog{work, QString(), untitled.row};
    for (const store::RecordRef& stale : {wrong_title, wrong_row, wrong_catalog}) {
        EXPECT_EQ(store::record_content(db, stale), QString());
        EXPECT_FALSE(store::save_content(db, stale, QStringLiteral("lost?"), QStringLiteral("T")));
        EXPECT_FALSE(store::rename_record(db, stale, QStringLiteral("x"), QStringLiteral("T")));
        EXPECT_FALSE(store::delete_record(db, stale, 4));
        EXPECT_FALSE(store::swap_positions(db, stale, 3, ref(diary, QStringLiteral("c")), 4));
    }
    EXPECT_EQ(record_rows(), expected);

    ASSERT_TRUE(store::save_content(db, untitled, QStringLiteral("saved"), QStringLiteral("T1")));
    expected[5] = QStringLiteral("日记|4|saved||created|T1");
    EXPECT_EQ(record_rows(), expected);
    // Up past c, and back down.
    ASSERT_TRUE(store::swap_positions(db, ref(diary, QStringLiteral("c")), 4, untitled, 3));
    EXPECT_EQ(store::record_titles(db, diary), (QStringList{"a", "b", "", "c", ""}));
    ASSERT_TRUE(store::swap_positions(db, untitled, 4, ref(diary, QStringLiteral("c")), 3));
    EXPECT_EQ(record_rows(), expected);

    ASSERT_TRUE(store::rename_record(db, untitled, QStringLiteral("named"), QStringLiteral("T2")));
    expected[5] = QStringLiteral("日记|4|saved|named|created|T2");
    EXPECT_EQ(record_rows(), expected);
    EXPECT_TRUE(store::title_exists(db, diary, QStringLiteral("named")));

    // The empty title is its own record all along; a delete takes it alone.
    ASSERT_TRUE(store::delete_record(db, empty, 5));
    expected.removeAt(6);
    EXPECT_EQ(record_rows(), expected);
}

TEST_F(Records, DeletingAnUntitledRecordClosesTheGap)
{
    ASSERT_TRUE(db.execute(QStringLiteral("insert into 文章管理(文章所属, 文章位置, 文章标题) values('日记', '2', NULL)")).ok);
    ASSERT_TRUE(db.execute(QStringLiteral("update 文章管理 set 文章位置 = '3' where 文章标题 = 'b' and 文章所属 = '日记'")).ok);
    ASSERT_TRUE(db.execute(QStringLiteral("update 文章管理 set 文章位置 = '4' where 文章标题 = 'c' and 文章所属 = '日记'")).ok);
    const store::CatalogRecords listed = store::catalog_records(db, diary).value();
    ASSERT_EQ(listed.titles, (QStringList{"a", "", "b", "c"}));
    ASSERT_TRUE(store::delete_record(db, {diary, QString(), listed.rows[1]}, 2));
    EXPECT_EQ(record_rows(), before);
}
