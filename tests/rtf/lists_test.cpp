// Bulleted lists: read in one pass however long, and written back with
// every paragraph's bullet and indents.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_reader.h"
#include "rtf_test_support.h"

using rtf_test::describe_all;
using rtf_test::describe_block;
using rtf_test::fixture_bytes;
using rtf_test::raw_text;

namespace {

QStringList blocks_of(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) out << b.text() + u' ' + describe_block(doc, b.position());
    return out;
}

TEST(Lists, BulletsAndIndentsSurviveReadingAndWritingBack)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    platform::rtf::read(QByteArrayView(fixture_bytes(QStringLiteral("bulleted_lists.rtf"))), &doc);
    const QStringList expected{
        QStringLiteral("one align=1 left=20 first=-20 right=0 bullet=1"),
        QStringLiteral("two align=1 left=20 first=-20 right=0 bullet=1"),
        QStringLiteral(" align=1 left=20 first=-20 right=0 bullet=1"),
        QStringLiteral("three align=1 left=20 first=-20 right=0 bullet=1"),
        QStringLiteral("between align=1 left=0 first=0 right=0 bullet=0"),
        QStringLiteral("inner align=1 left=60 first=-30 right=20 bullet=1"),
        QStringLiteral("bold item align=1 left=60 first=-30 right=20 bullet=1"),
        QStringLiteral("centred align=4 left=20 first=-20 right=0 bullet=1"),
        QStringLiteral("after align=1 left=0 first=0 right=0 bullet=0"),
    };
    EXPECT_EQ(blocks_of(doc), expected);

    const QByteArray written = platform::rtf::write_bytes(doc);
    // a run of bullets with one paragraph format states it once, then only
    // each paragraph's bullet text
    EXPECT_EQ(written.count("{\\pntext"), 7);
    EXPECT_EQ(written.count("{\\*\\pn"), 3) << written.toStdString();
    QTextDocument back;
    back.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    platform::rtf::read(QByteArrayView(written), &back);
    EXPECT_EQ(blocks_of(back), expected);
    EXPECT_EQ(describe_all(back), describe_all(doc));
    EXPECT_EQ(platform::rtf::write_bytes(back), written);
}

TEST(Lists, ABulletTakesItsParagraphsFormatNotTheDocumentDefault)
{
    // the bullet text comes before the paragraph's size and font, as a
    // rich-edit control writes it; the document's default is far larger
    const QByteArray note =
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}"
        "{\\f2\\fswiss\\fcharset0 Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;}\\pard{\\pntext\\f1\\'b7\\tab}"
        "{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200\\f0\\fs18 one\\par"
        "{\\pntext\\f1\\'b7\\tab}\\f2\\fs28\\cf1 two\\f0\\fs18 small\\par"
        "{\\pntext\\f1\\'b7\\tab}\\par"
        "\\pard plain\\par}";
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("宋体"), 20));
    platform::rtf::read(QByteArrayView(note), &doc);
    struct Expect {
        const char* text;
        const char* family;
        double points;
    };
    const Expect expected[] = {{"one", "Arial", 9}, {"twosmall", "Courier New", 14}, {"", "Arial", 9}};
    QTextBlock block = doc.begin();
    for (const Expect& e : expected) {
        ASSERT_TRUE(block.isValid());
        SCOPED_TRACE(e.text);
        EXPECT_EQ(block.text(), QString::fromLatin1(e.text));
        ASSERT_NE(block.textList(), nullptr);
        const QFont bullet = block.charFormat().font();
        EXPECT_EQ(bullet.families().value(0), QString::fromLatin1(e.family));
        EXPECT_EQ(bullet.pointSizeF(), e.points);
        block = block.next();
    }
    EXPECT_EQ(block.text(), "plain");
    EXPECT_EQ(block.textList(), nullptr);
    // what the document states is written back as it was read
    const QByteArray written = platform::rtf::write_bytes(doc);
    QTextDocument back;
    back.setDefaultFont(QFont(QStringLiteral("宋体"), 20));
    platform::rtf::read(QByteArrayView(written), &back);
    EXPECT_EQ(describe_all(back), describe_all(doc));
    EXPECT_EQ(platform::rtf::write_bytes(back), written);
}

TEST(Lists, ALongListIsBulletedToItsEndAndWrittenAsOneRun)
{
    const int n = 5 * platform::rtf::max_list_length + 3;
    QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1\\fcharset2 Symbol;}}\\pard{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}\\li600\\fi-300 ";
    for (int i = 0; i < n; ++i) rtf += "{\\pntext\\f1\\'b7\\tab}item " + QByteArray::number(i) + "\\par\n";
    rtf += "\\pard plain\\par}";
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    ASSERT_EQ(doc.blockCount(), n + 1);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const bool last = !b.next().isValid();
        EXPECT_EQ(b.textList() != nullptr, !last) << b.blockNumber();
        EXPECT_EQ(b.blockFormat().leftMargin(), last ? 0 : 40) << b.blockNumber();
        if (!last) EXPECT_EQ(b.textList()->format().style(), QTextListFormat::ListDisc);
    }
    // neighbours share their list up to its length
    EXPECT_EQ(doc.findBlockByNumber(0).textList(), doc.findBlockByNumber(platform::rtf::max_list_length - 1).textList());

    const QByteArray written = platform::rtf::write_bytes(doc);
    EXPECT_EQ(written.count("\\pard"), 2);
    EXPECT_EQ(written.count("{\\pntext"), n);
    QTextDocument back;
    platform::rtf::read(QByteArrayView(written), &back);
    EXPECT_EQ(raw_text(back), raw_text(doc));
    EXPECT_EQ(describe_all(back), describe_all(doc));
    EXPECT_EQ(platform::rtf::write_bytes(back), written);
}

}  // namespace
