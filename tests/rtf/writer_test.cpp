// The shape of the RTF the writer gives.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/rtf/rtf.h"
#include "rtf_test_support.h"

using rtf_test::fixture_bytes;

namespace {

QByteArray write_fixture(const char* name)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    platform::rtf::read(QByteArrayView(fixture_bytes(QString::fromLatin1(name))), &doc);
    return platform::rtf::write_bytes(doc);
}

TEST(Writer, HeaderFontTableInFirstUseOrderWithTheDefaultFontFirst)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    platform::rtf::read(QByteArrayView(fixture_bytes(QStringLiteral("chinese_fonts_colours.rtf"))), &doc);
    const QByteArray out = platform::rtf::write_bytes(doc);
    EXPECT_TRUE(out.startsWith("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1{\\fonttbl"
                               "{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"     // 宋体
                               "{\\f1\\fnil\\fcharset134 \\'ba\\'da\\'cc\\'e5;}"     // 黑体
                               "{\\f2\\fnil\\fcharset134 Arial;}"
                               "{\\f3\\fnil\\fcharset134 \\'b7\\'bd\\'d5\\'fd\\'ca\\'e6\\'cc\\'e5;}}\n"))
        << out.toStdString();
}

TEST(Writer, DefaultFontComesFirstEvenWhenNoTextUsesIt)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("楷体"), 9));
    platform::rtf::read(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 x\\par}"), &doc);
    const QByteArray out = platform::rtf::write_bytes(doc);
    EXPECT_TRUE(out.contains("{\\fonttbl{\\f0\\fnil\\fcharset134 \\'bf\\'ac\\'cc\\'e5;}{\\f1\\fnil\\fcharset134 Arial;}}"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("\\pard\\f1 x\\par"));
}

TEST(Writer, ColourTableHasTheAutomaticEntryFirstAndBlackAsItsOwnEntry)
{
    const QByteArray out = write_fixture("chinese_fonts_colours.rtf");
    EXPECT_TRUE(out.contains("{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue0;\\red0\\green128\\blue255;}"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("\\plain\\f2\\fs20  Arial\\cf2 black\\cf0 auto\\par"));
}

TEST(Writer, ParagraphFormatWhereItChangesAndParAfterEveryParagraph)
{
    // \pard and the paragraph's words only where they differ from the
    // paragraph before; a bullet's text stands before each bulleted paragraph
    const QByteArray out = write_fixture("bullets_indents.rtf");
    EXPECT_EQ(out.count("\\pard"), 5);
    EXPECT_EQ(out.count("\\par\n"), 6);
    EXPECT_TRUE(out.endsWith("\\par\n}\n"));
    EXPECT_TRUE(out.contains("\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}"
                             "\\fi-300\\li300\\fs18 \\'b5\\'da\\'d2\\'bb\\par\n"
                             "{\\pntext\\f1\\'b7\\tab}\\'b5\\'da\\'b6\\'fe\\par\n"
                             "\\pard\\fi150\\li300\\ri450\\qc \\'be\\'d3\\'d6\\'d0\\par\n"
                             "\\pard\\qr \\'be\\'d3\\'d3\\'d2\\par\n"
                             "\\pard\\qj justified\\par\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("{\\f1\\fnil\\fcharset2 Symbol;}"));
}

TEST(Writer, GbkCharactersAsHexBytesAndOthersAsUnicodeWords)
{
    const QByteArray out = write_fixture("outside_gbk.rtf");
    // 韩 in GBK, then 한, the surrogate pair of U+1F600, x, € (GBK 0x80), y, 完
    EXPECT_TRUE(out.contains("\\'ba\\'ab\\u-10916?\\u-10179?\\u-8704?x\\'80y\\'cd\\'ea\\par")) << out.toStdString();
}

TEST(Writer, OutputIsSevenBitAndEscapesSpecialCharacters)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("{\\}\ttab\u2028line \u00e9\u00a0 \U0001F600"));
    const QByteArray out = platform::rtf::write_bytes(doc);
    for (char ch : out) ASSERT_LT(static_cast<unsigned char>(ch), 0x80);
    EXPECT_TRUE(out.contains("\\{\\\\\\}\\tab tab\\line line \\'a8\\'a6\\u160? \\u-10179?\\u-8704?")) << out.toStdString();
}

TEST(Writer, RunsWriteOnlyWhatChangesAndEqualNeighboursMerge)
{
    // as a rich-edit control writes runs: the words that change, or \plain
    // and the new state where that is shorter
    const QByteArray out = write_fixture("up_dn_highlight.rtf");
    EXPECT_TRUE(out.contains("\\pard base\\up6 up\\dn4 down\\highlight1\\up0 lit\\highlight2 cb"
                             "\\plain\\super sup\\sub sub\\plain end\\par\n"))
        << out.toStdString();
    // an empty paragraph keeps the format typed text there would take
    EXPECT_TRUE(out.contains("end\\par\n\\par\n\\fs36\\b empty-after\\par"));
}

TEST(Writer, EveryStateChangeIsWrittenBothWays)
{
    // each member switched on and off again, read back the same
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    platform::rtf::read(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B;}}{\\colortbl;\\red1\\green2\\blue3;}"
                                       "\\fs20 a\\f1\\fs30\\cf1\\highlight1\\b\\i\\ul\\strike\\up4\\super b"
                                       "\\f0\\fs20\\cf0\\highlight0\\b0\\i0\\ulnone\\strike0\\dn2\\nosupersub c"
                                       "\\up0 d\\sub e\\par}"),
                        &doc);
    const QByteArray out = platform::rtf::write_bytes(doc);
    QTextDocument back;
    back.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    platform::rtf::read(QByteArrayView(out), &back);
    EXPECT_EQ(rtf_test::describe_all(back), rtf_test::describe_all(doc)) << out.toStdString();
    EXPECT_EQ(platform::rtf::write_bytes(back), out);
}

