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
    open_notes({editor_test::note(QStringLiteral("ab{") + QString::fromUtf8(c.body) + QStringLiteral(" word}cd"))});
    choose_record(0);
    ASSERT_EQ(format_at(editor(), 3).style, c.before);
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

INSTANTIATE_TEST_SUITE_P(Table, StyleFlip,
                         ::testing::Values(StyleCase{"\\b\\i\\strike", 11, 11, 10},   // bold off
                                           StyleCase{"\\b\\i\\ul\\strike", 13, 15, 11},
                                           StyleCase{"\\b\\strike", 12, 9, 11},
                                           StyleCase{"\\b\\i\\strike", 12, 11, 9},
                                           StyleCase{"\\i", 11, 2, 3},
                                           StyleCase{"", 13, 0, 4}));

TEST_F(EditorWindowTest, AStyleFlipOnAMixedSelectionGivesEveryCharacterTheFirstOnesFormatFlipped)
{
    // "plain" then a bold red Arial run: the first character is plain 宋体,
    // so every character becomes bold 宋体 in the automatic colour.
    open_notes({editor_test::note("plain{\\f1\\fs28\\b\\cf1 RED}")});
    choose_record(0);
    editor().set_selection(0, 8);
    click_toolbar(11);
    platform::RichEdit& saved = saved_note("n1");
    for (int p = 0; p < 8; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(format_at(saved, p).style, style_bold);
        EXPECT_EQ(format_at(saved, p).font_name, "宋体");
        EXPECT_EQ(format_at(saved, p).size, 9);
        EXPECT_EQ(format_at(saved, p).colour, platform::automatic_colour);
    }

    // now the first character is bold: every character loses bold
    editor().set_selection(0, 8);
    click_toolbar(11);
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(format_at(editor(), p).style, 0) << p;
}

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
    const int p1 = 0, p2 = 4, p3 = 8;
    const platform::ParaFormat before[] = {para_at(e, p1), para_at(e, p2), para_at(e, p3)};
    ASSERT_EQ(before[0].bullets, 1);
    ASSERT_EQ(before[1].bullets, 0);
    ASSERT_NE(before[1].first_indent, before[1].other_indent);

    for (const auto& [button, alignment] : {std::pair{16, 2}, std::pair{17, 3}, std::pair{15, 1}}) {
        e.set_selection(1, 9);   // from inside the first paragraph into the third
        click_toolbar(button);
        platform::RichEdit& saved = saved_note("n1");
        int i = 0;
        for (const int p : {p1, p2, p3}) {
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
    editor().set_selection(5, 0);
    click_toolbar(17);
    EXPECT_EQ(para_at(editor(), 0).alignment, 1);
    EXPECT_EQ(para_at(editor(), 5).alignment, 3);
    EXPECT_EQ(para_at(editor(), 9).alignment, 1);
}

struct DropDown {
    int index;
    QMenu* ui::MainWindowUi::*menu;
    int across;
};

TEST_F(EditorWindowTest, DropDownButtonsPopTheirMenusAtFixedOffsetsFromTheWindow)
{
    open_notes({});
    window().move(100, 50);
    QTest::qWait(1);
    const QPoint origin = window().frameGeometry().topLeft();
    auto& c = window().controls();
    for (const DropDown& d : {DropDown{19, &ui::MainWindowUi::size_menu, 484},
                              DropDown{20, &ui::MainWindowUi::text_colour_menu, 528},
                              DropDown{21, &ui::MainWindowUi::background_menu, 572}}) {
        QMenu* menu = c.*(d.menu);
        for (const bool arrow : {false, true}) {
            if (arrow)
                click_toolbar_arrow(d.index);
            else
                click_toolbar(d.index);
            ASSERT_TRUE(menu->isVisible()) << d.index << " arrow " << arrow;
            EXPECT_EQ(menu->pos(), origin + QPoint(d.across, 90)) << d.index;
            menu->hide();
        }
    }
    EXPECT_EQ(origin, QPoint(100, 50));
    // the handler directly, for a button without a menu: nothing
    window().show_toolbar_dropdown_menu(8);
    window().run_toolbar_command(3);
    EXPECT_FALSE(c.size_menu->isVisible() || c.text_colour_menu->isVisible() || c.background_menu->isVisible());
    EXPECT_EQ(window().find_dialog(), nullptr);
}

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
