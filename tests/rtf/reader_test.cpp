// Reading rich-edit RTF and what other word processors write.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/rtf/rtf.h"
#include "rtf_test_support.h"

using rtf_test::describe_block;
using rtf_test::describe_char;
using rtf_test::fixture_bytes;
using rtf_test::raw_text;

namespace {

struct TextCase {
    const char* fixture;
    const char16_t* text;
};

const TextCase text_cases[] = {
    {"chinese_fonts_colours.rtf", u"中文红色 Arialblackauto\n舒体undergoneblue"},
    {"bullets_indents.rtf", u"第一\n第二\n居中\n居右\njustified\n首行"},
    {"picture.rtf", u"图\uFFFC后\n\uFFFC\uFFFCend"},
    {"outside_gbk.rtf", u"韩한\U0001F600x€y完"},
    {"symbols.rtf", u"a\tb\u2028c—d–e•f\u00A0g‘h’i“j”k{}\\"},
    {"code_pages.rtf", u"café 中文 日本 한국 \uF061\uF0B7 默认"},
    {"up_dn_highlight.rtf", u"baseupdownlitcbsupsubend\n\nempty-after"},
    // the footnote follows the text, headed by its number
    {"word.rtf", u"Title\nBefore link after.\nitem one\nitem two\na1\tb1\tc1\na2\t\tc2\nend\nnext\n1 foot"},
};

class ReaderText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReaderText, GivesTheTextWithParagraphsAndNoTrailingEmptyParagraph)
{
    const QByteArray rtf = fixture_bytes(QString::fromLatin1(GetParam().fixture));
    ASSERT_FALSE(rtf.isEmpty());
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    EXPECT_EQ(raw_text(doc), QString::fromUtf16(GetParam().text));
    // the same RTF as a QString reads the same
    QTextDocument from_string;
    platform::rtf::read(QString::fromLatin1(rtf), &from_string);
    EXPECT_EQ(raw_text(from_string), QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReaderText, ::testing::ValuesIn(text_cases));

struct CharCase {
    const char* fixture;
    int position;
    const char16_t* description;   // family|points|style|colour|highlight|baseline|valign|charset
};

const CharCase char_cases[] = {
    {"chinese_fonts_colours.rtf", 0, u"宋体|9||auto|none|0|0|0"},
    {"chinese_fonts_colours.rtf", 2, u"黑体|12|b|#ff0000|none|0|0|0"},
    {"chinese_fonts_colours.rtf", 5, u"Arial|10||auto|none|0|0|0"},
    {"chinese_fonts_colours.rtf", 10, u"Arial|10||#000000|none|0|0|0"},   // explicit black
    {"chinese_fonts_colours.rtf", 15, u"Arial|10||auto|none|0|0|0"},      // \cf0: automatic
    {"chinese_fonts_colours.rtf", 20, u"方正舒体|14|i|auto|none|0|0|0"},   // not installed: name kept
    {"chinese_fonts_colours.rtf", 22, u"方正舒体|14|u|auto|none|0|0|0"},
    {"chinese_fonts_colours.rtf", 27, u"方正舒体|14|s|auto|none|0|0|0"},
    {"chinese_fonts_colours.rtf", 31, u"方正舒体|14||#0080ff|none|0|0|0"},
    {"up_dn_highlight.rtf", 4, u"宋体|12||auto|none|6|0|0"},
    {"up_dn_highlight.rtf", 6, u"宋体|12||auto|none|-4|0|0"},
    {"up_dn_highlight.rtf", 10, u"宋体|12||auto|#ffff00|0|0|0"},
    {"up_dn_highlight.rtf", 13, u"宋体|12||auto|#0000ff|0|0|0"},
    {"up_dn_highlight.rtf", 15, u"宋体|12||auto|none|0|1|0"},
    {"up_dn_highlight.rtf", 18, u"宋体|12||auto|none|0|2|0"},
    {"code_pages.rtf", 14, u"Symbol|10||auto|none|0|0|2"},
    {"code_pages.rtf", 17, u"Unset|10||auto|none|0|0|0"},
    {"word.rtf", 0, u"Arial|16|b|auto|none|0|0|0"},
    {"word.rtf", 13, u"Times New Roman|12|u|#ff0000|none|0|0|0"},   // field result keeps its format
};

class ReaderChars : public ::testing::TestWithParam<CharCase> {};

TEST_P(ReaderChars, GivesTheCharacterFormat)
{
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(fixture_bytes(QString::fromLatin1(GetParam().fixture))), &doc);
    EXPECT_EQ(describe_char(doc, GetParam().position), QString::fromUtf16(GetParam().description))
        << "at " << GetParam().position << " of " << GetParam().fixture;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReaderChars, ::testing::ValuesIn(char_cases));

struct BlockCase {
    const char* fixture;
    int block;
    const char* description;
};

