// Damaged and hostile RTF: the reader keeps what it can and stays bounded.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_format.h"
#include "platform/rtf/rtf_reader.h"
#include "rtf_test_support.h"

using rtf_test::describe_block;
using rtf_test::describe_char;
using rtf_test::raw_text;

namespace {

QString read_text(const QByteArray& rtf)
{
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    return raw_text(doc);
}

TEST(Hardening, DeepNestingIsBoundedAndTextInsideItIsKept)
{
    QByteArray rtf = "{\\rtf1 before";
    rtf += QByteArray(100000, '{');
    rtf += "deep";
    rtf += QByteArray(100000, '}');
    rtf += "after}";
    EXPECT_EQ(read_text(rtf), QStringLiteral("beforedeepafter"));

    // nesting just inside the bound still reads
    QByteArray ok = "{\\rtf1 ";
    ok += QByteArray(platform::rtf::max_group_depth - 2, '{');
    ok += "inner";
    ok += QByteArray(platform::rtf::max_group_depth - 2, '}');
    ok += '}';
    EXPECT_EQ(read_text(ok), QStringLiteral("inner"));
}

TEST(Hardening, NumbersAreClampedToTheirMeaning)
{
    QTextDocument doc;
    platform::rtf::read(QStringLiteral("{\\rtf1\\fs99999999999999999999 big\\fs-5 small\\up2147483647 up"
                                       "\\li-99999999\\ri99999999\\fi123456789012\\cf99999\\u99999999?x\\par}"),
                        &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("bigsmallupx"));
    EXPECT_EQ(describe_char(doc, 0).section(u'|', 1, 1), QStringLiteral("1638"));
    EXPECT_EQ(describe_char(doc, 3).section(u'|', 1, 1), QStringLiteral("1"));
    EXPECT_EQ(describe_char(doc, 8).section(u'|', 5, 5), QStringLiteral("1000"));
    EXPECT_EQ(describe_block(doc, 0), QStringLiteral("align=1 left=-2112 first=2112 right=2112 bullet=0"));
    EXPECT_EQ(describe_char(doc, 10).section(u'|', 3, 3), QStringLiteral("auto"));

    // a huge \uc skips at most to the end of its group
    EXPECT_EQ(read_text("{\\rtf1{\\uc999999\\u20013 abc}d}"), QStringLiteral("中d"));
}

TEST(Hardening, BinBeyondTheInputAndInvalidHexAreTolerated)
{
    EXPECT_EQ(read_text("{\\rtf1 a\\bin999999999 xyz"), QStringLiteral("a"));
    EXPECT_EQ(read_text("{\\rtf1 a\\bin3 {}x\\b c}"), QStringLiteral("ac"));
    EXPECT_EQ(read_text("{\\rtf1 a\\'zz b\\'4 c\\'"), QStringLiteral("azz b c"));
}

TEST(Hardening, TruncatedAndUnbalancedInputKeepsItsText)
{
    EXPECT_EQ(read_text("{\\rtf1 abc\\par def"), QStringLiteral("abc\ndef"));
    EXPECT_EQ(read_text("{\\rtf1 abc}}}} ignored"), QStringLiteral("abc"));
    EXPECT_EQ(read_text("{\\rtf1 {\\b abc"), QStringLiteral("abc"));
    EXPECT_EQ(read_text("{\\rtf1 {\\fonttbl{\\f0 unterminated"), QString());
    EXPECT_EQ(read_text("{\\rtf1 {\\pict\\pngblip 89504e47"), QStringLiteral("\uFFFC"));
    EXPECT_EQ(read_text("{\\rtf"), QString());
    EXPECT_EQ(read_text("{\\rtf1 \\"), QString());
}

TEST(Hardening, NothingIsFetchedOrRunFromFieldsAndObjects)
{
    // an INCLUDEPICTURE or a linked object gives only what the RTF holds
    const QByteArray rtf =
        "{\\rtf1 {\\field{\\*\\fldinst INCLUDEPICTURE \"http://127.0.0.1:1/x.png\" \\\\d}{\\fldrslt shown}}"
        "{\\object\\objautlink{\\*\\objclass Package}{\\*\\objdata 0102}{\\*\\linkself file:///etc/passwd}}}";
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("shown\uFFFC"));
    EXPECT_TRUE(describe_char(doc, 5).startsWith(QStringLiteral("kept:{\\object\\objautlink")));
}

TEST(Hardening, DamagedPictureIsKeptNotDropped)
{
    QTextDocument doc;
    platform::rtf::read(QStringLiteral("{\\rtf1 a{\\pict\\pngblip\\picw5\\pich5 89504e470d0a1a0aDEADBEEF}b}"), &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("a\uFFFCb"));
    EXPECT_TRUE(describe_char(doc, 1).startsWith(QStringLiteral("kept:{\\pict\\pngblip")));
}

TEST(Hardening, BinaryPictureDataAndRawBytesAreWrittenBackAsSevenBitRtf)
{
    QByteArray rtf = "{\\rtf1 {\\pict\\wmetafile8\\picw1\\pich1\\bin4 ";
    rtf += QByteArray("\x00\xff{}", 4);
    rtf += "}{\\object{\\*\\objdata \xe9}}}";
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    EXPECT_EQ(describe_char(doc, 0), QStringLiteral("kept:{\\pict\\wmetafile8\\picw1\\pich1 00ff7b7d}"));
    EXPECT_EQ(describe_char(doc, 1), QStringLiteral("kept:{\\object{\\*\\objdata\\'e9}}"));
    const QByteArray out = platform::rtf::write_bytes(doc);
    for (char c : out) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(Hardening, ManyFontsAndColoursStayBounded)
{
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 3000; ++i) rtf += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
    rtf += "}{\\colortbl;";
    for (int i = 0; i < 3000; ++i) rtf += "\\red1\\green2\\blue3;";
    rtf += "}\\f2999\\cf2999 x\\f7 y}";
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("xy"));
    EXPECT_EQ(describe_char(doc, 0).section(u'|', 0, 0), QStringLiteral("F2999"));
    EXPECT_EQ(describe_char(doc, 0).section(u'|', 3, 3), QStringLiteral("#010203"));
}

TEST(Hardening, OutputSizeIsBoundedByTheInput)
{
    // every construct that yields text consumes input
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 20000; ++i) rtf += "\\u20013?\\tab\\par\\cell\\row";
    rtf += '}';
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    EXPECT_LE(doc.characterCount(), rtf.size());
}

}  // namespace
