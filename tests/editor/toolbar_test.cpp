// The main toolbar: its entries, the style and alignment buttons, and the
// drop-down buttons' menus.
#include "editor/editor_fixture.h"

#include <QMenu>

using editor_test::EditorWindowTest;
using editor_test::format_at;
using editor_test::para_at;
using platform::style_bold;
using platform::style_italic;
using platform::style_strikeout;
using platform::style_underline;

namespace {

// tips holds the expected tooltip for each entry index, with nullptr where the entry must be a
// separator. The indexes used by click_toolbar in these tests follow this table: 2 save, 8 find,
// 11 bold, 12 italic, 13 underline, 15 to 17 left, centre and right, and 19 to 21 the size, text
// colour and background drop-downs.
TEST_F(EditorWindowTest, EveryEntryIsEnabledWithItsTooltip)
{
    open_notes({});
    const char16_t* tips[] = {u"新建", u"打开", u"保存",   nullptr, u"剪切", u"复制", u"粘贴",  nullptr,
                              u"查找", u"刷新", nullptr,   u"加粗", u"倾斜", u"下划线", nullptr, u"居左",
                              u"居中", u"居右", nullptr,   u"字体大小", u"文本颜色", u"背景颜色"};
    auto* toolbar = window().controls().toolbar;
    for (int i = 0; i < ui::MainToolbar::entry_count; ++i) {
        QAction* entry = toolbar->entry(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isEnabled()) << i;
        EXPECT_EQ(entry->isSeparator(), tips[i] == nullptr) << i;
        if (tips[i]) {
            EXPECT_EQ(entry->toolTip(), QString::fromUtf16(tips[i])) << i;
        }
    }
}

// One run's RTF style words, the toolbar button to click, and the style bits before and after the
// click. The table shows bold is 1, italic 2, underline 4 and strikeout 8, so \b\i\strike is 11
// and turning bold off leaves 10.
struct StyleCase {
    const char* body;   // RTF of the one run
    int button;         // 11 bold, 12 italic, 13 underline
    int before;
    int after;
};

class StyleFlip : public EditorWindowTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StyleFlip, FlipsOneBitAndKeepsTheRestThroughASave)
{
    const StyleCase& c = GetParam();
    // The body sits in its own group, so the note reads "abwordcd": "ab" and "cd" are plain, and
    // "word" at positions 2 to 5 carries the styles.
    open_notes({editor_test::note(QStringLiteral("ab{") + QString::fromUtf8(c.body) + QStringLiteral(" word}cd"))});
    choose_record(0);
    ASSERT_EQ(format_at(editor(), 3).style, c.before);
    // Selects exactly "word" (start 2, length 4). Positions 0 and 6 check that the click does not
    // spread past the selection, and position 3's size 9 checks that the click leaves the size
    // alone.
    editor().set_selection(2, 4);
    click_toolbar(c.button);
    platform::RichEdit& saved = saved_note("n1");
    for (int p = 2; p < 6; ++p)
        EXPECT_EQ(format_at(saved, p).style, c.after) << p;
    EXPECT_EQ(format_at(saved, 0).style, 0);
    EXPECT_EQ(format_at(saved, 6).style, 0);
    EXPECT_EQ(format_at(saved, 3).size, 9);

    // a second click restores the style
    click_toolbar(c.button);
    EXPECT_EQ(format_at(saved_note("n1"), 3).style, c.before);
}

// Third row as an example: \b\strike is 1 + 8 = 9, and italic (button 12) adds 2, giving 11.
INSTANTIATE_TEST_SUITE_P(Table, StyleFlip,
                         ::testing::Values(StyleCase{"\\b\\i\\strike", 11, 11, 10},   // bold off
                                           StyleCase{"\\b\\i\\ul\\strike", 13, 15, 11},
                                           StyleCase{"\\b\\strike", 12, 9, 11},
                                           StyleCase{"\\b\\i\\strike", 12, 11, 9},
                                           StyleCase{"\\i", 11, 2, 3},
                                           StyleCase{"", 13, 0, 4}));

// Two runs that differ in font, size and colour: red 楷体 14 "red", then blue
// 宋体 9 "blue", each with its own style words.
QString two_runs(const char* first_style, const char* second_style)
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
                          "{\\f1\\fnil\\fcharset134 \\'bf\\'ac\\'cc\\'e5;}}"
                          "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                          "\\f1\\fs28\\cf1%1 red\\plain\\f0\\fs18\\cf2%2 blue\\par}")
        .arg(QString::fromLatin1(first_style), QString::fromLatin1(second_style));
}

struct MixedCase {
    int button;                  // 11 bold, 12 italic, 13 underline
    const char* first_style;     // RTF style words of each run
    const char* second_style;
    int first_before;            // their style bits
    int second_before;
    int first_after;             // the style bits after the click
    int second_after;
};

class MixedStyleFlip : public EditorWindowTest, public ::testing::WithParamInterface<MixedCase> {};

