// The real font dialog, colour dialog and colour selector.
#include "platform/dialogs/colour_dialog.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/font_dialog.h"
#include "platform/dialogs/font_families.h"
#include "support/temp_folder.h"
#include "ui/colour_selector.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace dialogs = platform::dialogs;
using dialogs::FontChoice;
using dialogs::ScriptedAnswers;

namespace {

// Exercises the real dialog classes with no main window: FontDialog, the plain_family_names
// cleanup behind its family list, ColourDialog and ui::ColourSelector. Most tests build a widget,
// set its controls directly, and read back choice(), colour() or the selector's colour. The
// choose_font_and_colour and choose_colour tests instead let the function run its own modal loop.
// A zero-delay timer then finds the dialog as the active modal widget and answers it.
// ScriptedAnswers records message boxes and supplies colour answers, so refusals can be counted
// and the selector's 其他... entry can be answered. Selector colours are 0x00BBGGRR integers.
TEST(FontDialog, ShowsTheInitialChoiceAndReturnsWhatTheControlsHold)
{
    FontChoice initial;
    initial.family = QStringLiteral("宋体");
    initial.size = 14;
    initial.bold = true;
    initial.underline = true;
    initial.colour = QColor(255, 0, 0);
    dialogs::FontDialog d(initial);
    // a name the system does not have is offered and selected
    ASSERT_NE(d.family_list->currentItem(), nullptr);
    EXPECT_EQ(d.family_list->currentItem()->text(), QStringLiteral("宋体"));
    EXPECT_EQ(d.style_field->text(), QStringLiteral("粗体"));
    EXPECT_EQ(d.size_field->text(), QStringLiteral("14"));
    // An initial colour of 255,0,0 is matched to the 红色 entry of the colour box.
    EXPECT_EQ(d.colour_box->currentText(), QStringLiteral("红色"));
    const FontChoice c = d.choice();
    EXPECT_EQ(c.family, QStringLiteral("宋体"));
    EXPECT_EQ(c.size, 14);
    EXPECT_TRUE(c.bold);
    EXPECT_FALSE(c.italic);
    EXPECT_TRUE(c.underline);
    EXPECT_FALSE(c.strikeout);
    EXPECT_EQ(c.colour, QColor(255, 0, 0));

    // Row 3 is bold plus italic, as the four-combinations test below shows, so bold stays set.
    d.style_list->setCurrentRow(3);
    d.strikeout_box->setChecked(true);
    // A fractional size is accepted, and choice() turns 10.5 into 11 instead of dropping the
    // fraction.
    d.size_field->setText(QStringLiteral("10.5"));
    const FontChoice after = d.choice();
    EXPECT_TRUE(after.bold);
    EXPECT_TRUE(after.italic);
    EXPECT_TRUE(after.strikeout);
    EXPECT_EQ(after.size, 11);   // whole points
}

TEST(FontDialog, TextWithoutAColourOfItsOwnShowsAutomaticAndComesBackSo)
{
    FontChoice initial;
    initial.family = QStringLiteral("宋体");
    initial.size = 12;
    initial.italic = true;
    initial.colour = QColor();   // the automatic colour
    dialogs::FontDialog d(initial);
    // An invalid QColor maps to the 自动 entry, and choice() hands it back still invalid.
    EXPECT_EQ(d.colour_box->currentText(), QStringLiteral("自动"));
    const FontChoice untouched = d.choice();
    EXPECT_FALSE(untouched.colour.isValid());
    EXPECT_EQ(untouched.family, initial.family);
    EXPECT_EQ(untouched.size, 12);
    EXPECT_TRUE(untouched.italic && !untouched.bold && !untouched.underline && !untouched.strikeout);
    // black is a colour of its own, not the automatic one
    d.colour_box->setCurrentIndex(d.colour_box->findText(QStringLiteral("黑色")));
    EXPECT_EQ(d.choice().colour, QColor(0, 0, 0));

    // an explicit black opens at 黑色, not at 自动
    initial.colour = QColor(0, 0, 0);
    dialogs::FontDialog black(initial);
    EXPECT_EQ(black.colour_box->currentText(), QStringLiteral("黑色"));
    // With an explicit colour the box offers no 自动 entry at all, so findText gives -1.
    EXPECT_EQ(black.colour_box->findText(QStringLiteral("自动")), -1);
}

TEST(FontFamilies, TaggedDuplicatesBecomeOnePlainNameEachWithTheDefaultFirst)
{
    // Each case gives the raw families and the exact list plain_family_names must return.
    struct Case {
        const char* name;
        QStringList families;   // as the font database gives them
        QStringList offered;
    } cases[] = {
        {"nothing installed", {}, {"宋体"}},
        {"plain names stay in their order", {"DejaVu Sans", "DejaVu Serif", "WenQuanYi Micro Hei"},
         {"宋体", "DejaVu Sans", "DejaVu Serif", "WenQuanYi Micro Hei"}},
        {"foundry tags dropped and duplicates merged",
         {"C059 [UKWN]", "C059 [urw]", "DejaVu Sans", "Nimbus Sans [UKWN]", "Nimbus Sans [URW ]",
          "Nimbus Sans [urw]", "Z003"},
         {"宋体", "C059", "DejaVu Sans", "Nimbus Sans", "Z003"}},
        {"a plain name beside its tagged ones", {"Noto Sans", "Noto Sans [GOOG]", "P052 [urw]"},
         {"宋体", "Noto Sans", "P052"}},
        {"an installed 宋体 is not offered twice", {"Arial", "宋体", "宋体 [SimSun]"}, {"宋体", "Arial"}},
        {"brackets that are no tag stay", {"[Bracketed]", "Odd [x] Name"}, {"宋体", "[Bracketed]", "Odd [x] Name"}},
    };
    // The cases fix these rules. 宋体 always leads, even when nothing is installed. A trailing
    // bracketed tag after a name is stripped, whatever its case or inner spaces. Names that then
    // coincide collapse into the first one's place. An installed 宋体 is folded into the leading
    // entry. A name that is only brackets, or has brackets in its middle, is kept whole.
    for (const Case& c : cases)
        EXPECT_EQ(dialogs::plain_family_names(c.families), c.offered) << c.name;
}

TEST(FontFamilies, TheFontDialogListsEveryInstalledFamilyOnceByItsPlainName)
{
    // This uses the fonts installed where the test runs, so only the shape of the list is checked:
    // 宋体 first, the same list as installed_font_families(), no duplicates and no trailing tag.
    dialogs::FontDialog d(FontChoice{});
    QStringList listed;
    for (int i = 0; i < d.family_list->count(); ++i)
        listed << d.family_list->item(i)->text();
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.front(), QStringLiteral("宋体"));
    EXPECT_EQ(listed, dialogs::installed_font_families());
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), listed.size());
    for (const QString& name : listed)
        EXPECT_FALSE(name.endsWith(u']')) << name.toStdString();
}

