// No skin paints over the note editor: its background, text and selection
// colours stay its own, whatever rules a skin file brings.
#include <QApplication>
#include <QComboBox>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "platform/skin_engine/skin_engine.h"
#include "skin_engine/skin_demo_window.h"
#include "skin_engine/skin_test_support.h"
#include "support/temp_folder.h"

namespace {

using skin_test::dominant_colour;
using skin_test::drawn;

class EditorGuard : public skin_test::EngineTest {};

TEST_F(EditorGuard, SkinAimingAtTheEditorCannotRepaintIt)
{
    skin_demo::DemoWindow window;
    ASSERT_EQ(SkinH_AttachEx(test_support::fixture("skin/hostile_editor.she"), nullptr), 0);
    for (int effects : {0, 1}) {
        SkinH_SetAero(effects);
        EXPECT_EQ(dominant_colour(drawn(*window.editor->viewport())), skin_demo::DemoWindow::editor_background);
        const QPalette palette = window.editor->palette();
        EXPECT_EQ(palette.color(QPalette::Base), skin_demo::DemoWindow::editor_background);
        EXPECT_EQ(palette.color(QPalette::Text), QApplication::palette().color(QPalette::Text));
        EXPECT_EQ(palette.color(QPalette::Highlight), QApplication::palette().color(QPalette::Highlight));
    }
    // The skin did reach everything else.
    EXPECT_EQ(window.catalog_selector->palette().color(QPalette::Window), QColor(0xff, 0, 0));
}

TEST_F(EditorGuard, BackgroundChosenLaterStillShows)
{
    skin_demo::DemoWindow window;
    ASSERT_EQ(SkinH_AttachEx(test_support::fixture("skin/hostile_editor.she"), nullptr), 0);
    const QColor chosen(0x30, 0x30, 0x30);
    QPalette palette = window.editor->palette();
    palette.setColor(QPalette::Base, chosen);
    window.editor->setPalette(palette);
    EXPECT_EQ(dominant_colour(drawn(*window.editor->viewport())), chosen);
}

TEST_F(EditorGuard, OtherTextEditsAreSkinned)
{
    test_support::TempFolder folder;
    folder.write("fields.she", "QTextEdit { background-color: #102030; }\n");
    ASSERT_EQ(SkinH_AttachEx(folder.file("fields.she"), nullptr), 0);
    QTextEdit other;
    other.resize(100, 60);
    EXPECT_EQ(dominant_colour(drawn(*other.viewport())), QColor(0x10, 0x20, 0x30));
}

} // namespace
