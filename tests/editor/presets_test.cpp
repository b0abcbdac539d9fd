// The size, text colour and background preset menus.
#include "editor/editor_fixture.h"
#include "editor/format_commands.h"

#include <QMenu>

using editor_test::EditorWindowTest;
using editor_test::format_at;

namespace {

// One menu entry to check. item is a pointer to a member of ui::MainWindowUi and is read off the
// window's controls with c.*(p.item). text is the caption the entry must show. value is the point
// size or colour the entry must apply, with colours holding red in the low byte, so red is
// 0x0000FF.
struct Preset {
    QAction* ui::MainWindowUi::*item;
    const char16_t* text;
    quint32 value;
};

// Each size entry is checked for its caption, then applied to the same four-character selection.
// Every pass therefore overwrites the previous size, and the check reads the live editor at
// position 2, inside "size".
TEST_F(EditorWindowTest, SizeMenuSetsItsPointSizes)
{
    open_notes({editor_test::note("{\\fs24 size}")});
    choose_record(0);
    const Preset presets[] = {{&ui::MainWindowUi::act_set_font_size_7, u"小六", 7},
                              {&ui::MainWindowUi::act_set_font_size_8, u"六号", 8},
                              {&ui::MainWindowUi::act_set_font_size_9, u"小五", 9},
                              {&ui::MainWindowUi::act_set_font_size_11, u"五号", 11},
                              {&ui::MainWindowUi::act_set_font_size_12, u"小四", 12},
                              {&ui::MainWindowUi::act_set_font_size_14, u"四号", 14},
                              {&ui::MainWindowUi::act_set_font_size_15, u"小三", 15}};
    auto& c = window().controls();
    for (const Preset& p : presets) {
        QAction* item = c.*(p.item);
        EXPECT_EQ(item->text(), QString::fromUtf16(p.text));
        // ASSERT rather than EXPECT, because triggering a disabled QAction does nothing and the
        // size check after it would then fail for the wrong reason.
        ASSERT_TRUE(item->isEnabled());
        editor().set_selection(0, 4);
        item->trigger();
        EXPECT_EQ(format_at(editor(), 2).size, int(p.value)) << item->text().toStdString();
    }
    // 小五 on 12-point text: 9 although 9 is the fresh size
    c.act_set_font_size_12->trigger();
    // The result of 12 followed by 9 on the same text is read from the saved note, not the live
    // editor, so the check also covers the size after a save.
    c.act_set_font_size_9->trigger();
    EXPECT_EQ(format_at(saved_note("n1"), 2).size, 9);
    EXPECT_TRUE(c.act_open_custom_size_window->isEnabled());
}

// Same pattern as the size menu, run over the six characters of "colour" and checked at position 3
// of the saved note. The red entry's 0x0000FF shows that the values hold red in the low byte.
TEST_F(EditorWindowTest, TextColourMenuSetsItsColours)
{
    open_notes({editor_test::note("colour")});
    choose_record(0);
    const Preset presets[] = {{&ui::MainWindowUi::act_set_text_colour_black, u"黑色", 0x000000},
                              {&ui::MainWindowUi::act_set_text_colour_cyan_green, u"青绿", 0x80E000},
                              {&ui::MainWindowUi::act_set_text_colour_sky_blue, u"天蓝", 0xFF8800},
                              {&ui::MainWindowUi::act_set_text_colour_orange_yellow, u"橙黄", 0x0080FF},
                              {&ui::MainWindowUi::act_set_text_colour_red, u"红色", 0x0000FF},
                              {&ui::MainWindowUi::act_set_text_colour_blue, u"蓝色", 0xFF0000},
                              {&ui::MainWindowUi::act_set_text_colour_white, u"白色", 0xFFFFFF}};
    auto& c = window().controls();
    for (const Preset& p : presets) {
        QAction* item = c.*(p.item);
        EXPECT_EQ(item->text(), QString::fromUtf16(p.text));
        ASSERT_TRUE(item->isEnabled());
        editor().set_selection(0, 6);
        item->trigger();
        EXPECT_EQ(format_at(saved_note("n1"), 3).colour, p.value) << item->text().toStdString();
    }
    EXPECT_TRUE(c.act_choose_text_colour_from_dropdown->isEnabled());
}

// set_selection takes a start and a length, so (5, 5) covers "black". Black must be stored as
// colour 0 with its own colour table entry and \cf1, while "auto" keeps
// platform::automatic_colour, so the two must stay distinct values.
TEST_F(EditorWindowTest, BlackIsStoredAsAnExplicitColourAndUntouchedTextStaysAutomatic)
{
    open_notes({editor_test::note("auto black")});
    choose_record(0);
    editor().set_selection(5, 5);
    window().controls().act_set_text_colour_black->trigger();
    EXPECT_EQ(editor().get_selection_char_format().colour, 0u);
    platform::RichEdit& saved = saved_note("n1");
    EXPECT_EQ(format_at(saved, 1).colour, platform::automatic_colour);
    EXPECT_EQ(format_at(saved, 7).colour, 0u);
    const QString stored = content_of("笔记", "n1");
    EXPECT_TRUE(stored.contains("\\red0\\green0\\blue0;")) << stored.toStdString();
    // Accepts \cf1 followed either by the text or by another control word.
    EXPECT_TRUE(stored.contains("\\cf1 black") || stored.contains("\\cf1\\")) << stored.toStdString();
}

// The note reads "boldarialplain" (14 characters): three runs that differ in style, font and
// colour. Both presets go over all 14 characters, and each run must end at size 14 and sky blue
// while keeping its own font and style bits. The checks use position 1 in bold, 5 in arial and 10
// in plain.
TEST_F(EditorWindowTest, APresetChangesOneMemberOnEveryRunOfAMixedSelection)
{
    open_notes({editor_test::note("{\\b\\cf1 bold}{\\f1\\i\\cf2 arial}{\\ul plain}")});
    choose_record(0);
    editor().set_selection(0, 14);
    window().controls().act_set_font_size_14->trigger();
    // The selection is set again so the colour preset acts on the same 14 characters, wherever the
    // size preset left the selection.
    editor().set_selection(0, 14);
    window().controls().act_set_text_colour_sky_blue->trigger();
    platform::RichEdit& saved = saved_note("n1");
    struct Expect {
        int position;
        const char* font;
        int style;
    };
    for (const Expect& e : {Expect{1, "宋体", platform::style_bold}, Expect{5, "Arial", platform::style_italic},
                            Expect{10, "宋体", platform::style_underline}}) {
        const platform::CharFormat f = format_at(saved, e.position);
        EXPECT_EQ(f.size, 14) << e.position;
        EXPECT_EQ(f.colour, editor::presets::text_sky_blue) << e.position;
        EXPECT_EQ(f.font_name, QString::fromUtf8(e.font)) << e.position;
        EXPECT_EQ(f.style, e.style) << e.position;
    }
}

// A size preset changes only the size: \b must stay style_bold and \cf1 must still read back as
// 0x0000FF.
TEST_F(EditorWindowTest, ASizePresetKeepsBoldRedTextBoldAndRed)
{
    open_notes({editor_test::note("{\\b\\cf1 hot}")});
    choose_record(0);
    editor().set_selection(0, 3);
    window().controls().act_set_font_size_15->trigger();
    const platform::CharFormat f = format_at(saved_note("n1"), 1);
    EXPECT_EQ(f.size, 15);
    EXPECT_EQ(f.style, platform::style_bold);
    EXPECT_EQ(f.colour, 0x0000FFu);
}

// With the caret at the end and nothing selected, both presets only set the format for the next
// typed text. Position 2 ('c') keeps the automatic colour and the default size 9, while the typed
// "de" at positions 3 and 4 gets size 14 and red.
TEST_F(EditorWindowTest, APresetWithNothingSelectedActsOnTheTextTypedNext)
{
    open_notes({editor_test::note("abc")});
    choose_record(0);
    editor().setFocus();
    editor().moveCursor(QTextCursor::End);
    window().controls().act_set_text_colour_red->trigger();
    window().controls().act_set_font_size_14->trigger();
    EXPECT_EQ(format_at(editor(), 2).colour, platform::automatic_colour);
    QTest::keyClicks(&editor(), "de");
    const platform::RichEdit& saved = saved_note("n1");
    // const_cast because format_at takes a non-const RichEdit.
    EXPECT_EQ(format_at(const_cast<platform::RichEdit&>(saved), 2).size, 9);
    EXPECT_EQ(format_at(const_cast<platform::RichEdit&>(saved), 3).size, 14);
    EXPECT_EQ(format_at(const_cast<platform::RichEdit&>(saved), 4).colour, 0x0000FFu);
}

// The background belongs to the editor, not to a note's text. Each preset is triggered with no
// selection and is read from editor().background_colour(). The stored n1 must be unchanged after
// the record switch, and the colour must remain once record 1 is loaded.
TEST_F(EditorWindowTest, BackgroundMenuColoursTheWholeEditorAndOutlivesALoad)
{
    open_notes({"one", "two"});
    choose_record(0);
    const Preset presets[] = {{&ui::MainWindowUi::act_set_background_black, u"黑色", 0x000000},
                              {&ui::MainWindowUi::act_set_background_grey, u"灰色", 0x808080},
                              {&ui::MainWindowUi::act_set_background_silver, u"银白", 0xECECEC},
                              {&ui::MainWindowUi::act_set_background_grey_green, u"灰绿", 0x80A080},
                              {&ui::MainWindowUi::act_set_background_yellow_brown, u"黄褐", 0x0060C0},
                              {&ui::MainWindowUi::act_set_background_brown_green, u"褐绿", 0x008080},
                              {&ui::MainWindowUi::act_set_background_white, u"白色", 0xFFFFFF}};
    auto& c = window().controls();
    for (const Preset& p : presets) {
        QAction* item = c.*(p.item);
        EXPECT_EQ(item->text(), QString::fromUtf16(p.text));
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_EQ(editor().background_colour(), p.value);
    }
    c.act_set_background_grey_green->trigger();
    const QString stored = content_of("笔记", "n1");
    choose_record(1);
    EXPECT_EQ(editor().background_colour(), 0x80A080u);
    // 0x80A080 has equal outer bytes, so QColor(128, 160, 128) matches in either byte order.
    EXPECT_EQ(editor().palette().color(QPalette::Base), QColor(128, 160, 128));
    EXPECT_EQ(content_of("笔记", "n1"), stored);
    EXPECT_TRUE(c.act_choose_background_colour_from_dropdown->isEnabled());
}

} // namespace