TEST(FontDialog, StyleRowsAreTheFourCombinations)
{
    dialogs::FontDialog d(FontChoice{});
    // Rows map to (bold, italic) in order: none, italic, bold, both.
    const std::pair<bool, bool> expected[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (int row = 0; row < 4; ++row) {
        d.style_list->setCurrentRow(row);
        EXPECT_EQ(d.choice().bold, expected[row].first) << row;
        EXPECT_EQ(d.choice().italic, expected[row].second) << row;
    }
}

TEST(FontDialog, OkWithoutASizeOrWithAnUnknownNameStaysOpen)
{
    ScriptedAnswers answers;
    dialogs::FontDialog d(FontChoice{});
    // The dialog is shown so that isVisible() tells whether a click on OK closed it.
    d.show();
    d.size_field->clear();
    d.ok_button->click();
    EXPECT_TRUE(d.isVisible());
    d.size_field->setText(QStringLiteral("12"));
    d.family_field->setText(QStringLiteral("没有这种字体xyz"));
    d.ok_button->click();
    EXPECT_TRUE(d.isVisible());
    // Each refused OK raises one message: first for the missing size, then for the unknown family
    // name.
    EXPECT_EQ(answers.messages().size(), 2);
    d.family_field->setText(QStringLiteral("宋体"));
    d.ok_button->click();
    // Once the family is a name the dialog knows, OK accepts and hides it.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(FontDialog, TheRealDialogAnswersAndCancelGivesNothing)
{
    // choose_font_and_colour runs the dialog modally; this timer fires inside its loop and answers
    // it.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<dialogs::FontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->underline_box->setChecked(true);
        d->colour_box->setCurrentIndex(d->colour_box->findText(QStringLiteral("蓝色")));
        d->ok_button->click();
    });
    const auto chosen = dialogs::choose_font_and_colour(nullptr, FontChoice{});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_TRUE(chosen->underline);
    EXPECT_EQ(chosen->colour, QColor(0, 0, 255));
    // Nothing set the size, so 9 is what the dialog returns for a default FontChoice.
    EXPECT_EQ(chosen->size, 9);

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<dialogs::FontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->cancel_button->click();
    });
    // Cancel makes the function return no value.
    EXPECT_FALSE(dialogs::choose_font_and_colour(nullptr, FontChoice{}).has_value());
}

