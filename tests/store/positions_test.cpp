// Position texts and the position-ordered load of the catalog selector and the
// record list.
#include "store/positions.h"
#include "store/records.h"
#include "store_helpers.h"

#include <limits>

using store_test::Notebook;

TEST(ToPosition, ReadsLikeStrtolAndGivesZeroOnOverflow)
{
    struct Case {
        QString text;
        long long expected;
    };
    const Case cases[] = {
        {QStringLiteral("1"), 1},
        {QStringLiteral("10"), 10},
        {QStringLiteral("007"), 7},
        {QStringLiteral(" 7"), 7},
        {QStringLiteral("\t\n\v\f\r 8"), 8},
        {QStringLiteral("+2"), 2},
        {QStringLiteral("-1"), -1},
        {QStringLiteral("3abc"), 3},
        {QStringLiteral("1 2"), 1},
        {QStringLiteral("4.9"), 4},
        {QStringLiteral("abc"), 0},
        {QString(), 0},
        {QStringLiteral("0"), 0},
        {QStringLiteral("+"), 0},
        {QStringLiteral("-"), 0},
        {QStringLiteral(" + 5"), 0},
        {QStringLiteral("--5"), 0},
        {QStringLiteral("０"), 0},         // a full-width digit is no digit
        {QStringLiteral("\u30005"), 0},    // nor is an ideographic space a blank
        {QStringLiteral("99999999999999999999"), 0},
        {QStringLiteral("9223372036854775807"), std::numeric_limits<long long>::max()},
        {QStringLiteral("9223372036854775808"), 0},
        {QStringLiteral("-9223372036854775808"), std::numeric_limits<long long>::min()},
        {QStringLiteral("-9223372036854775809"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::to_position(c.text), c.expected) << '"' << c.text.toStdString() << '"';
}

namespace {

struct Row {
    const char* position;
    const char* name;
};

struct OrderCase {
    const char* what;
    std::vector<Row> rows;   // stored in this order
    QStringList expected;
};

} // namespace

class CatalogOrder : public Notebook {};

TEST_F(CatalogOrder, FollowsThePositionOrderedLoad)
{
    const std::vector<OrderCase> cases = {
        {"empty table", {}, {}},
        {"stored in reverse, ordered as numbers",
         {{"10", "j"}, {"9", "i"}, {"8", "h"}, {"7", "g"}, {"6", "f"}, {"5", "e"}, {"4", "d"}, {"3", "c"}, {"2", "b"}, {"1", "a"}},
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
        {"stored rotated", {{"2", "b"}, {"3", "c"}, {"4", "d"}, {"1", "a"}}, {"a", "b", "c", "d"}},
        {"a gap hides positions above the row count", {{"1", "A"}, {"2", "B"}, {"4", "C"}}, {"A", "B"}},
        {"a gap within the row count is skipped", {{"1", "A"}, {"4", "D"}, {"2", "B"}, {"9", "x"}}, {"A", "B", "D"}},
        {"equal positions keep the stored order", {{"2", "X"}, {"1", "A"}, {"2", "Y"}, {"2", "Z"}}, {"A", "X", "Y", "Z"}},
        {"odd position texts",
         {{"+2", "b"}, {" 1", "a"}, {"3abc", "c"}, {"abc", "none"}, {"0", "zero"}, {"-1", "negative"},
          {"99999999999999999999", "huge"}},
         {"a", "b", "c"}},
        {"blank names are names", {{"2", " "}, {"1", ""}}, {"", " "}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db.execute(QStringLiteral("delete from 目录管理")).ok);
        for (const Row& row : c.rows)
            add_catalog(QString::fromUtf8(row.position), QString::fromUtf8(row.name));
        EXPECT_EQ(store::catalog_names(db), c.expected);
    }
}

namespace {

struct Record {
    const char* catalog;
    const char* position;
    const char* title;
};

struct RecordCase {
    const char* what;
    std::vector<Record> rows;   // stored in this order
    const char* catalog;
    QStringList expected;
};

} // namespace

class RecordOrder : public Notebook {};

TEST_F(RecordOrder, FollowsThePositionOrderedLoad)
{
    const std::vector<RecordCase> cases = {
        {"no records", {}, "日记", {}},
        {"stored in reverse",
         {{"日记", "3", "c"}, {"日记", "2", "b"}, {"日记", "1", "a"}}, "日记", {"a", "b", "c"}},
        {"n counts the whole table: five rows",
         {{"日记", "1", "d1"}, {"工作", "1", "w1"}, {"日记", "4", "d4"}, {"工作", "2", "w2"}, {"日记", "2", "d2"}},
         "日记", {"d1", "d2", "d4"}},
        {"n counts the whole table: three rows",
         {{"日记", "1", "d1"}, {"日记", "4", "d4"}, {"日记", "2", "d2"}}, "日记", {"d1", "d2"}},
        {"other catalogs never appear, even at matching positions",
         {{"工作", "1", "w1"}, {"日记", "1", "d1"}, {"日记 ", "2", "space"}, {"日", "2", "prefix"}, {"日记", "2", "d2"}},
         "日记", {"d1", "d2"}},
        {"catalog names differ in letter case", {{"Work", "1", "W"}, {"work", "1", "w"}}, "work", {"w"}},
        {"equal positions keep the stored order",
         {{"日记", "1", "first"}, {"日记", "1", "second"}, {"日记", "0", "zero"}, {"日记", "1", "third"}},
         "日记", {"first", "second", "third"}},
        {"odd position texts",
         {{"日记", "+2", "b"}, {"日记", " 1", "a"}, {"日记", "3abc", "c"}, {"日记", "abc", "none"},
          {"日记", "-1", "negative"}, {"日记", "99999999999999999999", "huge"}},
         "日记", {"a", "b", "c"}},
        {"an empty catalog name matches empty names only", {{"", "1", "orphan"}, {"日记", "1", "d1"}}, "", {"orphan"}},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(db.execute(QStringLiteral("delete from 文章管理")).ok);
        for (const Record& r : c.rows)
            add_record(QString::fromUtf8(r.catalog), QString::fromUtf8(r.position), QString::fromUtf8(r.title));
        EXPECT_EQ(store::record_titles(db, QString::fromUtf8(c.catalog)), c.expected);
    }
}

TEST_F(RecordOrder, ClosedDatabaseReadsNothing)
{
    add_catalog(QStringLiteral("1"), QStringLiteral("日记"));
    add_record(QStringLiteral("日记"), QStringLiteral("1"), QStringLiteral("a"));
    db.close();
    // Not empty lists: reads that failed.
    EXPECT_FALSE(store::catalog_names(db).has_value());
    EXPECT_FALSE(store::record_titles(db, QStringLiteral("日记")).has_value());
}

TEST_F(RecordOrder, AShuffledCatalogComesOutInOrder)
{
    // Positions 1..300 stored in a scrambled order, among another catalog's rows.
    constexpr int count = 300;
    QStringList expected;
    db.transaction([&] {
        for (int i = 0; i < count; ++i) {
            const int position = (i * 37) % count + 1;   // 37 and 300 share no factor
            add_record(QStringLiteral("日记"), QString::number(position), QStringLiteral("t%1").arg(position));
            add_record(QStringLiteral("工作"), QString::number(i + 1), QStringLiteral("w%1").arg(i));
        }
        return true;
    });
    for (int p = 1; p <= count; ++p)
        expected << QStringLiteral("t%1").arg(p);
    EXPECT_EQ(store::record_titles(db, QStringLiteral("日记")), expected);
}
