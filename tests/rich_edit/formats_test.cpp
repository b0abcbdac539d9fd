// The character and paragraph format records, read and applied.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/rich_edit/rich_edit.h"
#include "rich_edit_test_support.h"

using platform::CharFormat;
using platform::ParaFormat;
using platform::RichEdit;
using rich_edit_test::fixture_text;

namespace {

// Marks a colour left to the editor. It is distinct from 0, which is an explicit black.
constexpr quint32 automatic = platform::automatic_colour;

// The braces follow CharFormat's member order: font_name, size, line_height, a fourth member, then
// colour.
struct CharCase {
    const char* fixture;
    int position;
    CharFormat expected;
};

// 0x0000FF is the red of the 黑体 text, as the comment in the apply test says, so red sits in the
// low byte. In the up_dn cases, line_height 6 and -4 are raised and lowered text.
const CharCase char_cases[] = {
    {"chinese_fonts_colours.rtf", 0, {QStringLiteral("宋体"), 9, 0, 0, automatic}},
    {"chinese_fonts_colours.rtf", 2, {QStringLiteral("黑体"), 12, 0, 1, 0x0000FF}},
    {"chinese_fonts_colours.rtf", 10, {QStringLiteral("Arial"), 10, 0, 0, 0x000000}},
    {"chinese_fonts_colours.rtf", 15, {QStringLiteral("Arial"), 10, 0, 0, automatic}},
    {"chinese_fonts_colours.rtf", 20, {QStringLiteral("方正舒体"), 14, 0, 2, automatic}},
    {"chinese_fonts_colours.rtf", 22, {QStringLiteral("方正舒体"), 14, 0, 4, automatic}},
    {"chinese_fonts_colours.rtf", 27, {QStringLiteral("方正舒体"), 14, 0, 8, automatic}},
    {"chinese_fonts_colours.rtf", 31, {QStringLiteral("方正舒体"), 14, 0, 0, 0xFF8000}},
    {"up_dn_highlight.rtf", 4, {QStringLiteral("宋体"), 12, 6, 0, automatic}},
    {"up_dn_highlight.rtf", 6, {QStringLiteral("宋体"), 12, -4, 0, automatic}},
};

TEST(CharFormatRecord, DescribesTheSelectedText)
{
    RichEdit edit;
    for (const CharCase& c : char_cases) {
        edit.set_content(fixture_text(QString::fromLatin1(c.fixture)));
        // A one-character selection starting at the position. The check after it places a caret
        // just after that character.
        edit.set_selection(c.position, 1);
        EXPECT_EQ(edit.get_selection_char_format(), c.expected) << c.fixture << " at " << c.position;
        // a caret right after the character reports the same
        edit.set_selection(c.position + 1, 0);
        EXPECT_EQ(edit.get_selection_char_format(), c.expected) << c.fixture << " caret after " << c.position;
    }
}

TEST(CharFormatRecord, AppliesAllFiveMembersEvenFreshValues)
{
    RichEdit edit;
    edit.set_content(fixture_text(QStringLiteral("chinese_fonts_colours.rtf")));
    edit.set_selection(2, 2);   // 黑体 12 bold red
    // CharFormat{} is the fresh record. All five members are applied, even those equal to default
    // values, so both selected characters read back as CharFormat{}.
    edit.set_selection_char_format(CharFormat{});
    edit.set_selection(2, 1);
    EXPECT_EQ(edit.get_selection_char_format(), CharFormat{});
    edit.set_selection(3, 1);
    EXPECT_EQ(edit.get_selection_char_format(), CharFormat{});
    // the neighbours are untouched
    edit.set_selection(4, 1);
    // Position 4 lies outside the two-character selection and keeps Arial 10.
    EXPECT_EQ(edit.get_selection_char_format(), (CharFormat{QStringLiteral("Arial"), 10, 0, 0, automatic}));
}

TEST(CharFormatRecord, ExplicitBlackStaysBlackThroughSaveAndLoad)
{
    RichEdit edit;
    edit.set_content(QStringLiteral("plain words"));
    edit.set_selection(0, 5);
    CharFormat r = edit.get_selection_char_format();
    EXPECT_EQ(r.colour, automatic);
    r.colour = 0;
    edit.set_selection_char_format(r);
    const QString saved = edit.content();
    // The explicit black is saved as a colour table entry. After reload, position 0 reads 0 and
    // position 6, the w of words, still reads automatic.
    EXPECT_TRUE(saved.contains(QStringLiteral("{\\colortbl ;\\red0\\green0\\blue0;}")));

    RichEdit other;
    other.set_content(saved);
    other.set_selection(0, 1);
    EXPECT_EQ(other.get_selection_char_format().colour, 0u);
    other.set_selection(6, 1);
    EXPECT_EQ(other.get_selection_char_format().colour, automatic);
}

TEST(CharFormatRecord, PresetReadModifyWriteChangesOneMember)
{
    RichEdit edit;
    edit.set_content(fixture_text(QStringLiteral("chinese_fonts_colours.rtf")));
    edit.set_selection(2, 2);   // 黑体 12 bold red
    CharFormat r = edit.get_selection_char_format();
    r.size = 9;   // 小五, although 9 is the fresh size
    edit.set_selection_char_format(r);
    edit.set_selection(3, 1);
    // Only the size changed; the font, the fourth member and the red stay as read.
    EXPECT_EQ(edit.get_selection_char_format(), (CharFormat{QStringLiteral("黑体"), 9, 0, 1, 0x0000FF}));
}

TEST(CharFormatRecord, MixedSelectionReportsItsFirstCharacterAndTakesOneRecordEverywhere)
{
    RichEdit edit;
    edit.set_content(fixture_text(QStringLiteral("chinese_fonts_colours.rtf")));
    edit.set_selection(0, 12);   // 宋体 9, 黑体 12 bold red, Arial, black
    const CharFormat first = edit.get_selection_char_format();
    EXPECT_EQ(first, (CharFormat{QStringLiteral("宋体"), 9, 0, 0, automatic}));
    CharFormat r = first;
    r.size = 15;
    edit.set_selection_char_format(r);
    // One record applied to a mixed selection sets all 12 characters, every member and not just
    // the size.
    for (int p = 0; p < 12; ++p) {
        edit.set_selection(p, 1);
        EXPECT_EQ(edit.get_selection_char_format(), (CharFormat{QStringLiteral("宋体"), 15, 0, 0, automatic})) << p;
    }
}

TEST(CharFormatRecord, WithNothingSelectedAppliesToTextTypedNext)
{
    RichEdit edit;
    edit.show();
    edit.set_content(QStringLiteral("abc"));
    const QString before = edit.content();
    // A caret at the end of abc with length 0 sends the record to the text typed next.
    edit.set_selection(3, 0);
    edit.set_selection_char_format(CharFormat{QStringLiteral("黑体"), 20, 0, 1, 0x00FF00});
    EXPECT_EQ(edit.content(), before);   // no visible text changed
    QTest::keyClicks(&edit, QStringLiteral("de"));
    // The two typed characters, at 3 and 4, carry the record. The a at 0 keeps size 9.
    edit.set_selection(3, 2);
    EXPECT_EQ(edit.get_selection_char_format(), (CharFormat{QStringLiteral("黑体"), 20, 0, 1, 0x00FF00}));
    edit.set_selection(0, 1);
    EXPECT_EQ(edit.get_selection_char_format().size, 9);
}

TEST(CharFormatRecord, FontThatIsNotInstalledIsKeptByName)
{
    RichEdit edit;
    edit.set_content(QStringLiteral("x"));
    edit.set_selection(0, 1);
    edit.set_selection_char_format(CharFormat{QStringLiteral("不存在的字体"), 9, 0, 0, automatic});
    const QString saved = edit.content();
    RichEdit other;
    other.set_content(saved);
    other.set_selection(0, 1);
    EXPECT_EQ(other.get_selection_char_format().font_name, QStringLiteral("不存在的字体"));
}

TEST(CharFormatRecord, LineHeightTravelsAsBaselineOffsetInHalfPoints)
{
    RichEdit edit;
    edit.set_content(QStringLiteral("x"));
    edit.set_selection(0, 1);
    edit.set_selection_char_format(CharFormat{QStringLiteral("宋体"), 9, 8, 0, automatic});
    EXPECT_TRUE(edit.content().contains(QStringLiteral("\\up8 x")));
    edit.set_selection_char_format(CharFormat{QStringLiteral("宋体"), 9, -3, 0, automatic});
    EXPECT_TRUE(edit.content().contains(QStringLiteral("\\dn3 x")));
    EXPECT_EQ(edit.get_selection_char_format().line_height, -3);
}

TEST(DefaultCharFormat, EmptyEditorTypesInItAndPlainTextTakesIt)
{
    RichEdit edit;
    edit.show();
    const CharFormat def{QStringLiteral("楷体"), 14, 0, 0, 0x0000FF};
    edit.set_default_char_format(def);
    QTest::keyClicks(&edit, QStringLiteral("typed"));
    edit.set_selection(0, 1);
    EXPECT_EQ(edit.get_selection_char_format(), def);
    // The default font is written into the font table with \fcharset134 and its name as escaped
    // bytes.
    EXPECT_TRUE(edit.content().contains(QStringLiteral("{\\fonttbl{\\f0\\fnil\\fcharset134 \\'bf\\'ac\\'cc\\'e5;}")));

    // Plain text set after the default takes the default. So does empty content, with no character
    // to read.
    edit.set_content(QStringLiteral("plain text"));
    edit.set_selection(2, 1);
    EXPECT_EQ(edit.get_selection_char_format(), def);

    edit.set_content(QString());
    EXPECT_EQ(edit.get_selection_char_format(), def);
}

TEST(DefaultCharFormat, RtfTextKeepsItsOwnFormat)
{
    RichEdit edit;
    edit.set_default_char_format(CharFormat{QStringLiteral("楷体"), 14, 0, 0, 0x0000FF});
    // RTF content carries its own formats, so the first character reads 宋体 9, not the default.
    edit.set_content(fixture_text(QStringLiteral("chinese_fonts_colours.rtf")));
    edit.set_selection(0, 1);
    EXPECT_EQ(edit.get_selection_char_format(), (CharFormat{QStringLiteral("宋体"), 9, 0, 0, automatic}));
}

struct ParaCase {
    int block_position;
    ParaFormat expected;
};

TEST(ParaFormatRecord, DescribesTheParagraphs)
{
    RichEdit edit;
    edit.set_content(fixture_text(QStringLiteral("bullets_indents.rtf")));
    // 第一\n第二\n居中\n居右\njustified\n首行
    const ParaCase cases[] = {
        {0, {1, 0, 20, 0, 1}}, {3, {1, 0, 20, 0, 1}}, {6, {0, 30, 20, 30, 2}},
        {9, {0, 0, 0, 0, 3}},  {12, {0, 0, 0, 0, 4}}, {22, {0, 20, 0, 0, 1}},
    };
    for (const ParaCase& c : cases) {
        edit.set_selection(c.block_position, 0);
        // The final member reads 2 for the 居中 paragraph, 3 for 居右 and 4 for justified. The save
        // test writes 2 as \qc.
        EXPECT_EQ(edit.get_selection_para_format(), c.expected) << c.block_position;
    }
}

TEST(ParaFormatRecord, AppliesToEveryTouchedParagraphAndSurvivesSaveAndLoad)
{
    RichEdit edit;
    edit.set_content(QStringLiteral("one\ntwo\nthree\nfour"));
    // Positions: one is 0 to 2, a newline at 3, two is 4 to 6, a newline at 7, three from 8.
    // Selecting 6 characters from 1 touches one and two only.
    edit.set_selection(1, 6);   // touches one and two
    const ParaFormat p{1, 10, 4, 7, 2};
    edit.set_selection_para_format(p);
    for (int pos : {0, 4}) {
        edit.set_selection(pos, 0);
        EXPECT_EQ(edit.get_selection_para_format(), p) << pos;
    }
    edit.set_selection(8, 0);
    EXPECT_EQ(edit.get_selection_para_format(), (ParaFormat{0, 0, 0, 0, 1}));

    const QString saved = edit.content();
    // The numbers fit this saved form: the third member 4 times 15 is 60, the fourth 7 times 15 is
    // 105, and (10 − 4) times 15 is 90. So \fi holds the second member's offset from the third.
    EXPECT_TRUE(saved.contains(QStringLiteral("\\fi90\\li60\\ri105\\qc")));
    RichEdit other;
    other.set_content(saved);
    for (int pos : {0, 4}) {
        other.set_selection(pos, 0);
        EXPECT_EQ(other.get_selection_para_format(), p) << pos;
    }

    // taking bullets off, right alignment, the fresh all-zero record applies as left
    edit.set_selection(0, 0);
    edit.set_selection_para_format(ParaFormat{0, 0, 0, 0, 3});
    EXPECT_EQ(edit.get_selection_para_format(), (ParaFormat{0, 0, 0, 0, 3}));
    edit.set_selection_para_format(ParaFormat{});
    EXPECT_EQ(edit.get_selection_para_format(), (ParaFormat{0, 0, 0, 0, 1}));
    edit.set_selection(4, 0);
    // Position 4, in two, was outside these later changes and keeps its bullets.
    EXPECT_EQ(edit.get_selection_para_format().bullets, 1);
}

TEST(ParaFormatRecord, BulletsAddNoCharacters)
{
    RichEdit edit;
    edit.set_content(QStringLiteral("ab\ncd"));
    edit.set_selection(0, 5);
    edit.set_selection_para_format(ParaFormat{1, 0, 0, 0, 1});
    RichEdit other;
    other.set_content(edit.content());
    // After reload, position 3 is still c (a is 0, b 1, the newline 2), so bullets put no
    // characters into the text.
    other.set_selection(3, 1);
    EXPECT_EQ(other.textCursor().selectedText(), QStringLiteral("c"));
}

}  // namespace
