// The find dialog: first search, find next, the last find position's three
// states, and the dialog as the main window opens it.
#include "editor/editor_fixture.h"
#include "editor/find_dialog.h"
#include "ui/dialog_window.h"
#include "ui/face_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

using editor_test::EditorWindowTest;

namespace {

// A bare editor with the dialog on it, as the main window hands them over.
class Find : public ::testing::Test {
protected:
    Find()
    {
        platform::dialogs::ScriptedAnswers::set_failure_reporter(
            [](const QString& description) { ADD_FAILURE() << description.toStdString(); });
        dialog = new editor::FindDialog(edit, position);
    }
    ~Find() override { delete dialog; }

    void set_text(const QString& text) { edit.set_content(text); }
    // Types into the field and clicks a button, as the user would.
    void search(const QString& text, bool first)
    {
        dialog->find_field->setText(text);
        QTest::mouseClick(first ? dialog->first_button : dialog->next_button, Qt::LeftButton);
    }
    std::pair<int, int> selection() const { return {edit.selection_start(), edit.selection_length()}; }
    QString last_message()
    {
        const QStringList all = answers.messages();
        answers.forget();
        return all.isEmpty() ? QString() : all.last();
    }

    platform::dialogs::ScriptedAnswers answers;
    platform::RichEdit edit;
    editor::LastFindPosition position;
    editor::FindDialog* dialog = nullptr;
};

TEST_F(Find, NextCyclesThroughEveryHitWithOneMissBetweenCycles)
{
    set_text("abcabc");
    search("abc", true);
    EXPECT_EQ(selection(), std::make_pair(0, 3));
    EXPECT_EQ(position, 0);
    search("abc", false);
    EXPECT_EQ(selection(), std::make_pair(3, 3));
    EXPECT_EQ(last_message(), "");
    search("abc", false);
    EXPECT_EQ(last_message(), "未搜索到!");
    EXPECT_EQ(position, -1);
    EXPECT_EQ(selection(), std::make_pair(3, 3));   // the selection stays
    search("abc", false);
    EXPECT_EQ(selection(), std::make_pair(0, 3));
    EXPECT_EQ(last_message(), "");
}

TEST_F(Find, AFirstSearchWithoutAHitMeansNoFirstSearchYet)
{
    set_text("abcabc");
    search("abc", true);
    ASSERT_EQ(position, 0);
    search("xyz", true);
    EXPECT_EQ(last_message(), "未搜索到!");
    EXPECT_FALSE(position.has_value());
    EXPECT_EQ(selection(), std::make_pair(0, 3));
    search("abc", false);
    EXPECT_EQ(last_message(), "请先进行首次搜索");
    EXPECT_FALSE(position.has_value());
    search("abc", false);
    EXPECT_EQ(last_message(), "请先进行首次搜索");
    search("bc", true);
    EXPECT_EQ(selection(), std::make_pair(1, 2));
}

TEST_F(Find, FindNextBeforeAnyFirstSearchRefuses)
{
    set_text("abc");
    search("abc", false);
    EXPECT_EQ(last_message(), "请先进行首次搜索");
    EXPECT_EQ(selection(), std::make_pair(0, 0));
}

TEST_F(Find, AnEmptyFieldSearchesNothingAndKeepsTheState)
{
    set_text("abcabc");
    search("abc", true);
    search("", false);
    EXPECT_EQ(last_message(), "请输入要搜索的内容");
    search("", true);
    EXPECT_EQ(last_message(), "请输入要搜索的内容");
    EXPECT_EQ(position, 0);
    search("abc", false);
    EXPECT_EQ(selection(), std::make_pair(3, 3));

    // and from no first search yet it stays there
    position.reset();
    search("", true);
    EXPECT_EQ(last_message(), "请输入要搜索的内容");
    EXPECT_FALSE(position.has_value());
}

TEST_F(Find, AHitSelectsExactlyItsCharactersAcrossParagraphsAndChineseText)
{
    set_text(QStringLiteral("第一行\n中文abc\n\t中文abc"));
    search(QStringLiteral("中文abc"), true);
    EXPECT_EQ(selection(), std::make_pair(4, 5));
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("中文abc"));
    search(QStringLiteral("中文abc"), false);
    EXPECT_EQ(selection(), std::make_pair(11, 5));
    // a hit never spans a paragraph break
    search(QStringLiteral("行中"), true);
    EXPECT_EQ(last_message(), "未搜索到!");
}

