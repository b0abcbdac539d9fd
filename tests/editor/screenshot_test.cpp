// The main window with a formatted note and the find dialog over it, for a
// person to look at:
//   NOTEBOOK_EDITOR_SCREENSHOTS=/tmp/shots test_editor --gtest_filter=Screenshot*
// writes formatting.png and find-dialog-alone.png there; NOTEBOOK_EDITOR_SHOW_MS
// keeps the windows up that long (for a grab of the whole screen). Without
// the variables the test only checks that the windows draw.
#include "editor/editor_fixture.h"
#include "editor/find_dialog.h"
#include "ui/fonts.h"

#include <QDir>
#include <QLineEdit>
#include <QTextBlock>

using editor_test::EditorWindowTest;

namespace {

TEST_F(EditorWindowTest, ScreenshotFormattedNoteAndFindDialog)
{
    ui::install_font_substitutes();
    ui::install_application_font();
    seed_catalogs({QStringLiteral("日记"), QStringLiteral("工作")});
    seed_records({{QStringLiteral("日记"), "1", QStringLiteral("春日随笔"),
                   editor_test::note(QStringLiteral(
                       "\\'b4\\'ba\\'c8\\'d5\\'cb\\'e6\\'b1\\'ca\\par\\par "
                       "\\'d4\\'e7\\'c9\\'cf\\'c6\\'df\\'b5\\'e3\\'c6\\'f0\\'b4\\'b2\\'a3\\'ac"
                       "\\'c8\\'a5\\'b9\\'ab\\'d4\\'b0\\'c5\\'dc\\'b2\\'bd\\'a1\\'a3\\par "
                       "important: \\'cf\\'c2\\'ce\\'e7\\'c8\\'fd\\'b5\\'e3\\'bf\\'aa\\'bb\\'e1\\par "
                       "\\'d3\\'d2\\'b6\\'d4\\'c6\\'eb"))},
                  {QStringLiteral("日记"), "2", QStringLiteral("周末计划"), QString()},
                  {QStringLiteral("日记"), "3", QStringLiteral("读书笔记"), QString()}});
    // a light skin, where the toolbar's pictures stand out
    set_setting(QStringLiteral("PFSZ"), QStringLiteral("PF"), qEnvironmentVariable("NOTEBOOK_EDITOR_SKIN", "2"));
    start();
    choose_catalog(QStringLiteral("日记"));
    choose_record(0);
    auto& c = window().controls();
    auto& e = editor();
    // the title: 小三, bold, centred, sky blue
    e.set_selection(0, 4);
    c.act_set_font_size_15->trigger();
    click_toolbar(11);
    click_toolbar(16);
    e.set_selection(0, 4);
    c.act_set_text_colour_sky_blue->trigger();
    // "important:" red and underlined, the time bold
    const int third = e.document()->findBlockByNumber(3).position();
    e.set_selection(third, 10);
    c.act_set_text_colour_red->trigger();
    click_toolbar(13);
    e.set_selection(third + 11, 6);
    click_toolbar(11);
    click_toolbar(12);
    // the last line to the right
    e.set_selection(e.document()->findBlockByNumber(4).position(), 0);
    click_toolbar(17);
    c.act_set_background_silver->trigger();
    e.set_selection(0, 0);
    window().update_status_counts();
    window().resize(window().size());
    QTest::qWait(50);

    const QString folder_out = qEnvironmentVariable("NOTEBOOK_EDITOR_SCREENSHOTS");
    const QPixmap formatting = window().grab();
    EXPECT_FALSE(formatting.isNull());
    if (!folder_out.isEmpty()) {
        EXPECT_TRUE(formatting.save(QDir(folder_out).filePath("formatting.png")));
    }

    window().open_find_dialog();
    auto* dialog = qobject_cast<editor::FindDialog*>(window().find_dialog());
    ASSERT_NE(dialog, nullptr);
    dialog->move(window().frameGeometry().topLeft() + QPoint(420, 160));
    dialog->find_field->setText(QStringLiteral("开会"));
    dialog->find_first();
    QTest::qWait(50);
    const QPixmap find = dialog->grab();
    EXPECT_FALSE(find.isNull());
    if (!folder_out.isEmpty()) {
        EXPECT_TRUE(find.save(QDir(folder_out).filePath("find-dialog-alone.png")));
    }
    const int show_ms = qEnvironmentVariableIntValue("NOTEBOOK_EDITOR_SHOW_MS");
    if (show_ms > 0)
        QTest::qWait(show_ms);
    e.clear_modified();
}

} // namespace