TEST(Writer, EmptyDocumentIsOneParagraph)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    const QByteArray out = platform::rtf::write_bytes(doc);
    EXPECT_EQ(out, QByteArray("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\n"
                              "{\\colortbl ;}\n\\pard\\fs18\\par\n}\n"));
    QTextDocument back;
    platform::rtf::read(QByteArrayView(out), &back);
    EXPECT_TRUE(back.isEmpty());
    EXPECT_EQ(back.blockCount(), 1);
}

TEST(Writer, PicturesAreWrittenBackWithTheirData)
{
    const QByteArray out = write_fixture("picture.rtf");
    EXPECT_TRUE(out.contains("{\\pict\\pngblip\\picw2\\pich3\\picwgoal300\\pichgoal450\n89504e47")) << out.toStdString();
    EXPECT_TRUE(out.contains("{\\pict\\wmetafile8\\picw100\\pich100\\picwgoal1500\\pichgoal1500 "
                             "0100090000035000000000002700000000000400000003010800050000000b0200000000050000000c02}"));
    EXPECT_TRUE(out.contains("{\\object\\objemb{\\*\\objclass Paint.Picture}\\objw100\\objh100{\\*\\objdata 01050000020000000b000000}"
                             "{\\result{\\pict\\wmetafile8\\picw10\\pich10 0100}}}end\\par"));
}

TEST(Writer, AManyRunNoteReadsBackWithEveryRunsFormatAndIsWrittenCompactlyAndStably)
{
    // rich-edit RTF whose format changes at every word, in every member
    static const char* const changes[] = {"\\cf1 ", "\\cf0 ", "\\b ", "\\b0 ", "\\i ", "\\i0 ", "\\fs24 ", "\\fs18 ",
                                          "\\f1 ", "\\f0 ", "\\cf2\\ul ", "\\cf0\\ulnone ", "\\highlight2\\strike ",
                                          "\\highlight0\\strike0 ", "\\up6 ", "\\dn4 ", "\\up0\\super ", "\\nosupersub "};
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
                     "{\\f1\\fnil\\fcharset134 Arial;}}\n{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}\n"
                     "\\pard\\f0\\fs18 ";
    const int runs = 3000;
    for (int k = 0; k < runs; ++k) {
        rtf += (k % 3 ? "word " : "\\'d7\\'d6 ");
        rtf += changes[(k * 7) % 18];
        if (k % 50 == 49) rtf += "\\par\n";
    }
    rtf += "end\\par\n}\n";

    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    platform::rtf::read(QByteArrayView(rtf), &doc);
    int fragments = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) ++fragments;
    ASSERT_GT(fragments, runs / 2);   // the note really has many runs

    const QByteArray written = platform::rtf::write_bytes(doc);
    EXPECT_LE(written.size(), rtf.size() * 6 / 5);
    QTextDocument back;
    back.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    platform::rtf::read(QByteArrayView(written), &back);
    EXPECT_EQ(rtf_test::raw_text(back), rtf_test::raw_text(doc));
    EXPECT_EQ(rtf_test::describe_all(back), rtf_test::describe_all(doc));
    EXPECT_EQ(platform::rtf::write_bytes(back), written);
}

}  // namespace
