// The edit menu, the editor's events and the two status counts, auto wrap.
#include "editor/editor_fixture.h"
#include "editor/status_counts.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>

using editor_test::EditorWindowTest;

namespace {

struct CountCase {
    const char* text;
    int count;
};

TEST(StatusCounts, TextsHaveTheirBlanks)
{
    EXPECT_EQ(editor::character_count_text(3), QStringLiteral("共计字数：    3   个字"));
    EXPECT_EQ(editor::line_number_text(12), QStringLiteral("当前行号：     12   行 "));
    EXPECT_EQ(editor::character_count(0), 0);
    EXPECT_EQ(editor::character_count(7), 3);
}

class Counts : public EditorWindowTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counts, ALoadedNoteShowsItsCount)
{
    // Plain text goes in as it is: line breaks become paragraphs.
    open_notes({QString::fromUtf8(GetParam().text)});
    choose_record(0);
    EXPECT_EQ(status(2), editor::character_count_text(GetParam().count)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, Counts,
                         ::testing::Values(CountCase{"", 0}, CountCase{"中文字", 3}, CountCase{"abc", 1},
                                           CountCase{"ab", 1}, CountCase{"a", 0},
                                           // 4 + 2 (CR LF) + 2 + 2 + 3 bytes
                                           CountCase{"中文\nab\n中x", 6}, CountCase{"a\nb", 2}));

TEST_F(EditorWindowTest, StatusShowsTheDesignTextsUntilTheEditorChanges)
{
    seed_catalogs({QStringLiteral("笔记")});
    start();
    EXPECT_EQ(status(1), QStringLiteral("当前行号："));
    EXPECT_EQ(status(2), QStringLiteral("共计字数："));
}

TEST_F(EditorWindowTest, TypingUpdatesBothCountsArrowsNeitherAClickTheLineOnly)
{
    open_notes({"one\ntwo\nthree"});
    choose_record(0);
    EXPECT_EQ(status(2), editor::character_count_text(7));   // 11 letters + 2 x 2 bytes = 15
    editor().moveCursor(QTextCursor::End);
    commit_text("中文");
    EXPECT_EQ(status(2), editor::character_count_text(9));
    EXPECT_EQ(status(1), editor::line_number_text(2));

    QTest::keyClick(&editor(), Qt::Key_Up);
    QTest::keyClick(&editor(), Qt::Key_Up);
    EXPECT_EQ(editor().line_of_position(editor().selection_start()), 0);
    EXPECT_EQ(status(1), editor::line_number_text(2));

    // a click on the second paragraph
    const QRect second = editor().cursorRect(QTextCursor(editor().document()->findBlockByNumber(1)));
    QTest::mouseClick(editor().viewport(), Qt::LeftButton, {}, second.center() + QPoint(4, 0));
    EXPECT_EQ(status(1), editor::line_number_text(1));
    EXPECT_EQ(status(2), editor::character_count_text(9));
}

TEST_F(EditorWindowTest, AFreshLineShowsTheCaretsNewLineAtOnce)
{
    open_notes({"one"});
    choose_record(0);
    type_text("x");
    EXPECT_EQ(status(1), editor::line_number_text(0));
    QTest::keyClick(&editor(), Qt::Key_Return);
    EXPECT_EQ(status(1), editor::line_number_text(1));
    EXPECT_EQ(status(2), editor::character_count_text(3));   // "onex" and a line break: 6 bytes
    QTest::keyClick(&editor(), Qt::Key_Backspace);
    EXPECT_EQ(status(1), editor::line_number_text(0));
    EXPECT_EQ(status(2), editor::character_count_text(2));
}

TEST_F(EditorWindowTest, LoadingAnotherNoteOrEmptyingTheEditorNeverKeepsTheOldCount)
{
    open_notes({"中文中文中文", "ab"});
    choose_record(0);
    EXPECT_EQ(status(2), editor::character_count_text(6));
    choose_record(1);
    EXPECT_EQ(status(2), editor::character_count_text(1));
    choose_catalog(QStringLiteral("笔记"));   // the catalog again: the editor is emptied
    EXPECT_EQ(status(2), editor::character_count_text(0));
}

TEST_F(EditorWindowTest, UndoAfterSwitchingRecordsNeverBringsTheOtherTextBack)
{
    open_notes({"first", "second"});
    choose_record(0);
    type_text(" more");
    answers.answer_yes_no(false);
    choose_record(1);
    ASSERT_EQ(editor_text(), "second");
    window().controls().act_undo_edit->trigger();
    EXPECT_EQ(editor_text(), "second");
    EXPECT_FALSE(editor().modified());

    type_text("!");
    window().controls().act_undo_edit->trigger();
    EXPECT_EQ(editor_text(), "second");
}

TEST_F(EditorWindowTest, SelectAllThenDeleteEmptiesTheEditorAndLeavesTheClipboard)
{
    open_notes({"中文 text"});
    choose_record(0);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    window().controls().act_select_all_text->trigger();
    EXPECT_EQ(editor().selection_start(), 0);
    EXPECT_EQ(editor().selection_length(), 7);
    window().controls().act_delete_selection->trigger();
    EXPECT_EQ(editor_text(), "");
    EXPECT_TRUE(editor().modified());
    EXPECT_EQ(status(2), editor::character_count_text(0));
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(EditorWindowTest, CutCopyAndPasteGoThroughTheClipboard)
{
    open_notes({"alpha beta"});
    choose_record(0);
    auto& c = window().controls();
    editor().set_selection(0, 5);
    c.act_copy_selection->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha");
    EXPECT_EQ(editor_text(), "alpha beta");
    editor().set_selection(6, 4);
    c.act_cut_selection->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "beta");
    EXPECT_EQ(editor_text(), "alpha ");
    editor().set_selection(0, 0);
    c.act_paste_clipboard->trigger();
    EXPECT_EQ(editor_text(), "betaalpha ");
    // the toolbar's clipboard buttons run the same commands
    editor().set_selection(0, 4);
    click_toolbar(4);
    EXPECT_EQ(editor_text(), "alpha ");
    click_toolbar(6);
    EXPECT_EQ(editor_text(), "betaalpha ");
    editor().set_selection(4, 5);
    click_toolbar(5);
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha");
}

TEST_F(EditorWindowTest, EditCommandsWithNothingToActOnDoNothing)
{
    open_notes({"text"});
    choose_record(0);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    auto& c = window().controls();
    c.act_undo_edit->trigger();
    c.act_cut_selection->trigger();
    c.act_copy_selection->trigger();
    c.act_delete_selection->trigger();
    EXPECT_EQ(editor_text(), "text");
    EXPECT_FALSE(editor().modified());
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(EditorWindowTest, ARightClickPopsUpTheEditMenuWithRefreshStillHidden)
{
    open_notes({"text"});
    choose_record(0);
    auto& c = window().controls();
    for (QAction* a : {c.act_undo_edit, c.act_cut_selection, c.act_copy_selection, c.act_paste_clipboard,
                       c.act_delete_selection, c.act_open_find_dialog, c.act_select_all_text})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    QTest::mouseClick(editor().viewport(), Qt::RightButton, {}, QPoint(20, 10));
    ASSERT_TRUE(c.menu_edit->isVisible());
    EXPECT_FALSE(c.act_refresh_editor->isVisible());
    EXPECT_LT((c.menu_edit->pos() - editor().viewport()->mapToGlobal(QPoint(20, 10))).manhattanLength(), 3);
    c.menu_edit->hide();
    // a double click changes nothing beyond the editor's own selection
    QTest::mouseDClick(editor().viewport(), Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(editor_text(), "text");
    EXPECT_FALSE(editor().modified());
}

TEST_F(EditorWindowTest, AutoWrapStartsTickedAndEachClickFlipsItAndTheLayout)
{
    open_notes({QString(600, QLatin1Char('w')).replace(QStringLiteral("ww"), QStringLiteral("w "))});
    choose_record(0);
    QAction* wrap = window().controls().act_toggle_auto_wrap;
    const int end = editor().document()->characterCount() - 1;
    ASSERT_TRUE(wrap->isEnabled());
    ASSERT_TRUE(wrap->isChecked());
    EXPECT_TRUE(editor().auto_wrap());
    const int wrapped_lines = editor().line_of_position(end);
    EXPECT_GT(wrapped_lines, 0);

    wrap->trigger();
    EXPECT_FALSE(wrap->isChecked());
    EXPECT_FALSE(editor().auto_wrap());
    EXPECT_EQ(editor().line_of_position(end), 0);
    EXPECT_GT(editor().horizontalScrollBar()->maximum(), 0);

    wrap->trigger();
    EXPECT_TRUE(wrap->isChecked());
    EXPECT_TRUE(editor().auto_wrap());
    EXPECT_EQ(editor().line_of_position(end), wrapped_lines);

    // the handler itself decides by the tick
    window().toggle_auto_wrap();
    EXPECT_FALSE(wrap->isChecked());
    EXPECT_FALSE(editor().auto_wrap());
}

TEST_F(EditorWindowTest, RefreshKeepsContentAndTheModifiedFlag)
{
    open_notes({"text"});
    choose_record(0);
    type_text("!");
    const QString before = editor().content();
    click_toolbar(9);
    EXPECT_EQ(editor().content(), before);
    EXPECT_TRUE(editor().modified());
    answers.forget();
}

} // namespace