// The runs as they must be: "red" red 楷体 14, "blue" blue 宋体 9, each
// with the given style bits.
void expect_runs(platform::RichEdit& e, int first_style, int second_style)
{
    // Colours are compared with red in the low byte: the \red255 run reads 0x0000FF and the
    // \blue255 run reads 0xFF0000.
    EXPECT_EQ(e.toPlainText(), "redblue");
    for (int p = 0; p < 7; ++p) {
        SCOPED_TRACE(p);
        const bool first = p < 3;
        const platform::CharFormat f = format_at(e, p);
        EXPECT_EQ(f.font_name, first ? "楷体" : "宋体");
        EXPECT_EQ(f.size, first ? 14 : 9);
        EXPECT_EQ(f.colour, first ? 0x0000FFu : 0xFF0000u);
        EXPECT_EQ(f.style, first ? first_style : second_style);
    }
}

TEST_P(MixedStyleFlip, EveryRunKeepsItsOwnFormatAndTakesTheReportedBitFlipped)
{
    const MixedCase& c = GetParam();
    open_notes({two_runs(c.first_style, c.second_style)});
    choose_record(0);
    expect_runs(editor(), c.first_before, c.second_before);
    editor().set_selection(0, -1);   // 全选
    click_toolbar(c.button);
    {
        SCOPED_TRACE("in the editor");
        expect_runs(editor(), c.first_after, c.second_after);
    }
    {
        SCOPED_TRACE("saved and read again");
        expect_runs(saved_note("n1"), c.first_after, c.second_after);
    }

    // a second click flips the first run's bit back, and every run with it
    editor().set_selection(0, -1);
    click_toolbar(c.button);
    // After the first click, the first character shows the opposite of first_before's bit. The
    // second click therefore sets the bit on every run when first_before had it, and clears it
    // otherwise. Example, row 2 (bold over "\b" and ""): first_before has bold, so the second run
    // goes from 0 to bold rather than back to its own 0.
    const int bit = c.button == 11 ? style_bold : c.button == 12 ? style_italic : style_underline;
    const int second_again = (c.first_before & bit) ? (c.second_after | bit) : (c.second_after & ~bit);
    SCOPED_TRACE("second click, saved and read again");
    expect_runs(saved_note("n1"), c.first_before, second_again);
}

// The first character reports the bit: set there, the click clears it on
// every run; clear there, the click sets it on every run. The other bits
// stay each run's own.
INSTANTIATE_TEST_SUITE_P(
    Table, MixedStyleFlip,
    ::testing::Values(MixedCase{11, "", "\\i", 0, style_italic, style_bold, style_bold | style_italic},
                      MixedCase{11, "\\b", "", style_bold, 0, 0, 0},
                      MixedCase{11, "\\b\\strike", "\\b\\ul", style_bold | style_strikeout,
                                style_bold | style_underline, style_strikeout, style_underline},
                      MixedCase{12, "\\b", "\\i\\ul", style_bold, style_italic | style_underline,
                                style_bold | style_italic, style_italic | style_underline},
                      MixedCase{12, "\\i", "\\b", style_italic, style_bold, 0, style_bold},
                      MixedCase{13, "\\ul\\strike", "\\b", style_underline | style_strikeout, style_bold,
                                style_strikeout, style_bold},
                      MixedCase{13, "", "\\ul", 0, style_underline, style_underline, style_underline}));

// With the caret at the end and nothing selected, bold applies only to text typed next. The text
// and position 4 stay plain, while the typed "BB" at positions 5 and 6 is bold.
TEST_F(EditorWindowTest, BoldWithNothingSelectedMakesOnlyTheTypedTextBold)
{
    open_notes({editor_test::note("plain")});
    choose_record(0);
    editor().setFocus();
    editor().moveCursor(QTextCursor::End);
    click_toolbar(11);
    EXPECT_EQ(editor().toPlainText(), "plain");
    EXPECT_EQ(format_at(editor(), 4).style, 0);
    QTest::keyClicks(&editor(), "BB");
    platform::RichEdit& saved = saved_note("n1");
    EXPECT_EQ(saved.toPlainText(), "plainBB");
    EXPECT_EQ(format_at(saved, 4).style, 0);
    EXPECT_EQ(format_at(saved, 5).style, style_bold);
    EXPECT_EQ(format_at(saved, 6).style, style_bold);
}