const BlockCase block_cases[] = {
    {"bullets_indents.rtf", 0, "align=1 left=20 first=-20 right=0 bullet=1"},
    {"bullets_indents.rtf", 1, "align=1 left=20 first=-20 right=0 bullet=1"},
    {"bullets_indents.rtf", 2, "align=4 left=20 first=10 right=30 bullet=0"},
    {"bullets_indents.rtf", 3, "align=2 left=0 first=0 right=0 bullet=0"},
    {"bullets_indents.rtf", 4, "align=8 left=0 first=0 right=0 bullet=0"},
    {"bullets_indents.rtf", 5, "align=1 left=0 first=20 right=0 bullet=0"},
    {"word.rtf", 2, "align=1 left=48 first=-24 right=0 bullet=1"},
    {"word.rtf", 3, "align=1 left=48 first=-24 right=0 bullet=1"},
    {"word.rtf", 4, "align=1 left=0 first=0 right=0 bullet=0"},
};

TEST(Reader, GivesTheParagraphFormats)
{
    for (const BlockCase& c : block_cases) {
        QTextDocument doc;
        platform::rtf::read(QByteArrayView(fixture_bytes(QString::fromLatin1(c.fixture))), &doc);
        const QTextBlock block = doc.findBlockByNumber(c.block);
        ASSERT_TRUE(block.isValid()) << c.fixture << " block " << c.block;
        EXPECT_EQ(describe_block(doc, block.position()), QString::fromLatin1(c.description))
            << c.fixture << " block " << c.block;
    }
}

TEST(Reader, ConsecutiveBulletsShareOneList)
{
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(fixture_bytes(QStringLiteral("bullets_indents.rtf"))), &doc);
    EXPECT_EQ(doc.findBlockByNumber(0).textList(), doc.findBlockByNumber(1).textList());
}

TEST(Reader, ShowsPngAndKeepsOtherPicturesAndObjects)
{
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(fixture_bytes(QStringLiteral("picture.rtf"))), &doc);
    EXPECT_TRUE(describe_char(doc, 1).startsWith(QStringLiteral("picture:1:20x30:")));
    const QString wmf = describe_char(doc, 4);
    EXPECT_TRUE(wmf.startsWith(QStringLiteral("kept:{\\pict\\wmetafile8\\picw100"))) << wmf.toStdString();
    EXPECT_TRUE(wmf.endsWith(QStringLiteral("0c02}")));
    const QString object = describe_char(doc, 5);
    EXPECT_TRUE(object.startsWith(QStringLiteral("kept:{\\object\\objemb{\\*\\objclass Paint.Picture}")))
        << object.toStdString();
    EXPECT_TRUE(object.endsWith(QStringLiteral("{\\result{\\pict\\wmetafile8\\picw10\\pich10 0100}}}")));
}

TEST(Reader, PlainTextAndEmptyInput)
{
    QTextDocument doc;
    platform::rtf::read(QStringLiteral("第一行\r\n第二行\rthird\n{not rtf}"), &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("第一行\n第二行\nthird\n{not rtf}"));

    platform::rtf::read(QString(), &doc);
    EXPECT_EQ(raw_text(doc), QString());
    EXPECT_EQ(doc.blockCount(), 1);

    // bytes that are not RTF are GBK text
    const QByteArray gbk("\xd6\xd0\xce\xc4 text", 9);
    platform::rtf::read(QByteArrayView(gbk), &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("中文 text"));
}

TEST(Reader, UnicodeStringRtfTakesItsCharactersAsTheyAre)
{
    QTextDocument doc;
    platform::rtf::read(QStringLiteral("{\\rtf1\\ansi\\ansicpg936 直接的中文\\'d6\\'d0\\par}"), &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("直接的中文中"));
}

TEST(Reader, HexPairsAcrossTokensAndRawGbkBytes)
{
    QTextDocument doc;
    // raw 8-bit GBK bytes in the text are decoded like \'hh escapes
    platform::rtf::read(QByteArrayView("{\\rtf1\\ansi\\ansicpg936 \xd6\xd0\\'ce\\'c4}"), &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("中文"));
    // a lead byte with no partner is one replacement character, not lost text after it
    platform::rtf::read(QByteArrayView("{\\rtf1\\ansi\\ansicpg936 \\'d6\\par ok}"), &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("\uFFFD\nok"));
}

TEST(Reader, FinalParagraphMarkAddsNoParagraphButAnEmptyLastOneStays)
{
    QTextDocument doc;
    platform::rtf::read(QStringLiteral("{\\rtf1 a\\par}"), &doc);
    EXPECT_EQ(doc.blockCount(), 1);
    platform::rtf::read(QStringLiteral("{\\rtf1 a\\par\\par}"), &doc);
    EXPECT_EQ(doc.blockCount(), 2);
    EXPECT_EQ(raw_text(doc), QStringLiteral("a\n"));
    platform::rtf::read(QStringLiteral("{\\rtf1 a}"), &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("a"));
    platform::rtf::read(QStringLiteral("{\\rtf1 \\pard\\qc\\par}"), &doc);
    EXPECT_EQ(doc.blockCount(), 1);
    EXPECT_EQ(describe_block(doc, 0), QStringLiteral("align=4 left=0 first=0 right=0 bullet=0"));
}