TEST(ColourDialog, CustomColoursStartWhiteEveryTimeAndNothingIsWrittenToSettings)
{
    test_support::TempFolder home;
    // XDG_CONFIG_HOME points at an empty temporary folder, so any settings the colour dialog wrote
    // would appear there. The old value is put back at the end.
    const QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    // Two rounds: the custom colour added in the first must be gone when the dialog opens again.
    for (int round = 0; round < 2; ++round) {
        QTimer::singleShot(0, [] {
            auto* d = qobject_cast<dialogs::ColourDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            for (const QColor& c : d->custom_colours())
                EXPECT_EQ(c, QColor(Qt::white));
            d->red_field->setValue(12);
            d->green_field->setValue(34);
            d->blue_field->setValue(56);
            d->add_custom_button->click();
            // Adding a custom colour fills the first custom slot from the red, green and blue
            // fields.
            EXPECT_EQ(d->custom_colours().first(), QColor(12, 34, 56));
            d->ok_button->click();
        });
        EXPECT_EQ(dialogs::choose_colour(nullptr), QColor(12, 34, 56));
    }
    // The folder is still empty after both rounds, so no custom colours were written.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    qputenv("XDG_CONFIG_HOME", old_config);
}

TEST(ColourDialog, ABasicColourIsChosenByClickAndNoChoiceIsBlack)
{
    dialogs::ColourDialog d;
    // With nothing chosen the colour is black.
    EXPECT_EQ(d.colour(), QColor(0, 0, 0));
    ASSERT_EQ(d.basic_swatches.size(), dialogs::ColourDialog::basic_count);
    d.basic_swatches[8]->click();   // second row, first column: red
    EXPECT_EQ(d.colour(), QColor(255, 0, 0));
    EXPECT_EQ(d.red_field->value(), 255);
    // Clicking a swatch sets the colour, the red field and the swatch's checked state together.
    EXPECT_TRUE(d.basic_swatches[8]->isChecked());
}

TEST(ColourSelector, HoldsOneColourAndOffersOthersThroughTheColourDialog)
{
    ScriptedAnswers answers;
    ui::ColourSelector selector;
    // The spy counts colour_chosen, which the checks below show fires only for a user's pick.
    QSignalSpy chosen(&selector, &ui::ColourSelector::colour_chosen);
    selector.set_colour(0x0000FF);   // red, a standard colour
    EXPECT_EQ(selector.currentText(), QStringLiteral("红色"));
    EXPECT_EQ(selector.colour(), 0x0000FFu);
    selector.set_colour(0x123456);   // not in the list: an entry of its own
    EXPECT_EQ(selector.colour(), 0x123456u);
    // set_colour never emits colour_chosen, whether the colour is listed or not.
    EXPECT_EQ(chosen.count(), 0);

    const int other = selector.findText(QStringLiteral("其他..."));
    ASSERT_GE(other, 0);
    // ScriptedAnswers answers the next colour dialog; nullopt plays a cancel.
    answers.answer_colour(std::nullopt);
    selector.setCurrentIndex(other);
    // setCurrentIndex does not emit activated, so the test emits it itself, as a user's pick
    // would.
    emit selector.activated(other);
    EXPECT_EQ(selector.colour(), 0x123456u);   // cancel keeps it
    EXPECT_EQ(chosen.count(), 0);

    answers.answer_colour(QColor(0x80, 0xA0, 0x80));
    selector.setCurrentIndex(other);
    emit selector.activated(other);
    EXPECT_EQ(selector.colour(), 0x80A080u);
    // A colour picked through 其他... lands in the 自定义 entry, which becomes current.
    EXPECT_EQ(selector.findText(QStringLiteral("自定义")), selector.currentIndex());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toUInt(), 0x80A080u);

    const int white = selector.findText(QStringLiteral("白色"));
    selector.setCurrentIndex(white);
    // Picking a listed colour also counts as a choice, making two emissions.
    emit selector.activated(white);
    EXPECT_EQ(selector.colour(), 0xFFFFFFu);
    EXPECT_EQ(chosen.count(), 2);
    // one entry holds a colour outside the list, whichever it is
    const int entries = selector.count();
    selector.set_colour(0x010203);
    selector.set_colour(0x040506);
    // The second unlisted colour replaces the first in the same entry, so the count does not grow.
    EXPECT_EQ(selector.count(), entries);
    EXPECT_EQ(selector.colour(), 0x040506u);
}

} // namespace