TEST_F(Find, ChangedTextIsSearchedFromAfterThePreviousHit)
{
    set_text("abc xyz abc xyz");
    search("abc", true);
    search("xyz", false);
    EXPECT_EQ(selection(), std::make_pair(4, 3));
    search("abc", false);
    EXPECT_EQ(selection(), std::make_pair(8, 3));
}

struct CaseCase {
    const char* content;
    const char* wanted;
    bool case_sensitive;
    int hit;   // -1: none
};

class FindCase : public Find, public ::testing::WithParamInterface<CaseCase> {};

TEST_P(FindCase, CaseFoldsOnlyWhenTheBoxIsUnticked)
{
    const CaseCase& c = GetParam();
    set_text(QString::fromUtf8(c.content));
    dialog->case_box->setChecked(c.case_sensitive);
    search(QString::fromUtf8(c.wanted), true);
    if (c.hit < 0) {
        EXPECT_EQ(last_message(), "未搜索到!");
    } else {
        EXPECT_EQ(last_message(), "");
        EXPECT_EQ(edit.selection_start(), c.hit);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FindCase,
                         ::testing::Values(CaseCase{"xx hello", "HELLO", false, 3},
                                           CaseCase{"xx hello", "HELLO", true, -1},
                                           CaseCase{"xx hello HELLO", "HELLO", true, 9},
                                           CaseCase{"全角ａｂｃ", "ＡＢＣ", false, 2},
                                           CaseCase{"全角ａｂｃ", "ＡＢＣ", true, -1},
                                           CaseCase{"全角ＡＢＣ", "ａｂｃ", false, 2}));

TEST(CountEditorChars, CountsCharactersAndALineBreakOnce)
{
    EXPECT_EQ(editor::count_editor_chars(QStringLiteral("中文abc")), 5);
    EXPECT_EQ(editor::count_editor_chars(QStringLiteral("a\r\nb")), 3);
    EXPECT_EQ(editor::count_editor_chars(QString()), 0);
    EXPECT_EQ(editor::count_editor_chars(QStringLiteral("\t中")), 2);
}

TEST_F(Find, TheSearchLeavesTheFocusInTheDialog)
{
    set_text("abc");
    dialog->show();
    dialog->activateWindow();
    dialog->find_field->setFocus();
    search("abc", true);
    EXPECT_FALSE(edit.hasFocus());
    search("zzz", true);
    EXPECT_EQ(last_message(), "未搜索到!");
    EXPECT_TRUE(dialog->find_field->hasFocus() || !QApplication::focusWidget()
                || QApplication::focusWidget()->window() == dialog);
}

// The dialog as the main window opens it.
class FindWindow : public EditorWindowTest {
protected:
    editor::FindDialog* dialog() { return qobject_cast<editor::FindDialog*>(window().find_dialog()); }
};

TEST_F(FindWindow, OpensFromTheMenuCtrlFAndTheToolbarOneAtATime)
{
    open_notes({"abc"});
    auto& c = window().controls();
    ASSERT_TRUE(c.act_open_find_dialog->isEnabled());
    c.act_open_find_dialog->trigger();
    editor::FindDialog* first = dialog();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    click_toolbar(8);
    EXPECT_EQ(dialog(), first);
    QTest::keyClick(&window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(dialog(), first);
    EXPECT_EQ(window().findChildren<editor::FindDialog*>().size(), 1);

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(window().findChildren<editor::FindDialog*>().isEmpty());
    QTest::keyClick(&window(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isVisible());
}

TEST_F(FindWindow, HasItsDesignLayout)
{
    open_notes({});
    window().open_find_dialog();
    editor::FindDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "查找");
    EXPECT_EQ(d->size(), ui::dialog_client_size(QSize(263, 94)));
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(d->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(d->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->find_field->geometry(), QRect(16, 8, 128, 22));
    EXPECT_EQ(d->find_field->text(), "");
    EXPECT_EQ(d->case_box->geometry(), QRect(17, 37, 104, 16));
    EXPECT_EQ(d->case_box->text(), "是否区分大小写");
    EXPECT_FALSE(d->case_box->isChecked());
    EXPECT_EQ(d->first_button->geometry(), QRect(154, 7, 88, 22));
    EXPECT_EQ(d->next_button->geometry(), QRect(154, 32, 88, 22));
    EXPECT_EQ(d->first_button->accessibleName(), "开始查找");
    EXPECT_EQ(d->next_button->accessibleName(), "查找下一个");
}

TEST_F(FindWindow, ThePositionOutlivesTheDialogAndRecordLoads)
{
    open_notes({"abc abc abc", "xx abc"});
    choose_record(0);
    window().open_find_dialog();
    dialog()->find_field->setText("abc");
    dialog()->find_first();
    dialog()->find_next();
    EXPECT_EQ(editor().selection_start(), 4);
    dialog()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    window().open_find_dialog();
    EXPECT_EQ(dialog()->find_field->text(), "");
    dialog()->find_field->setText("abc");
    dialog()->find_next();
    EXPECT_EQ(editor().selection_start(), 8);

    // another record: the search goes on from the old position
    choose_record(1);
    dialog()->find_next();
    EXPECT_EQ(answers.messages(), QStringList{"未搜索到!"});
    answers.forget();
    dialog()->find_next();
    EXPECT_EQ(editor().selection_start(), 3);
    EXPECT_EQ(editor().selection_length(), 3);
}

TEST_F(FindWindow, TheMainWindowStartsWithNoFirstSearch)
{
    open_notes({"abc"});
    choose_record(0);
    EXPECT_FALSE(window().state().last_find_position.has_value());
    window().open_find_dialog();
    dialog()->find_field->setText("abc");
    dialog()->find_next();
    EXPECT_EQ(answers.messages(), QStringList{"请先进行首次搜索"});
}

TEST_F(FindWindow, OpensOverTheMainWindowAtTheEditorsTopRightWhereverTheWindowStands)
{
    open_notes({});
    // Small enough to stand at several places on the offscreen screen.
    window().set_outer_size(480, 360);
    for (const QPoint place : {QPoint(0, 0), QPoint(300, 220), QPoint(120, 40)}) {
        window().move(place);
        QTest::qWait(1);
        window().open_find_dialog();
        editor::FindDialog* d = dialog();
        ASSERT_NE(d, nullptr);
        const QRect editor_area(editor().mapToGlobal(QPoint(0, 0)), editor().size());
        const QRect shown = d->frameGeometry();
        EXPECT_TRUE(editor_area.contains(shown)) << "window at " << place.x() << "," << place.y();
        EXPECT_LE(editor_area.right() - shown.right(), 32) << "near the editor's right edge";
        EXPECT_LE(shown.top() - editor_area.top(), 32) << "near the editor's top";
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A real message box, with no stand-in answering: it belongs to the find
// dialog and opens over it, not over the main window or the screen's corner.
TEST(FindDialogBoxes, AMessageBoxOpensOverTheDialog)
{
    platform::RichEdit edit;
    editor::LastFindPosition position;
    editor::FindDialog dialog(edit, position);
    dialog.move(300, 200);
    dialog.show();
    QTest::qWait(1);

    QWidget* parent = nullptr;
    QRect box_place;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        parent = box->parentWidget();
        box_place = box->frameGeometry();
        text = box->text();
        box->accept();
    });
    dialog.find_first();   // an empty field
    EXPECT_EQ(text, "请输入要搜索的内容");
    EXPECT_EQ(parent, &dialog);
    // centred over the dialog
    EXPECT_LE((box_place.center() - dialog.frameGeometry().center()).manhattanLength(), 4);
}

} // namespace