TEST_F(EditorWindowTest, AlignmentChangesOnlyTheAlignmentOfEverySelectedParagraph)
{
    // a bulleted, indented first paragraph; an indented second; a plain third
    open_notes({editor_test::note("{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'b7}}"
                                  "\\fi-200\\li400\\ri100 one\\par\\pard\\fi300\\li150 two\\par\\pard three")});
    choose_record(0);
    auto& e = editor();
    // Offsets of each paragraph's start: "one" and "two" each take four positions including their
    // paragraph end, so the second paragraph starts at 4 and the third at 8.
    const int p1 = 0, p2 = 4, p3 = 8;
    const platform::ParaFormat before[] = {para_at(e, p1), para_at(e, p2), para_at(e, p3)};
    ASSERT_EQ(before[0].bullets, 1);
    ASSERT_EQ(before[1].bullets, 0);
    // The indents differ, so an alignment change that reset them would be caught.
    ASSERT_NE(before[1].first_indent, before[1].other_indent);

    // Button to alignment value: 16 gives 2, 17 gives 3 and 15 gives 1. Ending with 15 returns the
    // paragraphs to 1, the value that unaligned paragraphs report.
    for (const auto& [button, alignment] : {std::pair{16, 2}, std::pair{17, 3}, std::pair{15, 1}}) {
        e.set_selection(1, 9);   // from inside the first paragraph into the third
        click_toolbar(button);
        platform::RichEdit& saved = saved_note("n1");
        int i = 0;
        for (const int p : {p1, p2, p3}) {
            // The expectation is the paragraph's own earlier format with only the alignment
            // replaced, so bullets and all three indents must pass through the save unchanged.
            platform::ParaFormat expected = before[i++];
            expected.alignment = alignment;
            const platform::ParaFormat got = para_at(saved, p);
            EXPECT_EQ(got.alignment, expected.alignment) << p;
            EXPECT_EQ(got.bullets, expected.bullets) << p;
            EXPECT_EQ(got.first_indent, expected.first_indent) << p;
            EXPECT_EQ(got.other_indent, expected.other_indent) << p;
            EXPECT_EQ(got.right_indent, expected.right_indent) << p;
        }
    }
}

TEST_F(EditorWindowTest, AlignmentWithNothingSelectedAlignsTheCaretsParagraph)
{
    open_notes({"one\ntwo\nthree"});
    choose_record(0);
    // The caret sits at 5, inside "two", with no selection. Only that paragraph becomes 3; "one"
    // at 0 and "three" at 9 keep 1.
    editor().set_selection(5, 0);
    click_toolbar(17);
    EXPECT_EQ(para_at(editor(), 0).alignment, 1);
    EXPECT_EQ(para_at(editor(), 5).alignment, 3);
    EXPECT_EQ(para_at(editor(), 9).alignment, 1);
}

// One drop-down entry: its toolbar index, the menu it must show (a pointer to a member of
// ui::MainWindowUi), and the menu's horizontal offset from the window's frame corner.
struct DropDown {
    int index;
    QMenu* ui::MainWindowUi::*menu;
    int across;
};

TEST_F(EditorWindowTest, DropDownButtonsPopTheirMenusAtFixedOffsetsFromTheWindow)
{
    open_notes({});
    window().move(100, 50);
    // Waits so frameGeometry reports the new place; the check after the loop confirms the origin
    // is (100, 50).
    QTest::qWait(1);
    const QPoint origin = window().frameGeometry().topLeft();
    auto& c = window().controls();
    for (const DropDown& d : {DropDown{19, &ui::MainWindowUi::size_menu, 484},
                              DropDown{20, &ui::MainWindowUi::text_colour_menu, 528},
                              DropDown{21, &ui::MainWindowUi::background_menu, 572}}) {
        QMenu* menu = c.*(d.menu);
        // Clicking the button itself and clicking its arrow must both pop the same menu at the
        // same place. The menus sit 44 pixels apart, at 484, 528 and 572 across and 90 down from
        // the frame corner.
        for (const bool arrow : {false, true}) {
            if (arrow)
                click_toolbar_arrow(d.index);
            else
                click_toolbar(d.index);
            ASSERT_TRUE(menu->isVisible()) << d.index << " arrow " << arrow;
            EXPECT_EQ(menu->pos(), origin + QPoint(d.across, 90)) << d.index;
            // Hidden before the next click, so each visibility check sees only the menu that click
            // opened.
            menu->hide();
        }
    }
    EXPECT_EQ(origin, QPoint(100, 50));
    // the handler directly, for a button without a menu: nothing
    window().show_toolbar_dropdown_menu(8);
    // Index 3 is a separator in the entry table, and running it must open nothing, including the
    // find dialog.
    window().run_toolbar_command(3);
    EXPECT_FALSE(c.size_menu->isVisible() || c.text_colour_menu->isVisible() || c.background_menu->isVisible());
    EXPECT_EQ(window().find_dialog(), nullptr);
}

// Button 2 is the save entry: after typing, it must clear the modified flag and leave the stored
// n1 holding the new text.
TEST_F(EditorWindowTest, ToolbarRecordButtonsRunTheRecordCommands)
{
    open_notes({"text"});
    choose_record(0);
    type_text("!");
    click_toolbar(2);
    EXPECT_FALSE(editor().modified());
    EXPECT_TRUE(content_of("笔记", "n1").contains("text!"));
}

} // namespace
