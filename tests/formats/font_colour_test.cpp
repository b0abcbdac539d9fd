// 字体设置, 字体颜色, 背景颜色 and the 自定 items of the colour drop-downs,
// through the main window's menu actions with the dialogs answered.
#include "formats/formats_fixture.h"

#include "ui/main_window_ui.h"

#include <QAction>

#include <functional>

using platform::dialogs::FontChoice;
using platform::dialogs::ScriptedAnswers;
using test_support::FormatsTest;

namespace {

// Runs the font and colour commands of the main window end to end. A test opens a record, sets a
// selection and queues an answer on the fixture's answers object. It then triggers the menu action
// and reads each character's format with format_at, or the stored note with saved. Answers are
// taken in the order queued, and answers.questions() keeps what each dialog was opened with, so
// both what was shown and what was applied can be checked. Character colours are 0x00BBGGRR
// integers: a QColor of 255,128,0 reads back as 0x0080FF. FontDialogRuns seeds its own catalog
// holding a two-run note.
class FontColour : public FormatsTest {
protected:
    void SetUp() override { start_with_records(); }
    ui::MainWindowUi& menus() { return window().controls(); }
};

// Builds a 黑体 16-point blue choice in which only the four style ticks vary, so the style bits are
// the one thing a case changes.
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
    // All seven actions must be enabled with the fixture's records loaded.
    for (QAction* a : {menus().act_choose_font, menus().act_choose_text_colour, menus().act_choose_background_colour,
                       menus().act_choose_text_colour_from_dropdown,
                       menus().act_choose_background_colour_from_dropdown, menus().act_open_custom_size_window,
                       menus().act_open_format_settings_dialog})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(FontColour, TheStylesTickedInTheDialogAreTheStyleBitsAfterwards)
{
    // Each case gives the four ticks and the style word expected afterwards. Bold is 1, italic 2,
    // underline 4 and strikeout 8, so bold, underline and strikeout together make 13.
    struct Case {
        bool bold, italic, underline, strikeout;
        int style;
    } cases[] = {
        {true, false, false, false, 1}, {false, true, false, false, 2}, {false, false, true, false, 4},
        {false, false, false, true, 8}, {true, true, false, false, 3},  {true, false, true, true, 13},
        {false, false, false, false, 0},   // none ticked: the bold run loses bold
    };
    // The kaiti note starts bold, so the all-unticked case shows that the dialog's ticks replace
    // the style rather than add to it.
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

TEST_F(FontColour, TheFontDialogOpensFilledFromTheSelection)
{
    open_record("mixed");
    editor().set_selection(0, 3);   // bold red SimSun 12
    // Each opening is cancelled, so nothing changes and only the initial choices are checked.
    answers.answer_font_choice(std::nullopt);
    menus().act_choose_font->trigger();
    editor().set_selection(4, 2);   // italic SimHei 10 in the automatic colour
    answers.answer_font_choice(std::nullopt);
    menus().act_choose_font->trigger();
    editor().set_selection(5, 0);   // the caret inside the second run
    answers.answer_font_choice(std::nullopt);
    menus().act_choose_font->trigger();
    // questions() holds the three openings in order: the red run, a selection inside the second
    // run, and a caret inside it.
    const auto asked = answers.questions();
    ASSERT_EQ(asked.size(), 3);
    const FontChoice& red = asked[0].initial_choice;
    EXPECT_EQ(red.family, QStringLiteral("SimSun"));
    EXPECT_EQ(red.size, 12);
    EXPECT_TRUE(red.bold);
    EXPECT_FALSE(red.italic || red.underline || red.strikeout);
    // The run's stored 0x0000FF reaches the dialog as QColor 255,0,0.
    EXPECT_EQ(red.colour, QColor(255, 0, 0));
    for (const int i : {1, 2}) {
        const FontChoice& dark = asked[i].initial_choice;
        EXPECT_EQ(dark.family, QStringLiteral("SimHei")) << i;
        EXPECT_EQ(dark.size, 10) << i;
        EXPECT_TRUE(dark.italic && !dark.bold && !dark.underline && !dark.strikeout) << i;
        EXPECT_FALSE(dark.colour.isValid()) << i;   // no colour of its own
    }
}

// A stored note of two runs: "red" red bold 楷体 14, then "auto" italic 宋体
// 9 in the automatic colour.
const QString two_runs = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
    "{\\f1\\fnil\\fcharset134 \\'bf\\'ac\\'cc\\'e5;}}{\\colortbl ;\\red255\\green0\\blue0;}"
    "\\f1\\fs28\\cf1\\b red\\plain\\f0\\fs18\\i auto\\par}");

// A run's expected font, size, style bits and 0x00BBGGRR colour, as read back from a stored note.
struct RunFormat {
    const char16_t* font;
    int size;
    int style;
    quint32 colour;
};
// The first run, characters 0 to 2; 0x0000FF is red in 0x00BBGGRR.
constexpr RunFormat red_run{u"楷体", 14, platform::style_bold, 0x0000FFu};
// The second run, characters 3 to 6, with no colour of its own.
constexpr RunFormat auto_run{u"宋体", 9, platform::style_italic, platform::automatic_colour};

// Seeds a 日记 catalog holding an empty note and the two-run note, so each case can reload the same
// starting text.
class FontDialogRuns : public FormatsTest {
protected:
    void SetUp() override
    {
        seed_catalogs({"日记"});
        seed_records({{"日记", "1", "plain", QString()}, {"日记", "2", "two", two_runs}});
        start();
        choose_catalog("日记");
    }
};

// Compares all seven FontChoice fields, so a case can tell whether anything was changed before
// confirming.
bool same_choice(const FontChoice& a, const FontChoice& b)
{
    return a.family == b.family && a.size == b.size && a.bold == b.bold && a.italic == b.italic
           && a.underline == b.underline && a.strikeout == b.strikeout && a.colour == b.colour;
}

// One case: the selection, the edit made in the dialog, and the two runs expected in the stored
// note.
struct DialogCase {
    const char* name;
    int start, length;                          // the selection
    std::function<void(FontChoice&)> change;    // what the user changes in the dialog
    RunFormat first, second;                          // the runs afterwards
};

TEST_F(FontDialogRuns, ConfirmingTheDialogAppliesWhatItShowsAndKeepsWhatWasLeftAlone)
{
    // The no-op change stands for pressing 确定 without touching anything.
    const auto same = [](FontChoice&) {};
    const DialogCase cases[] = {
        {"untouched on the red bold run", 0, 3, same, red_run, auto_run},
        {"untouched on the automatic run", 3, 4, same, red_run, auto_run},
        {"untouched on both runs", 0, 7, same, red_run, auto_run},
        {"bold unticked on the red run", 0, 3, [](FontChoice& c) { c.bold = false; },
         {u"楷体", 14, 0, 0x0000FFu}, auto_run},
        {"bold unticked on both runs", 0, 7, [](FontChoice& c) { c.bold = false; },
         {u"楷体", 14, 0, 0x0000FFu}, auto_run},
        {"underline ticked on both runs", 0, 7, [](FontChoice& c) { c.underline = true; },
         {u"楷体", 14, platform::style_bold | platform::style_underline, 0x0000FFu},
         {u"宋体", 9, platform::style_italic | platform::style_underline, platform::automatic_colour}},
        {"size and colour chosen on both runs", 0, 7,
         [](FontChoice& c) {
             c.size = 20;
             c.colour = QColor(0, 128, 0);
         },
         {u"楷体", 20, platform::style_bold, 0x008000u}, {u"宋体", 20, platform::style_italic, 0x008000u}},
        {"font chosen on the automatic run", 3, 4, [](FontChoice& c) { c.family = QStringLiteral("黑体"); },
         red_run, {u"黑体", 9, platform::style_italic, platform::automatic_colour}},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        open_record("two");
        const QString before = editor().content();
        editor().set_selection(c.start, c.length);
        // the dialog shows the selection's first character; the user
        // changes what the case says, or nothing, and presses 确定
        FontChoice shown;
        // A selection starting before character 3 begins in the red run, so the dialog shows that
        // run; one starting at 3 or later shows the automatic run.
        const RunFormat& reported = c.start < 3 ? red_run : auto_run;
        shown.family = QString::fromUtf16(reported.font);
        shown.size = reported.size;
        shown.bold = reported.style & platform::style_bold;
        shown.italic = reported.style & platform::style_italic;
        // The red run holds the only explicit colour, so anything not automatic is 255,0,0.
        shown.colour = reported.colour == platform::automatic_colour ? QColor() : QColor(255, 0, 0);
        FontChoice confirmed = shown;
        c.change(confirmed);
        // Earlier cases' questions are dropped, so exactly one opening is checked per case.
        answers.forget();
        answers.answer_font_choice(confirmed);
        window().controls().act_choose_font->trigger();
        ASSERT_EQ(answers.questions().size(), 1);
        const FontChoice opened = answers.questions().front().initial_choice;
        // The dialog must open on the selection's first character, matching shown.
        EXPECT_TRUE(same_choice(opened, shown))
            << opened.family.toStdString() << " " << opened.size << " " << opened.colour.name().toStdString();
        // Confirming exactly what was shown leaves the note and its modified flag alone, even
        // across two differently formatted runs.
        if (same_choice(confirmed, shown)) {
            EXPECT_EQ(editor().content(), before);
            EXPECT_FALSE(editor().modified());
        }
        // saved and read back, each run is as the case says
        const QString stored = saved("two");
        // A separate RichEdit reads the stored RTF back, so the check covers what was saved and
        // not only the editor's display.
        platform::RichEdit reread;
        reread.set_content(stored);
        ASSERT_EQ(reread.toPlainText(), "redauto");
        // Each character is checked alone: 0 to 2 against the first run, 3 to 6 against the
        // second. The cases show that only what was changed in the dialog reaches each run. A run
        // that was never bold is untouched when bold is unticked, and underline is added to each
        // run's own style.
        for (int p = 0; p < 7; ++p) {
            const RunFormat& run = p < 3 ? c.first : c.second;
            reread.set_selection(p, 1);
            const platform::CharFormat f = reread.get_selection_char_format();
            EXPECT_EQ(f.font_name, QString::fromUtf16(run.font)) << p;
            EXPECT_EQ(f.size, run.size) << p;
            EXPECT_EQ(f.style, run.style) << p;
            EXPECT_EQ(f.colour, run.colour) << p;
        }
        // the next case starts from the stored note again
        change_stored("update 文章管理 set 文章内容 = ? where 文章标题 = 'two'", {two_runs});
        // Switching away means the next open_record("two") loads the note afresh.
        open_record("plain");
    }
}

TEST_F(FontColour, CancellingTheFontDialogChangesNothing)
{
    open_record("kaiti");
    editor().set_selection(0, 3);
    const QString before = editor().content();
    answers.answer_font_choice(std::nullopt);
    menus().act_choose_font->trigger();
    EXPECT_EQ(editor().content(), before);
    // Cancelling leaves even the modified flag unset.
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
        // 255,128,0 in 0x00BBGGRR is 0x0080FF. Font, bold and the 14-point size are untouched.
        EXPECT_EQ(f.colour, 0x0080FFu);
        EXPECT_EQ(f.font_name, QStringLiteral("KaiTi"));
        EXPECT_EQ(f.style, platform::style_bold);
        EXPECT_EQ(f.size, 14);
    }
    const QString rtf = saved("kaiti");
    // The stored colour table keeps the components in red, green, blue order.
    EXPECT_TRUE(rtf.contains("\\red255\\green128\\blue0")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("KaiTi")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\b")) << rtf.toStdString();
}

TEST_F(FontColour, TextColourKeepsEveryRunOfAMixedSelection)
{
    open_record("mixed");
    editor().set_selection(0, 7);
    answers.answer_colour(QColor(0, 128, 0));
    // The drop-down's 自定 action also asks through the colour dialog and applies in the same way.
    menus().act_choose_text_colour_from_dropdown->trigger();
    const platform::CharFormat red = format_at(0);
    // Character 4 lies in the second run.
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
    // Four cancels are queued, one for each action below, and taken in that order.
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
    // All four actions did ask, so the unchanged result comes from the cancels.
    EXPECT_EQ(answers.questions().size(), 4);
}

TEST_F(FontColour, BackgroundColourRecoloursTheEditorAndOutlivesALoad)
{
    open_record("kaiti");
    // The background belongs to the whole editor; the selection plays no part in it.
    editor().set_selection(1, 1);
    answers.answer_colour(QColor(192, 96, 0));
    menus().act_choose_background_colour->trigger();
    // 192,96,0 reads back as 0x0060C0.
    EXPECT_EQ(editor().background_colour(), 0x0060C0u);
    answers.answer_colour(QColor(10, 20, 30));
    menus().act_choose_background_colour_from_dropdown->trigger();
    // The drop-down action replaces it: 10,20,30 becomes 0x1E140A, and the editor's base palette
    // colour follows.
    EXPECT_EQ(editor().background_colour(), 0x1E140Au);
    EXPECT_EQ(editor().palette().color(QPalette::Base), QColor(10, 20, 30));
    open_record("plain");
    // Loading another record keeps the editor's background.
    EXPECT_EQ(editor().background_colour(), 0x1E140Au);
    // the background is not part of the note
    EXPECT_FALSE(saved("plain").contains("\\red10\\green20\\blue30"));
}

} // namespace