TEST(Reader, UnicodeSkipCountsOneUnitPerEscapeWordOrByte)
{
    QTextDocument doc;
    platform::rtf::read(QStringLiteral("{\\rtf1\\uc2\\u27721\\'ba\\'ba!\\uc1\\u27721\\emdash!{\\uc3\\u27721 ab}c}"), &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("汉!汉!汉c"));
}

}  // namespace

namespace {

TEST(Reader, JpegPicturesAreShownAndWrittenBack)
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPG"));
    const QByteArray rtf = "{\\rtf1 a{\\pict\\jpegblip\\picw4\\pich2\\picscalex50 " + jpeg.toHex() + "}b\\par}";
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("a\uFFFCb"));
    EXPECT_TRUE(describe_char(doc, 1).startsWith(QStringLiteral("picture:2:")));
    const QByteArray out = platform::rtf::write_bytes(doc);
    EXPECT_TRUE(out.contains("{\\pict\\jpegblip\\picw4\\pich2\\picscalex50\n" + jpeg.toHex().left(64)));
}

TEST(Reader, FillsTheDocumentInOneEdit)
{
    // one change for everything read, after the ones of emptying the
    // document (Qt reports up to two), so a document's watchers react once;
    // and one undo step
    QTextDocument doc;
    doc.documentLayout();   // as an editor's document has
    QSignalSpy changes(&doc, &QTextDocument::contentsChange);
    platform::rtf::read(QByteArrayView(fixture_bytes(QStringLiteral("word.rtf"))), &doc);
    ASSERT_GE(changes.count(), 1);
    EXPECT_LE(changes.count(), 3);
    EXPECT_EQ(changes.last(), (QList<QVariant>{0, 1, doc.characterCount()}));
    EXPECT_EQ(raw_text(doc),
              QStringLiteral("Title\nBefore link after.\nitem one\nitem two\na1\tb1\tc1\na2\t\tc2\nend\nnext\n1 foot"));
    doc.undo();
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_FALSE(doc.isUndoAvailable());
}

TEST(Reader, TextKeepsTheFontsAndColoursOfTheTablesBeforeIt)
{
    // a second font or colour table (RTF pieced together by other tools)
    // changes only the text after it, even for the same \f and \cf numbers
    QTextDocument doc;
    platform::rtf::read(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Alpha;}}{\\colortbl;\\red255\\green0\\blue0;}"
                                       "\\f0\\fs20\\cf1 a{\\fonttbl{\\f0 Beta;}}{\\colortbl;\\red0\\green0\\blue255;}b"
                                       "\\deff0\\plain\\fs20 c}"),
                        &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("abc"));
    EXPECT_EQ(describe_char(doc, 0), QStringLiteral("Alpha|10||#ff0000|none|0|0|0"));
    EXPECT_EQ(describe_char(doc, 1), QStringLiteral("Beta|10||#0000ff|none|0|0|0"));
    EXPECT_EQ(describe_char(doc, 2), QStringLiteral("Beta|10||auto|none|0|0|0"));
}

TEST(Reader, RunsThatReturnToAnEarlierFormatGetItBack)
{
    // formats are made once per character state and reused: every run must
    // still get its own state's format, however many states the text has
    constexpr int states = 1200;
    const auto expected = [](int i) {
        const int k = i % states;
        return QStringLiteral("%1|%2|%3|%4|none|0|0|0")
            .arg(k % 2 ? QStringLiteral("One") : QStringLiteral("Zero"))
            .arg((2 + k) / 2.0)
            .arg(k % 4 < 2 ? QStringLiteral("b") : QString())
            .arg(k % 5 == 0 ? QStringLiteral("#0000ff") : QStringLiteral("auto"));
    };
    QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Zero;}{\\f1 One;}}{\\colortbl;\\red0\\green0\\blue255;}";
    for (int i = 0; i < 2 * states + 10; ++i) {
        const int k = i % states;
        rtf += "\\f" + QByteArray::number(k % 2) + "\\fs" + QByteArray::number(2 + k) + (k % 4 < 2 ? "\\b" : "\\b0")
               + "\\cf" + QByteArray::number(k % 5 == 0) + " x";
    }
    rtf += "}";
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    ASSERT_EQ(doc.characterCount(), 2 * states + 11);
    for (const int i : {0, 1, 2, 5, 1023, 1024, 1025, 1199, 1200, 1201, 1205, 2047, 2048, 2049, 2399, 2400, 2409})
        EXPECT_EQ(describe_char(doc, i), expected(i)) << "at " << i;
}

}  // namespace
