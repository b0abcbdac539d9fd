// 字体设置, 字体颜色, 背景颜色 and the 自定 items of the colour drop-downs,
// through the main window's menu actions with the dialogs answered.
#include "formats/formats_fixture.h"

#include "ui/main_window_ui.h"

#include <QAction>

using platform::dialogs::FontChoice;
using platform::dialogs::ScriptedAnswers;
using test_support::FormatsTest;

namespace {

class FontColour : public FormatsTest {
protected:
    void SetUp() override { start_with_records(); }
    ui::MainWindowUi& menus() { return window().controls(); }
};

FontChoice choice(bool bold, bool italic, bool underline, bool strikeout)
{
    FontChoice c;
    c.family = QStringLiteral("黑体");
    c.size = 16;
    c.bold = bold;
    c.italic = italic;
    c.underline = underline;
    c.strikeout = strikeout;
    c.colour = QColor(0, 0, 255);
    return c;
}

TEST_F(FontColour, TheMenuItemsAreEnabled)
{
    for (QAction* a : {menus().act_choose_font, menus().act_choose_text_colour, menus().act_choose_background_colour,
                       menus().act_choose_text_colour_from_dropdown,
                       menus().act_choose_background_colour_from_dropdown, menus().act_open_custom_size_window,
                       menus().act_open_format_settings_dialog})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(FontColour, TheTickedStylesReplaceTheStyleBitsAndNoneKeepsThem)
{
    struct Case {
        bool bold, italic, underline, strikeout;
        int style;
    } cases[] = {
        {true, false, false, false, 1}, {false, true, false, false, 2}, {false, false, true, false, 4},
        {false, false, false, true, 8}, {true, true, false, false, 3},  {true, false, true, true, 13},
        {false, false, false, false, 1},   // none ticked: the bold run stays bold
    };
    for (const Case& c : cases) {
        open_record("kaiti");
        editor().set_selection(0, 3);
        ASSERT_EQ(format_at(0).style, platform::style_bold);
        answers.answer_font_choice(choice(c.bold, c.italic, c.underline, c.strikeout));
        menus().act_choose_font->trigger();
        for (int i = 0; i < 3; ++i) {
            const platform::CharFormat f = format_at(i);
            EXPECT_EQ(f.style, c.style) << "case " << c.style << " at " << i;
            EXPECT_EQ(f.font_name, QStringLiteral("黑体"));
            EXPECT_EQ(f.size, 16);
            EXPECT_EQ(f.colour, 0xFF0000u);   // blue as 0x00BBGGRR
        }
        // drop the change before the next case
        editor().clear_modified();
        open_record("plain");
    }
}

TEST_F(FontColour, TheFontDialogOpensAtItsLastChoice)
{
    open_record("kaiti");
    editor().set_selection(0, 1);
    answers.answer_font_choice(choice(false, true, false, false));
    menus().act_choose_font->trigger();
    answers.answer_font_choice(std::nullopt);
    menus().act_choose_font->trigger();
    const auto asked = answers.questions();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].initial_choice.family, QStringLiteral("宋体"));
    EXPECT_EQ(asked[0].initial_choice.size, 9);
    EXPECT_EQ(asked[1].initial_choice.family, QStringLiteral("黑体"));
    EXPECT_TRUE(asked[1].initial_choice.italic);
}

TEST_F(FontColour, CancellingTheFontDialogChangesNothing)
{
    open_record("kaiti");
    editor().set_selection(0, 3);
    const QString before = editor().content();
    answers.answer_font_choice(std::nullopt);
    menus().act_choose_font->trigger();
    EXPECT_EQ(editor().content(), before);
    EXPECT_FALSE(editor().modified());
}

TEST_F(FontColour, TextColourChangesOnlyTheColourAndIsStored)
{
    open_record("kaiti");
    editor().set_selection(0, 3);
    answers.answer_colour(QColor(255, 128, 0));
    menus().act_choose_text_colour->trigger();
    for (int i = 0; i < 3; ++i) {
        const platform::CharFormat f = format_at(i);
        EXPECT_EQ(f.colour, 0x0080FFu);
        EXPECT_EQ(f.font_name, QStringLiteral("KaiTi"));
        EXPECT_EQ(f.style, platform::style_bold);
        EXPECT_EQ(f.size, 14);
    }
    const QString rtf = saved("kaiti");
    EXPECT_TRUE(rtf.contains("\\red255\\green128\\blue0")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("KaiTi")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\b")) << rtf.toStdString();
}

TEST_F(FontColour, TextColourKeepsEveryRunOfAMixedSelection)
{
    open_record("mixed");
    editor().set_selection(0, 7);
    answers.answer_colour(QColor(0, 128, 0));
    menus().act_choose_text_colour_from_dropdown->trigger();
    const platform::CharFormat red = format_at(0);
    const platform::CharFormat dark = format_at(4);
    EXPECT_EQ(red.colour, 0x008000u);
    EXPECT_EQ(dark.colour, 0x008000u);
    EXPECT_EQ(red.style, platform::style_bold);
    EXPECT_EQ(dark.style, platform::style_italic);
    EXPECT_EQ(red.size, 12);
    EXPECT_EQ(dark.size, 10);
    EXPECT_EQ(red.font_name, QStringLiteral("SimSun"));
    EXPECT_EQ(dark.font_name, QStringLiteral("SimHei"));
}

TEST_F(FontColour, CancellingAColourChangesNothing)
{
    open_record("kaiti");
    editor().set_selection(0, 3);
    const QString before = editor().content();
    const quint32 background = editor().background_colour();
    answers.answer_colour(std::nullopt);
    answers.answer_colour(std::nullopt);
    answers.answer_colour(std::nullopt);
    answers.answer_colour(std::nullopt);
    menus().act_choose_text_colour->trigger();
    menus().act_choose_text_colour_from_dropdown->trigger();
    menus().act_choose_background_colour->trigger();
    menus().act_choose_background_colour_from_dropdown->trigger();
    EXPECT_EQ(editor().content(), before);
    EXPECT_EQ(editor().background_colour(), background);
    EXPECT_FALSE(editor().modified());
    EXPECT_EQ(answers.questions().size(), 4);
}

TEST_F(FontColour, BackgroundColourRecoloursTheEditorAndOutlivesALoad)
{
    open_record("kaiti");
    editor().set_selection(1, 1);
    answers.answer_colour(QColor(192, 96, 0));
    menus().act_choose_background_colour->trigger();
    EXPECT_EQ(editor().background_colour(), 0x0060C0u);
    answers.answer_colour(QColor(10, 20, 30));
    menus().act_choose_background_colour_from_dropdown->trigger();
    EXPECT_EQ(editor().background_colour(), 0x1E140Au);
    EXPECT_EQ(editor().palette().color(QPalette::Base), QColor(10, 20, 30));
    open_record("plain");
    EXPECT_EQ(editor().background_colour(), 0x1E140Au);
    // the background is not part of the note
    EXPECT_FALSE(saved("plain").contains("\\red10\\green20\\blue30"));
}

} // namespace
