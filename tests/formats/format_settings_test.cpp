// The format settings dialog and the stored editor defaults (section BJCS).
#include "formats/formats_fixture.h"

#include "editor/editor_defaults.h"
#include "editor/format_settings_dialog.h"
#include "platform/gbk/gbk.h"
#include "platform/rich_edit/formats.h"
#include "ui/colour_selector.h"
#include "ui/face_button.h"
#include "ui/main_window_ui.h"

#include <QAbstractItemView>
#include <QAction>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using test_support::FormatsTest;

namespace {

// Checks FormatSettingsDialog against the BJCS section of config/config.ini, which the fixture's
// setting and set_setting helpers read and write. The keep box writes only its own key the moment
// it is clicked. While that box is ticked, closing by 取消, Escape or the close box stores every
// field as typed, and the next start applies them to new text, new records and the background.
// 应用修改 applies the fields to the editor at once but stores nothing, and 恢复默认 only refills the
// fields. The file is GBK with keys in a fixed order. This value is what setting() matches when a
// key is absent.
const QString missing = QStringLiteral("<missing>");
// A family name no font database holds, used to show that an unknown name passes through the
// dialog, the editor and the file unchanged.
const QString uninstalled = QStringLiteral("不存在的字体");

class FormatSettings : public FormatsTest {
protected:
    void SetUp() override { start_with_records(); }
    // Tests pass a function returning a fixed list of families to control what the font box
    // offers. The dialog works on the fixture's editor.
    std::unique_ptr<editor::FormatSettingsDialog> open_dialog(editor::FormatSettingsDialog::FontSource fonts = {})
    {
        return std::make_unique<editor::FormatSettingsDialog>(editor(), &window(), std::move(fonts));
    }
    // Returns the raw file bytes, or an empty array if the file cannot be opened, so tests can
    // compare the whole file and look for GBK bytes.
    QByteArray config_bytes()
    {
        QFile file(folder.file("config/config.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Types into a field as the user would, replacing its text.
    static void retype(QLineEdit* field, const QString& text)
    {
        // The text arrives as keystrokes, so the field's digit filter applies as it would to a
        // user.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // Closes the window and starts a new one on the same program folder.
    void restart()
    {
        // The open note is marked clean before the window is destroyed. start() then builds a
        // window that reads the settings file afresh.
        editor().clear_modified();
        window_.reset();
        start();
        choose_catalog("日记");
    }
};

TEST_F(FormatSettings, TheDialogHasItsDesignGeometryAndTexts)
{
    auto d = open_dialog();
    namespace g = editor::format_settings_design;
    EXPECT_EQ(d->windowTitle(), QStringLiteral("页面设定"));
    EXPECT_EQ(d->size(), g::client_size);
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d->font_group->geometry(), g::font_group);
    EXPECT_EQ(d->font_group->title(), QStringLiteral("设置默认字体格式"));
    EXPECT_EQ(d->paragraph_group->title(), QStringLiteral("设选择区段落格式"));
    EXPECT_EQ(d->keep_group->geometry(), g::keep_group);
    EXPECT_EQ(d->keep_box->text(), QStringLiteral("下次使用现行设置"));
    EXPECT_EQ(d->bullets_box->text(), QStringLiteral("段落符引导"));
    EXPECT_EQ(d->text_colour_selector->geometry(), g::text_colour_selector);
    EXPECT_EQ(d->right_indent_field->geometry(), g::right_indent_field);
    EXPECT_EQ(d->apply_button->geometry(), g::apply_button);
    EXPECT_EQ(d->apply_button->accessibleName(), QStringLiteral("应用修改"));
    EXPECT_EQ(d->defaults_button->accessibleName(), QStringLiteral("恢复默认"));
    EXPECT_EQ(d->cancel_button->accessibleName(), QStringLiteral("取消"));
    // Items are left, centre and right in index order. Stored and applied alignments are one more
    // than the index, as the apply and defaults tests show.
    ASSERT_EQ(d->alignment_box->count(), 3);
    EXPECT_EQ(d->alignment_box->itemText(0), QStringLiteral("左对齐"));
    EXPECT_EQ(d->alignment_box->itemText(1), QStringLiteral("居中"));
    EXPECT_EQ(d->alignment_box->itemText(2), QStringLiteral("右对齐"));
}

TEST_F(FormatSettings, WithoutTheSectionTheDialogShowsTheDefaults)
{
    auto d = open_dialog();
    // With no BJCS keys the dialog fills in its table of defaults: size 12, line height 0, black
    // text, white background, 宋体 and first indent 10.
    EXPECT_EQ(d->size_field->text(), QStringLiteral("12"));
    EXPECT_EQ(d->line_height_field->text(), QStringLiteral("0"));
    EXPECT_EQ(d->text_colour_selector->colour(), 0u);
    EXPECT_EQ(d->background_selector->colour(), 0xFFFFFFu);
    EXPECT_EQ(d->font_name_box->currentText(), QStringLiteral("宋体"));
    EXPECT_FALSE(d->bullets_box->isChecked());
    EXPECT_EQ(d->first_indent_field->text(), QStringLiteral("10"));
    EXPECT_EQ(d->other_indent_field->text(), QStringLiteral("0"));
    EXPECT_EQ(d->right_indent_field->text(), QStringLiteral("0"));
    EXPECT_EQ(d->alignment_box->currentIndex(), 0);
    EXPECT_FALSE(d->keep_box->isChecked());
}

TEST_F(FormatSettings, RestoreDefaultsChangesOnlySizeAndRightIndent)
{
    auto d = open_dialog();
    // Records the section-less defaults, so the test can show which two fields 恢复默认 changes.
    editor::FormatSettings expected = d->settings_of_controls();
    d->defaults_button->click();
    // 恢复默认 gives 9 for size and 10 for right indent, where the start-up table had 12 and 0.
    expected.size = QStringLiteral("9");
    expected.right_indent = QStringLiteral("10");
    const editor::FormatSettings now = d->settings_of_controls();
    EXPECT_EQ(now.size, expected.size);
    EXPECT_EQ(now.line_height, expected.line_height);
    EXPECT_EQ(now.text_colour, expected.text_colour);
    EXPECT_EQ(now.background, expected.background);
    EXPECT_EQ(now.font_name, expected.font_name);
    EXPECT_EQ(now.bullets, expected.bullets);
    EXPECT_EQ(now.first_indent, expected.first_indent);
    EXPECT_EQ(now.other_indent, expected.other_indent);
    EXPECT_EQ(now.right_indent, expected.right_indent);
    EXPECT_EQ(now.alignment, expected.alignment);
    EXPECT_EQ(setting("BJCS", "DX"), missing);   // the file is not touched
}

TEST_F(FormatSettings, RestoreDefaultsPutsEveryDefaultBackButLeavesTheKeepBox)
{
    // Every stored key is set away from its default so that each field visibly returns, with the
    // keep switch on.
    set_setting("BJCS", "SFKQBCYS", "1");
    set_setting("BJCS", "XMSY", "1");
    set_setting("BJCS", "DQFS", "3");
    set_setting("BJCS", "WBYS", "255");
    set_setting("BJCS", "BJYS", "0");
    set_setting("BJCS", "HG", "4");
    set_setting("BJCS", "SHSJ", "30");
    set_setting("BJCS", "FSHSJ", "5");
    auto d = open_dialog();
    d->defaults_button->click();
    const editor::FormatSettings s = d->settings_of_controls();
    EXPECT_EQ(s.size, "9");
    EXPECT_EQ(s.line_height, "0");
    EXPECT_EQ(s.text_colour, "0");
    EXPECT_EQ(s.background, "16777215");
    EXPECT_EQ(s.bullets, "0");
    EXPECT_EQ(s.first_indent, "10");
    EXPECT_EQ(s.other_indent, "0");
    EXPECT_EQ(s.right_indent, "10");
    // The alignment is stored one above the combo index, so left reads as 1.
    EXPECT_EQ(s.alignment, "1");
    EXPECT_EQ(s.font_name, "宋体");
    // The keep box is not one of the defaults and stays ticked.
    EXPECT_TRUE(d->keep_box->isChecked());
}

TEST_F(FormatSettings, KeptSettingsAreStoredInOrderAndAppliedAtTheNextStart)
{
    auto d = open_dialog();
    // Clicking the keep box writes its key at once, before any other key.
    QTest::mouseClick(d->keep_box, Qt::LeftButton);
    EXPECT_EQ(setting("BJCS", "SFKQBCYS"), "1");
    EXPECT_EQ(setting("BJCS", "DX"), missing);   // nothing else yet
    retype(d->size_field, "20");
    d->text_colour_selector->set_colour(0x0000FF);
    d->background_selector->set_colour(0x80A080);
    d->cancel_button->click();   // closing stores; no apply was pressed
    EXPECT_FALSE(d->isVisible());
    d.reset();

    // Reads the file as GBK and walks it from the switch; each key must appear on a later line
    // than the one before it.
    const QString text = platform::gbk::decode(config_bytes());
    const QStringList order{"DX=", "HG=", "WBYS=", "BJYS=", "ZTMC=", "XMSY=", "SHSJ=", "FSHSJ=", "YSJ=", "DQFS="};
    int at = text.indexOf("SFKQBCYS=1");
    ASSERT_GE(at, 0) << text.toStdString();
    for (const QString& key : order) {
        const int next = text.indexOf("\n" + key, at);
        ASSERT_GT(next, at) << key.toStdString() << "\n" << text.toStdString();
        at = next;
    }
    EXPECT_EQ(setting("BJCS", "DX"), "20");
    // 0x0000FF is stored as decimal 255, and the background likewise as the decimal of 0x80A080.
    EXPECT_EQ(setting("BJCS", "WBYS"), "255");
    EXPECT_EQ(setting("BJCS", "BJYS"), QString::number(0x80A080));
    EXPECT_EQ(setting("BJCS", "ZTMC"), "宋体");
    // Untouched fields are stored too: right indent 0, and alignment 1 for left.
    EXPECT_EQ(setting("BJCS", "YSJ"), "0");
    EXPECT_EQ(setting("BJCS", "DQFS"), "1");
    // the settings file is GBK: 宋体 is CB CE CC E5
    EXPECT_TRUE(config_bytes().contains(QByteArray("ZTMC=\xCB\xCE\xCC\xE5")));

    // At restart the stored switch makes the window apply the kept values.
    restart();
    // The background is applied at start-up, before any record is opened.
    EXPECT_EQ(editor().background_colour(), 0x80A080u);
    open_record("plain");
    type_text("new");
    // Character 1 is the middle of the typed word new.
    const platform::CharFormat f = format_at(1);
    EXPECT_EQ(f.size, 20);
    EXPECT_EQ(f.colour, 0x0000FFu);
    EXPECT_EQ(f.font_name, "宋体");
    EXPECT_EQ(f.style, 0);
    EXPECT_EQ(editor().get_selection_para_format().first_indent, 10);
    EXPECT_EQ(editor().background_colour(), 0x80A080u);

    // a new record takes them too
    editor().clear_modified();
    // A record added after start-up takes the same defaults.
    window().add_record();
    type_text("x");
    EXPECT_EQ(format_at(0).size, 20);
    EXPECT_EQ(format_at(0).colour, 0x0000FFu);
    EXPECT_EQ(editor().get_selection_para_format().first_indent, 10);
}

TEST_F(FormatSettings, UntickingWritesOnlyTheSwitchAndNothingIsAppliedAtTheNextStart)
{
    set_setting("BJCS", "SFKQBCYS", "1");
    set_setting("BJCS", "DX", "20");
    set_setting("BJCS", "BJYS", "0");
    auto d = open_dialog();
    // A stored switch of 1 makes the box open ticked.
    ASSERT_TRUE(d->keep_box->isChecked());
    QTest::mouseClick(d->keep_box, Qt::LeftButton);
    // After unticking, the file holds only the switch change. This copy is compared with the file
    // once the dialog is gone.
    QByteArray expected = config_bytes();
    ASSERT_TRUE(expected.contains("SFKQBCYS=0"));
    retype(d->size_field, "30");
    // Escape closes the dialog, and with the box unticked the size typed before is not stored.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    d.reset();
    EXPECT_EQ(config_bytes(), expected);

    restart();
    // With the switch off nothing stored is applied: the background is white and new text is 9
    // points rather than 20.
    EXPECT_EQ(editor().background_colour(), 0xFFFFFFu);
    open_record("plain");
    type_text("x");
    EXPECT_EQ(format_at(0).size, 9);
    // the dialog still shows what is stored
    EXPECT_EQ(open_dialog()->size_field->text(), "20");
}

TEST_F(FormatSettings, EscapeAndTheCloseBoxStoreAndOtherKeysLeaveItOpen)
{
    set_setting("BJCS", "SFKQBCYS", "1");
    {
        auto d = open_dialog();
        d->show();
        // A letter and Return reach the dialog without closing it.
        QTest::keyClick(d.get(), Qt::Key_A);
        QTest::keyClick(d.get(), Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        retype(d->size_field, "15");
        // Escape sent to a field closes the whole dialog and, with the switch on, stores the typed
        // 15.
        QTest::keyClick(d->size_field, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    }
    EXPECT_EQ(setting("BJCS", "DX"), "15");
    {
        auto d = open_dialog();
        d->show();
        retype(d->line_height_field, "3");
        d->close();   // the close box
        EXPECT_FALSE(d->isVisible());
    }
    EXPECT_EQ(setting("BJCS", "HG"), "3");
    // The second close stores the line height and keeps the size stored by the first.
    EXPECT_EQ(setting("BJCS", "DX"), "15");
}

TEST_F(FormatSettings, ApplySetsTheDefaultFormatTheBackgroundAndTheSelectionsParagraphs)
{
    open_record("mixed");
    // With one character selected, the paragraph format goes to that character's paragraph.
    editor().set_selection(0, 1);
    auto d = open_dialog();
    d->show();
    retype(d->size_field, "18");
    d->text_colour_selector->set_colour(0x00FF00);
    d->background_selector->set_colour(0x000000);
    d->bullets_box->setChecked(true);
    retype(d->first_indent_field, "40");
    retype(d->other_indent_field, "20");
    retype(d->right_indent_field, "30");
    d->alignment_box->setCurrentIndex(1);
    d->apply_button->click();
    EXPECT_TRUE(d->isVisible());   // the dialog stays open
    const platform::ParaFormat p = editor().get_selection_para_format();
    EXPECT_EQ(p.bullets, 1);
    EXPECT_EQ(p.first_indent, 40);
    EXPECT_EQ(p.other_indent, 20);
    EXPECT_EQ(p.right_indent, 30);
    // Combo index 1, centre, is applied as 2.
    EXPECT_EQ(p.alignment, 2);
    // A background of 0 is black and is applied at once.
    EXPECT_EQ(editor().background_colour(), 0u);
    // the note's own runs keep their formats; the default shows in new notes
    EXPECT_EQ(format_at(0).size, 12);
    EXPECT_EQ(setting("BJCS", "DX"), missing);   // apply stores nothing
    editor().clear_modified();
    // The default format reaches only new text: typing into the empty plain note gives 18 points
    // and 0x00FF00.
    open_record("plain");
    type_text("y");
    EXPECT_EQ(format_at(0).size, 18);
    EXPECT_EQ(format_at(0).colour, 0x00FF00u);
}

TEST_F(FormatSettings, AnAlignmentOutsideTheItemsShowsAndAppliesAsLeft)
{
    set_setting("BJCS", "SFKQBCYS", "1");
    set_setting("BJCS", "DQFS", "7");
    // A stored 7 matches none of the three items, so the box shows left.
    EXPECT_EQ(open_dialog()->alignment_box->currentIndex(), 0);
    restart();
    open_record("plain");
    // The out-of-range value is applied at start-up as 1, left.
    EXPECT_EQ(editor().get_selection_para_format().alignment, 1);
    set_setting("BJCS", "DQFS", "3");
    restart();
    open_record("plain");
    // 3 is in range and is applied as stored, right.
    EXPECT_EQ(editor().get_selection_para_format().alignment, 3);
    // a note with paragraphs of its own keeps them
    open_record("kaiti");
    EXPECT_EQ(editor().get_selection_para_format().alignment, 1);
}

TEST_F(FormatSettings, AFontNameTheSystemLacksStaysSelectedAndStored)
{
    set_setting("BJCS", "SFKQBCYS", "1");
    set_setting("BJCS", "ZTMC", uninstalled);
    {
        open_record("plain");
        auto d = open_dialog();
        // The unknown name is put in the box and selected, not replaced by an installed one.
        EXPECT_EQ(d->font_name_box->currentText(), uninstalled);
        d->apply_button->click();
        type_text("z");
        // Apply hands the name to new text unchanged.
        EXPECT_EQ(format_at(0).font_name, uninstalled);
        d->cancel_button->click();
    }
    // Closing with the switch on stores the name as it stands.
    EXPECT_EQ(setting("BJCS", "ZTMC"), uninstalled);
    restart();
    open_record("plain");
    type_text("z");
    EXPECT_EQ(format_at(0).font_name, uninstalled);
}

TEST_F(FormatSettings, WithoutInstalledFontsTheDialogSaysSoAndNeverStoresAnEmptyName)
{
    set_setting("BJCS", "SFKQBCYS", "1");
    set_setting("BJCS", "ZTMC", "");   // an empty stored name
    {
        open_record("plain");
        // A source with no families makes the dialog report 字体获取失败 and leave the box empty.
        auto d = open_dialog([] { return QStringList(); });
        EXPECT_EQ(answers.messages(), QStringList{"字体获取失败"});
        EXPECT_EQ(d->font_name_box->count(), 0);
        d->apply_button->click();
        type_text("e");
        // With no name in the box, new text falls back to 宋体.
        EXPECT_EQ(format_at(0).font_name, "宋体");
        d->cancel_button->click();
    }
    // The stored font name is left as it was, while the dialog's other fields are stored, size 12
    // among them.
    EXPECT_EQ(setting("BJCS", "ZTMC"), "");
    EXPECT_EQ(setting("BJCS", "DX"), "12");
    restart();
    open_record("plain");
    type_text("e");
    EXPECT_EQ(format_at(0).font_name, "宋体");
}

TEST_F(FormatSettings, TypedTextIsStoredAsTypedAndFieldsTakeDigitsOnly)
{
    set_setting("BJCS", "SFKQBCYS", "1");
    set_setting("BJCS", "SHSJ", "-5");
    auto d = open_dialog();
    EXPECT_EQ(d->first_indent_field->text(), "-5");   // what is stored shows unchanged
    retype(d->size_field, "x0012y");
    // Letters are dropped as they are typed; leading zeros are digits and stay.
    EXPECT_EQ(d->size_field->text(), "0012");
    retype(d->right_indent_field, "99999");
    d->cancel_button->click();
    d.reset();
    // Values are stored exactly as typed, leading zeros included, and the -5 that was never edited
    // is written back unchanged.
    EXPECT_EQ(setting("BJCS", "DX"), "0012");
    EXPECT_EQ(setting("BJCS", "SHSJ"), "-5");
    EXPECT_EQ(setting("BJCS", "YSJ"), "99999");
    restart();   // a huge indent is held in range where it is applied
    open_record("plain");
    // 99999 is stored whole but applied no higher than max_indent_pixels.
    EXPECT_EQ(editor().get_selection_para_format().right_indent, platform::formats::max_indent_pixels);
}

TEST_F(FormatSettings, StartUpWithOnlyTheSwitchAppliesTheTableDefaults)
{
    // Only the switch is stored, so start-up takes every other value from the table the dialog
    // shows without the section.
    set_setting("BJCS", "SFKQBCYS", "1");
    restart();
    EXPECT_EQ(editor().background_colour(), 0xFFFFFFu);
    open_record("plain");
    type_text("d");
    const platform::CharFormat f = format_at(0);
    EXPECT_EQ(f.size, 12);
    EXPECT_EQ(f.font_name, "宋体");
    EXPECT_EQ(f.colour, 0u);
    EXPECT_EQ(f.line_height, 0);
    const platform::ParaFormat p = editor().get_selection_para_format();
    EXPECT_EQ(p.first_indent, 10);
    EXPECT_EQ(p.other_indent, 0);
    EXPECT_EQ(p.right_indent, 0);
    // Alignment 1 is left, the stored form of combo index 0.
    EXPECT_EQ(p.alignment, 1);
    EXPECT_EQ(p.bullets, 0);
}

TEST_F(FormatSettings, TheFontBoxListsPlainFamilyNamesAndStoresThem)
{
    // a font database holding the same families in several foundries
    const QStringList families{"C059 [UKWN]",        "C059 [urw]",        "DejaVu Math TeX Gyre",
                               "Nimbus Sans [UKWN]", "Nimbus Sans [URW ]", "Nimbus Sans [urw]",
                               "Nimbus Sans Narrow [urw]"};
    // The expected box contents: 宋体 first, then each family once with its foundry tag removed, in
    // the database's order.
    const QStringList offered{"宋体", "C059", "DejaVu Math TeX Gyre", "Nimbus Sans", "Nimbus Sans Narrow"};
    // Collects every item text of a combo box in order.
    const auto listed = [](QComboBox* box) {
        QStringList names;
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        return names;
    };
    set_setting("BJCS", "SFKQBCYS", "1");
    // A stored plain name is found among the plain names and selected.
    set_setting("BJCS", "ZTMC", "Nimbus Sans");
    {
        open_record("plain");
        auto d = open_dialog([&] { return families; });
        EXPECT_EQ(listed(d->font_name_box), offered);
        EXPECT_EQ(d->font_name_box->currentText(), "Nimbus Sans");
        d->font_name_box->setCurrentIndex(d->font_name_box->findText("C059"));
        d->apply_button->click();
        type_text("c");
        // Apply gives new text the plain name.
        EXPECT_EQ(format_at(0).font_name, "C059");
        d->cancel_button->click();
    }
    // Closing with the switch on stores the selected plain name.
    EXPECT_EQ(setting("BJCS", "ZTMC"), "C059");
    // the note stores the plain name too
    const QString note = saved("plain");
    // The note's font table names C059 with no bracketed tag.
    EXPECT_TRUE(note.contains("C059;")) << note.toStdString();
    EXPECT_FALSE(note.contains("[")) << note.toStdString();

    // a tagged name stored before is kept and shown as it is, at the top
    set_setting("BJCS", "ZTMC", "C059 [urw]");
    auto d = open_dialog([&] { return families; });
    // Index 0 holds the stored name, so the usual list follows one entry later.
    EXPECT_EQ(d->font_name_box->currentIndex(), 0);
    EXPECT_EQ(d->font_name_box->currentText(), "C059 [urw]");
    EXPECT_EQ(listed(d->font_name_box).mid(1), offered);
}

TEST_F(FormatSettings, TheFontBoxKeepsItsDesignSizeAndItsListShowsTheLongestNameWhole)
{
    // The longest family carries a tag. The list shows it without the tag, so the shorter plain
    // name is what must fit.
    const QString longest = QStringLiteral("Nimbus Sans Narrow Bold Condensed Extra [urw]");
    auto d = open_dialog([&] { return QStringList{"C059 [urw]", longest, "Z003"}; });
    d->show();
    QComboBox* box = d->font_name_box;
    EXPECT_EQ(box->geometry(), editor::format_settings_design::font_name_box);
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(view->isVisible());
    // The width the popup's font needs for the plain name.
    const int needed = QFontMetrics(view->font()).horizontalAdvance(QStringLiteral("Nimbus Sans Narrow Bold Condensed Extra"));
    const QModelIndex row = box->model()->index(box->findText("Nimbus Sans Narrow Bold Condensed Extra"), 0);
    ASSERT_TRUE(row.isValid());
    // Both the row and the viewport must be at least that wide, so the name is not cut off.
    EXPECT_GE(view->visualRect(row).width(), needed);
    EXPECT_GE(view->viewport()->width(), needed);
    box->hidePopup();
    // Opening the popup widened the list, not the box itself.
    EXPECT_EQ(box->geometry(), editor::format_settings_design::font_name_box);
}

TEST_F(FormatSettings, ApplyMakesTheParagraphFormatADefaultAtOnce)
{
    open_record("plain");
    type_text("a");
    {
        auto d = open_dialog();
        d->show();
        retype(d->size_field, "18");
        d->bullets_box->setChecked(true);
        retype(d->first_indent_field, "40");
        retype(d->other_indent_field, "20");
        retype(d->right_indent_field, "30");
        d->alignment_box->setCurrentIndex(1);
        d->apply_button->click();
        d->cancel_button->click();   // the keep box is unticked: nothing is stored
    }
    // Nothing reached the file.
    EXPECT_EQ(setting("BJCS", "XMSY"), missing);
    const auto expect_applied = [](const platform::ParaFormat& p) {
        EXPECT_EQ(p.bullets, 1);
        EXPECT_EQ(p.first_indent, 40);
        EXPECT_EQ(p.other_indent, 20);
        EXPECT_EQ(p.right_indent, 30);
        EXPECT_EQ(p.alignment, 2);
    };
    // a new paragraph typed in the note takes it
    QTest::keyClick(&editor(), Qt::Key_Return);
    QTest::keyClicks(&editor(), "b");
    ASSERT_EQ(editor().toPlainText(), "a\nb");
    expect_applied(editor().get_selection_para_format());

    // so does a new record, without a restart, and its paragraphs are stored
    ASSERT_TRUE(window().save_record());
    window().add_record();
    // The new record's title is read from the list, so its stored note can be fetched with
    // saved().
    const QString title = window().controls().record_list->title(window().state().current_record_index);
    type_text("x");
    QTest::keyClick(&editor(), Qt::Key_Return);
    QTest::keyClicks(&editor(), "y");
    // Positions 0 and 2 are x and y, one in each paragraph, and both get the format and the
    // 18-point size.
    for (const int p : {0, 2}) {
        editor().set_selection(p, 0);
        SCOPED_TRACE(p);
        expect_applied(editor().get_selection_para_format());
        EXPECT_EQ(format_at(p).size, 18);
    }
    // Reading the stored RTF back shows the paragraph format was written into the note itself.
    platform::RichEdit reread;
    reread.set_content(saved(title));
    ASSERT_EQ(reread.toPlainText(), "x\ny");
    for (const int p : {0, 2}) {
        reread.set_selection(p, 0);
        SCOPED_TRACE(p);
        expect_applied(reread.get_selection_para_format());
    }

    // a note with paragraphs of its own keeps them
    open_record("kaiti");
    EXPECT_EQ(editor().get_selection_para_format().bullets, 0);
    EXPECT_EQ(editor().get_selection_para_format().alignment, 1);
}

TEST_F(FormatSettings, StoredDefaultsFillOnlyWhatANoteLeavesUnset)
{
    // bulleted 9-point paragraphs as a rich-edit control writes them: the
    // bullet's own group comes before the paragraph's size
    const QString bulleted = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}}\\viewkind4\\uc1\\pard{\\pntext\\f1\\'b7\\tab}"
        "{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200\\f0\\fs18 one\\par"
        "{\\pntext\\f1\\'b7\\tab}two\\par\\pard\\fs18 three\\par}");
    // Replaces the kaiti note in the database with this bulleted RTF.
    change_stored("update 文章管理 set 文章内容 = ? where 文章标题 = 'kaiti'", {bulleted});

    // the note as it shows without stored defaults
    restart();
    open_record("kaiti");
    // Collects each block's laid-out height and, for list blocks, the point size its bullet is
    // drawn at. Comparing these shows whether stored defaults changed how the note looks.
    const auto shape = [this] {
        QList<qreal> heights;
        QList<qreal> bullets;
        QTextDocument* doc = editor().document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            heights << doc->documentLayout()->blockBoundingRect(b).height();
            // the bullet is drawn in the paragraph's own character format
            if (b.textList())
                bullets << b.charFormat().font().pointSizeF();
        }
        return std::pair{heights, bullets};
    };
    const auto plain = shape();
    // Both bulleted paragraphs draw their bullet at 9 points, the size of their text.
    ASSERT_EQ(plain.second, (QList<qreal>{9, 9}));

    // the same note under a large stored default size looks the same
    set_setting("BJCS", "SFKQBCYS", "1");
    set_setting("BJCS", "DX", "20");
    restart();
    open_record("kaiti");
    const auto under_defaults = shape();
    EXPECT_EQ(under_defaults.second, plain.second);
    // The heights match too, so the 20-point default filled nothing the note already sets.
    EXPECT_EQ(under_defaults.first, plain.first);
    // 0, 4 and 8 are the first letters of one, two and three.
    for (const int p : {0, 4, 8})
        EXPECT_EQ(format_at(p).size, 9) << p;
    // bullets given with 应用修改 are drawn in the paragraph's own format too
    open_record("mixed");
    // A length of -1 selects to the end.
    editor().set_selection(0, -1);
    {
        auto d = open_dialog();
        d->bullets_box->setChecked(true);
        d->apply_button->click();
        d->cancel_button->click();
    }
    const QTextBlock mixed = editor().document()->begin();
    ASSERT_NE(mixed.textList(), nullptr);
    // The bullet takes the first paragraph's own 12-point SimSun, not a default.
    EXPECT_EQ(mixed.charFormat().font().pointSizeF(), 12);
    EXPECT_EQ(mixed.charFormat().font().families().value(0), "SimSun");
    // The changed mixed note is marked clean before moving on.
    editor().clear_modified();

    // an empty note still takes the stored size
    open_record("plain");
    type_text("e");
    // The empty note sets nothing of its own, so the stored 20 applies.
    EXPECT_EQ(format_at(0).size, 20);
}

TEST_F(FormatSettings, TheMenuItemOpensTheDialogModal)
{
    bool seen = false;
    // Fires inside the dialog's modal loop. An ASSERT here only leaves the lambda, so seen stays
    // false.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<editor::FormatSettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        seen = true;
        d->cancel_button->click();
    });
    window().controls().act_open_format_settings_dialog->trigger();
    // Shows the menu item opened the dialog modally and that trigger() returned once it closed.
    EXPECT_TRUE(seen);
}

} // namespace
