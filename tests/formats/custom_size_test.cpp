// The custom size window: opening shows the selection's size and changes
// nothing; the slider applies live; 确定 checks the typed size; only the
// size of each run changes.
#include "formats/formats_fixture.h"

#include "editor/custom_size_window.h"
#include "ui/main_window_ui.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

using test_support::FormatsTest;

namespace {

// Drives editor::CustomSizeWindow over the fixture's editor, and once through the main window's
// menu action. Each test opens a record, sets a selection, builds the window, then works its
// slider or its size field and 确定 button. Formats are read back with format_at, and the stored RTF
// with saved. Refused sizes appear as messages held by the fixture's answers object, and each
// refused click adds exactly one copy of this text.
const QString range_message = QStringLiteral("请输入正确的字体大小 1~99 之间");

class CustomSize : public FormatsTest {
protected:
    void SetUp() override { start_with_records(); }
    // Builds a new window on each call. The window takes its size from the selection when it is
    // built, so a test sets the selection first.
    std::unique_ptr<editor::CustomSizeWindow> open_window()
    {
        return std::make_unique<editor::CustomSizeWindow>(editor(), &window());
    }
};

TEST_F(CustomSize, TheWindowHasItsDesignGeometry)
{
    auto w = open_window();
    EXPECT_EQ(w->size(), editor::custom_size_design::client_size);
    EXPECT_EQ(w->windowTitle().trimmed(), QString());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->slider->geometry(), editor::custom_size_design::slider);
    EXPECT_EQ(w->slider->minimum(), 1);
    EXPECT_EQ(w->slider->maximum(), 99);
    EXPECT_EQ(w->slider->pageStep(), 10);
    EXPECT_EQ(w->size_field->maxLength(), 2);
    EXPECT_EQ(w->apply_button->text(), QStringLiteral("确定"));
    EXPECT_FALSE(w->apply_button->autoDefault());
}

TEST_F(CustomSize, OpeningShowsTheSelectionsSizeAndChangesNothing)
{
    open_record("mixed");
    editor().set_selection(0, 3);   // 12 pt
    const QString before = editor().content();
    auto w = open_window();
    EXPECT_EQ(w->slider->value(), 12);
    // The slider shows the selection's size, but the field starts empty; only typing fills it.
    EXPECT_EQ(w->size_field->text(), QString());
    EXPECT_EQ(editor().content(), before);
    EXPECT_FALSE(editor().modified());
}

TEST_F(CustomSize, AnOpeningSizeOutsideTheRangeSitsAtTheNearerEnd)
{
    open_record("plain");
    platform::CharFormat big;
    big.size = 200;
    editor().set_selection_char_format(big);
    // 200 is above the slider's maximum of 99, so the window opens with the slider held at 99
    // rather than refusing.
    EXPECT_EQ(open_window()->slider->value(), 99);
}

TEST_F(CustomSize, EmptyZeroAndDoubleZeroAreRefused)
{
    open_record("kaiti");
    editor().set_selection(0, 3);
    auto w = open_window();
    const QString before = editor().content();
    // Each input is refused before any format change. The field keeps what was typed, the slider
    // stays at the kaiti run's 14, and each click records one range message, three in all.
    for (const char* typed : {"", "0", "00"}) {
        w->size_field->clear();
        QTest::keyClicks(w->size_field, QString::fromLatin1(typed));
        EXPECT_EQ(w->size_field->text(), QString::fromLatin1(typed));
        w->apply_button->click();
        EXPECT_EQ(editor().content(), before) << typed;
        EXPECT_EQ(w->slider->value(), 14) << typed;
    }
    EXPECT_EQ(answers.messages(), (QStringList{range_message, range_message, range_message}));
}

TEST_F(CustomSize, TheFieldTakesTwoDigitsOnly)
{
    auto w = open_window();
    QTest::keyClicks(w->size_field, QStringLiteral("a-1.5x23"));
    // Letters, the minus and the dot are dropped as they are typed, leaving 1 and 5. The
    // two-character limit then blocks 2 and 3.
    EXPECT_EQ(w->size_field->text(), QStringLiteral("15"));
}

TEST_F(CustomSize, NinetyNineMovesTheSliderAndIsStored)
{
    open_record("kaiti");
    editor().set_selection(0, 3);
    auto w = open_window();
    QTest::keyClicks(w->size_field, QStringLiteral("99"));
    w->apply_button->click();
    EXPECT_EQ(w->slider->value(), 99);
    EXPECT_EQ(format_at(1).size, 99);
    // RTF sizes are in half points, so 99 points is stored as \fs198.
    EXPECT_TRUE(saved("kaiti").contains("\\fs198"));
    // Two backspaces clear 99, so the field holds just 1, the lower end of the range.
    QTest::keyClick(w->size_field, Qt::Key_Backspace);
    QTest::keyClick(w->size_field, Qt::Key_Backspace);
    QTest::keyClicks(w->size_field, QStringLiteral("1"));
    w->apply_button->click();
    EXPECT_EQ(format_at(1).size, 1);
    EXPECT_EQ(w->slider->value(), 1);
}

TEST_F(CustomSize, TheSliderAppliesLiveAndKeepsEachRunsFontStyleAndColour)
{
    open_record("mixed");
    editor().set_selection(0, 7);
    auto w = open_window();
    w->slider->triggerAction(QAbstractSlider::SliderPageStepAdd);   // 12 -> 22
    // Moving the slider writes its value into the field as well as into the selection.
    EXPECT_EQ(w->size_field->text(), QStringLiteral("22"));
    const platform::CharFormat red = format_at(0);
    const platform::CharFormat dark = format_at(5);
    EXPECT_EQ(red.size, 22);
    EXPECT_EQ(dark.size, 22);
    EXPECT_EQ(red.style, platform::style_bold);
    EXPECT_EQ(red.colour, 0x0000FFu);
    EXPECT_EQ(red.font_name, QStringLiteral("SimSun"));
    EXPECT_EQ(dark.style, platform::style_italic);
    EXPECT_EQ(dark.font_name, QStringLiteral("SimHei"));
    EXPECT_EQ(dark.colour, platform::automatic_colour);
    // A single step down takes 22 to 21 and previews at once.
    w->slider->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(format_at(0).size, 21);
    EXPECT_EQ(w->size_field->text(), QStringLiteral("21"));
    // closing keeps the last preview
    w->close();
    w.reset();
    EXPECT_EQ(format_at(0).size, 21);
    // 21 points in half points is \fs42. Destroying the window neither reverts nor drops the
    // preview.
    EXPECT_TRUE(saved("mixed").contains("\\fs42"));
}

TEST_F(CustomSize, EscapeDoesNotCloseTheWindow)
{
    auto w = open_window();
    w->show();
    // Escape is sent to the window itself, and the window stays shown.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(CustomSize, TheMenuItemOpensTheWindowModal)
{
    open_record("kaiti");
    editor().set_selection(0, 3);
    bool seen = false;
    // The zero-delay timer fires only once the modal window's event loop runs, so this lambda
    // inspects the window while trigger() below is still blocked. An ASSERT here only returns from
    // the lambda; seen then stays false, and the check after trigger() reports it.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<editor::CustomSizeWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        seen = true;
        EXPECT_EQ(w->slider->value(), 14);
        w->slider->setValue(30);
        w->close();
    });
    window().controls().act_open_custom_size_window->trigger();
    EXPECT_TRUE(seen);
    // The slider value set inside the modal loop stays applied after the window closes.
    EXPECT_EQ(format_at(0).size, 30);
}

} // namespace
