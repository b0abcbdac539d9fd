// The edit menu, the editor's events and the two status counts, auto wrap.
#include "editor/editor_fixture.h"
#include "editor/status_counts.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <functional>

#include "platform/gbk/gbk.h"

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

// The counts as a fresh look at the whole editor gives them: every
// paragraph's GBK bytes and CR LF between paragraphs; the laid-out lines of
// every paragraph before the caret's, and the caret's line in its own.
int fresh_count(const platform::RichEdit& edit)
{
    qsizetype bytes = 0;
    const QTextDocument* doc = edit.document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        bytes += platform::gbk::byte_length(block.text()) + (block.next().isValid() ? 2 : 0);
    return editor::character_count(bytes);
}

int fresh_line(const platform::RichEdit& edit)
{
    const int position = edit.selection_start();
    const QTextBlock target = edit.document()->findBlock(position);
    int line = 0;
    for (QTextBlock block = edit.document()->begin(); block != target; block = block.next())
        line += block.layout()->lineCount();
    return line + target.layout()->lineForTextPosition(position - target.position()).lineNumber();
}

// After each edit of a table (typing, Enter, paste of several paragraphs,
// deleting across paragraphs, undo, redo, format changes) both status texts
// are what a fresh count of the whole note gives; the note has paragraphs
// that wrap, so wrapped lines count too.
TEST_F(EditorWindowTest, AfterEveryEditTheCountsEqualAFreshCount)
{
    QStringList paragraphs;
    for (int i = 0; i < 40; ++i)
        paragraphs << (i % 5 == 2 ? QStringLiteral("中文和 words 混在一起的长段落 ").repeated(12)
                                  : QStringLiteral("段落 %1 short").arg(i));
    open_notes({paragraphs.join(u'\n')});
    choose_record(0);
    auto& c = window().controls();
    const auto at = [&](int position, int length = 0) { editor().set_selection(position, length); };
    const auto paragraph_start = [&](int n) { return editor().document()->findBlockByNumber(n).position(); };
    const auto type_here = [&](const char* text) {
        editor().setFocus();
        QTest::keyClicks(&editor(), QString::fromLatin1(text));
    };
    struct Edit {
        const char* what;
        std::function<void()> run;
    };
    const Edit edits[] = {
        {"typing in the middle", [&] { at(paragraph_start(12) + 3); type_here("abc d"); }},
        {"Enter splits a paragraph", [&] { QTest::keyClick(&editor(), Qt::Key_Return); }},
        {"typing Chinese", [&] { commit_text(QStringLiteral("中文输入")); }},
        {"Backspace joins two paragraphs", [&] {
             at(paragraph_start(20));
             QTest::keyClick(&editor(), Qt::Key_Backspace);
         }},
        {"paste of three paragraphs", [&] {
             QApplication::clipboard()->setText(QStringLiteral("贴一\npaste two\n贴三 three"));
             at(paragraph_start(7) + 2);
             c.act_paste_clipboard->trigger();
         }},
        {"delete across paragraphs", [&] {
             at(paragraph_start(3) + 1, paragraph_start(9) + 4 - paragraph_start(3) - 1);
             c.act_delete_selection->trigger();
         }},
        {"cut across a wrapped paragraph", [&] {
             at(paragraph_start(4), paragraph_start(6) - paragraph_start(4));
             c.act_cut_selection->trigger();
         }},
        {"undo", [&] { c.act_undo_edit->trigger(); }},
        {"undo again", [&] { c.act_undo_edit->trigger(); }},
        {"redo", [&] { editor().redo(); }},
        {"redo with the keys", [&] { QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"bold over several paragraphs", [&] {
             at(paragraph_start(10), paragraph_start(14) - paragraph_start(10));
             click_toolbar(11);
         }},
        {"a larger size over a wrapped paragraph", [&] {
             at(paragraph_start(11), 40);
             editor().change_selection_char_format([](platform::CharFormat& f) { f.size = 20; });
         }},
        {"typing at the very end", [&] {
             at(editor().document()->characterCount() - 1);
             type_here("end");
             commit_text(QStringLiteral("尾"));
         }},
        {"select all and type", [&] {
             c.act_select_all_text->trigger();
             type_here("x");
         }},
        {"undo of all that", [&] { c.act_undo_edit->trigger(); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        edit.run();
        EXPECT_EQ(status(2), editor::character_count_text(fresh_count(editor())));
        EXPECT_EQ(status(1), editor::line_number_text(fresh_line(editor())));
        EXPECT_EQ(editor().line_of_position(editor().selection_start()), fresh_line(editor()));
    }
    // A narrower window wraps again: the line of a position follows the new layout.
    window().resize(window().width() - 150, window().height());
    QApplication::processEvents();
    at(editor().document()->characterCount() - 1);
    EXPECT_EQ(editor().line_of_position(editor().selection_start()), fresh_line(editor()));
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
