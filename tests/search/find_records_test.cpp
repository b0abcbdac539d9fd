// Finding records by a part of their title: % and _ keep their wildcard
// meaning, every other character is itself, letters match in any case, and
// nothing but titles, catalogs and times is read.
#include "platform/database/like_function.h"
#include "store/records.h"
#include "store/store_helpers.h"

using store_test::Notebook;

namespace {

TEST(LikeMatches, WildcardsCaseAndWidth)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"%%", "", true},
        {"%%", "anything", true},
        {"abc", "abc", true},
        {"abc", "abcd", false},
        {"%abc%", "xxABCxx", true},
        {"%abc%", "ＡＢＣ", true},
        {"%ａｂｃ%", "ABC", true},
        {"%σ%", "ΑΣ", true},          // Greek capital sigma folds to σ
        {"%ς%", "Σ", true},           // final sigma too
        {"%привет%", "ПРИВЕТ мир", true},
        {"%ß%", "ẞ", true},
        {"a_c", "abc", true},
        {"a_c", "ac", false},
        {"a_c", "a中c", true},         // _ is one character, not one byte
        {"%中%", "字谢", false},       // GBK bytes of 字谢 hold those of 中
        {"%中%", "中文", true},
        {"%50%%", "50%", true},
        {"%50%%", "500", true},
        {"%a_b%", "axb", true},
        {"%O'Brien%", "o'brien", true},
        {"%[x%", "[x]", true},
        {"%[x%", "x", false},
        {"%％%", "%", true},           // a full-width ％ is a character, not a wildcard
        {"%％%", "abc", false},
        {"%＿%", "_", true},
        {"%＿%", "a", false},
        {"a%b%c", "aXXbYYc", true},
        {"a%b%c", "aXXcYYb", false},
        {"%%%%%%%%%%%%%%%%%%%%b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::sqlite::like_matches(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.matches)
            << c.pattern << " / " << c.text;
}

class FindRecords : public Notebook {
protected:
    void SetUp() override
    {
        Notebook::SetUp();
        const char* titles[] = {"50%", "500", "a_b", "axb", "O'Brien", "[x", "x]", "ABC",
                                "ＡＢＣ", "字谢", "中文", "Ωmega", "Привет", "plain"};
        int position = 0;
        for (const char* title : titles)
            add_record(QStringLiteral("日记"), QString::number(++position), QString::fromUtf8(title),
                       QStringLiteral("{\\rtf1 note}"));
        add_record(QStringLiteral("工作"), QStringLiteral("1"), QStringLiteral("ABC"));
    }
    QStringList titles_found(const QString& text)
    {
        QStringList out;
        const store::FoundRecords found = store::find_records(db, text).value();
        for (const store::FoundRecord r : found)
            out << r.title + QLatin1Char('@') + r.catalog;
        return out;
    }
};

} // namespace

TEST_F(FindRecords, WildcardsAndLiteralsAsTheUserTypesThem)
{
    struct Case {
        const char* text;
        QStringList found;   // in the table's order
    };
    const Case cases[] = {
        {"50%", {"50%@日记", "500@日记"}},
        {"a_b", {"a_b@日记", "axb@日记"}},
        {"O'Brien", {"O'Brien@日记"}},
        {"o'b", {"O'Brien@日记"}},
        {"[x", {"[x@日记"}},
        {"abc", {"ABC@日记", "ＡＢＣ@日记", "ABC@工作"}},
        {"中", {"中文@日记"}},
        {"ω", {"Ωmega@日记"}},
        {"привет", {"Привет@日记"}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titles_found(QString::fromUtf8(c.text)), c.found) << c.text;
}

TEST_F(FindRecords, AnEmptyTextListsEveryRecordInTableOrder)
{
    const QStringList all = titles_found(QString());
    ASSERT_EQ(all.size(), 15);
    EXPECT_EQ(all.first(), QStringLiteral("50%@日记"));
    EXPECT_EQ(all.last(), QStringLiteral("ABC@工作"));
}

TEST_F(FindRecords, GivesTheStoredTextsOfTitleCatalogAndTimes)
{
    ASSERT_TRUE(db.execute(QStringLiteral("update 文章管理 set 建立时间 = 'c1', 修改时间 = null where 文章标题 = 'plain'")).ok);
    const store::FoundRecords found = store::find_records(db, QStringLiteral("plai")).value();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].title, QStringLiteral("plain"));
    EXPECT_EQ(found[0].catalog, QStringLiteral("日记"));
    EXPECT_EQ(found[0].created, QStringLiteral("c1"));
    EXPECT_EQ(found[0].modified, QString());
}

TEST_F(FindRecords, AClosedDatabaseReadsNothing)
{
    db.close();
    // Not an empty result: a read that failed.
    EXPECT_FALSE(store::find_records(db, QString()).has_value());
}

namespace {

// Titles of every length, a title longer than the blocks the result keeps
// its texts in among them, each found as it was stored.
class FindRecordsOfAnyLength : public Notebook {};

} // namespace

TEST_F(FindRecordsOfAnyLength, EveryTextComesBackAsStored)
{
    const QStringList titles = {
        QStringLiteral("长"),
        QStringLiteral(""),
        QString(400'000, QChar(0x957F)),            // 长 x 400,000: 1.2 MB of UTF-8, more than a block
        QStringLiteral("e\u0301 combining"),
        QString(200'000, QLatin1Char('a')) + QStringLiteral("长"),
        QStringLiteral("😀 outside the BMP"),
    };
    int position = 0;
    for (const QString& title : titles)
        add_record(QStringLiteral("日记"), QString::number(++position), title);
    ASSERT_TRUE(db.execute(QStringLiteral("update 文章管理 set 文章所属 = null, 建立时间 = '' where 文章位置 = '4'")).ok);

    const store::FoundRecords found = store::find_records(db, QString()).value();
    ASSERT_EQ(found.size(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(found[i].title, titles[i]) << i;
        EXPECT_EQ(found.text(i, store::FoundRecords::title), titles[i]) << i;
        EXPECT_EQ(found[i].catalog, i == 3 ? QString() : QStringLiteral("日记")) << i;
    }
    EXPECT_EQ(found[3].created, QString());
    EXPECT_EQ(found.text(-1, store::FoundRecords::title), QString()) << "out of range";
    EXPECT_EQ(found.text(titles.size(), store::FoundRecords::catalog), QString()) << "out of range";

    // Two results one after the other keep their own texts.
    store::FoundRecords both = store::find_records(db, QStringLiteral("长")).value();
    const qsizetype first = both.size();
    both.append(store::find_records(db, QStringLiteral("combining")).value());
    ASSERT_EQ(first, 3);
    ASSERT_EQ(both.size(), 4);
    EXPECT_EQ(both[0].title, titles[0]);
    EXPECT_EQ(both[1].title, titles[2]);
    EXPECT_EQ(both[2].title, titles[4]);
    EXPECT_EQ(both[3].title, titles[3]);
    EXPECT_EQ(both[3].catalog, QString());
}
