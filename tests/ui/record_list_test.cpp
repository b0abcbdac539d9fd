// The record list's own rules: the current item is the selected item, only
// a change of the selection to an item fires, and in-place edits report the
// edited item to the handler, which accepts or refuses.
#include "ui/record_list.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using ui::RecordList;

namespace {

struct ListFixture : ::testing::Test {
    QWidget window;
    QLineEdit* other = nullptr;   // somewhere else to put the focus
    RecordList* list = nullptr;
    std::unique_ptr<QSignalSpy> fired;

    void SetUp() override
    {
        window.resize(400, 500);
        other = new QLineEdit(&window);
        other->setGeometry(200, 10, 150, 24);
        list = new RecordList(&window);
        list->setGeometry(10, 10, 160, 420);
        fired = std::make_unique<QSignalSpy>(list, &RecordList::current_item_became);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }

    void fill(int n)
    {
        for (int i = 0; i < n; ++i)
            list->append(QStringLiteral("记录%1").arg(i + 1));
    }

    QPoint row_centre(int row) const
    {
        return list->row_rect(row).center();
    }

    QList<int> fired_rows() const
    {
        QList<int> rows;
        for (const QList<QVariant>& args : *fired)
            rows << args.at(0).toInt();
        return rows;
    }
};

} // namespace

TEST_F(ListFixture, LooksLikeTheDesign)
{
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("记录列表"));
    EXPECT_EQ(list->columnWidth(0), 150);
    EXPECT_FALSE(list->rootIsDecorated());
    EXPECT_EQ(list->iconSize(), QSize(24, 24));
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    fill(1);
    EXPECT_FALSE(list->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->title(0), QStringLiteral("记录1"));
    EXPECT_EQ(list->title(5), QString());
}

TEST_F(ListFixture, FocusNeverFires)
{
    list->setFocus(Qt::TabFocusReason);   // empty list
    other->setFocus();
    fill(3);
    list->setFocus(Qt::TabFocusReason);   // filled list, nothing selected
    QApplication::processEvents();
    EXPECT_EQ(fired->count(), 0);
    EXPECT_EQ(list->current_index(), -1);
    // a first Down then selects the first item, not the second
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(fired_rows(), QList<int>{0});
    other->setFocus();
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(fired->count(), 1);
    EXPECT_EQ(list->current_index(), 0);
}

TEST_F(ListFixture, ProgrammaticSelectionFiresOnce)
{
    fill(3);
    list->set_current_index(1);
    EXPECT_EQ(fired_rows(), QList<int>{1});
    EXPECT_EQ(list->current_index(), 1);
    list->set_current_index(1);   // already selected: no change
    EXPECT_EQ(fired->count(), 1);
    list->set_current_index(2);
    EXPECT_EQ(fired_rows(), (QList<int>{1, 2}));
    list->set_current_index(-1);  // clears without firing
    EXPECT_EQ(list->current_index(), -1);
    list->set_current_index(7);   // out of range: nothing
    list->set_current_index(-5);
    EXPECT_EQ(fired->count(), 2);
    EXPECT_EQ(list->current_index(), -1);
}

TEST_F(ListFixture, UserSelectionFiresOnceAndKeyboardMoves)
{
    fill(3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row_centre(2));
    EXPECT_EQ(fired_rows(), QList<int>{2});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row_centre(2));
    EXPECT_EQ(fired->count(), 1);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(fired_rows(), (QList<int>{2, 1}));
    EXPECT_EQ(list->current_index(), 1);
}

TEST_F(ListFixture, RemovingAndClearingFireNothing)
{
    fill(4);
    list->set_current_index(2);
    fired->clear();

    list->remove_item(0);           // above the selection: it follows its item
    EXPECT_EQ(list->current_index(), 1);
    EXPECT_EQ(list->title(1), QStringLiteral("记录3"));

    list->remove_item(1);           // the selected item: nothing is selected then
    EXPECT_EQ(list->current_index(), -1);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(fired->count(), 0);

    // after the removal the keyboard starts afresh rather than from a neighbour Qt picked
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(fired_rows(), QList<int>{0});
    fired->clear();

    list->set_current_index(1);
    fired->clear();
    list->remove_all();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->current_index(), -1);
    EXPECT_EQ(fired->count(), 0);
    list->remove_item(0);           // nothing there: nothing happens
}

TEST_F(ListFixture, ClickOnEmptySpaceKeepsTheSelection)
{
    fill(2);
    list->set_current_index(1);
    fired->clear();
    const QPoint below(20, list->viewport()->height() - 10);
    ASSERT_FALSE(list->indexAt(below).isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, below);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(list->current_index(), 1);
    EXPECT_EQ(fired->count(), 0);
    EXPECT_FALSE(list->is_editing());
}

TEST_F(ListFixture, DraggingOverItemsDoesNotMoveTheSelection)
{
    fill(3);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, row_centre(0));
    QTest::mouseMove(list->viewport(), row_centre(1));
    QTest::mouseMove(list->viewport(), row_centre(2));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, row_centre(2));
    EXPECT_EQ(fired_rows(), QList<int>{0});
    EXPECT_EQ(list->current_index(), 0);
}

TEST_F(ListFixture, RightClickSelectsTheItemAndReportsThePoint)
{
    fill(3);
    QSignalSpy right(list, &RecordList::right_clicked);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, row_centre(1));
    EXPECT_EQ(fired_rows(), QList<int>{1});
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right.at(0).at(0).toPoint(), list->viewport()->mapToGlobal(row_centre(1)));
}

namespace {

struct EditCall {
    int row;
    QString old_title;
    QString new_text;
};

QLineEdit* open_editor(RecordList* list)
{
    // closed editors linger until deleted later; the open one is visible
    for (QLineEdit* e : list->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

void type_new_text(RecordList* list, const QString& text)
{
    QLineEdit* editor = open_editor(list);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    editor->insert(text);   // (QTest types ASCII only)
}

} // namespace

TEST_F(ListFixture, EditAcceptedOrRefused)
{
    fill(3);
    list->set_current_index(1);
    std::vector<EditCall> calls;
    bool accept = true;
    list->set_edit_handler([&](int row, const QString& old_title, const QString& new_text) {
        calls.push_back({row, old_title, new_text});
        return accept;
    });

    list->begin_edit(1);
    ASSERT_TRUE(list->is_editing());
    type_new_text(list, QStringLiteral("新标题"));
    QTest::keyClick(open_editor(list), Qt::Key_Return);
    QApplication::processEvents();   // Qt commits an Enter-ended edit from the event loop
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].row, 1);
    EXPECT_EQ(calls[0].old_title, QStringLiteral("记录2"));
    EXPECT_EQ(calls[0].new_text, QStringLiteral("新标题"));
    EXPECT_EQ(list->title(1), QStringLiteral("新标题"));
    EXPECT_EQ(list->last_edit_text(), QStringLiteral("新标题"));
    EXPECT_FALSE(list->is_editing());

    accept = false;
    list->begin_edit(1);
    type_new_text(list, QStringLiteral("被拒绝"));
    QTest::keyClick(open_editor(list), Qt::Key_Return);
    QApplication::processEvents();   // Qt commits an Enter-ended edit from the event loop
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].old_title, QStringLiteral("新标题"));
    EXPECT_EQ(list->title(1), QStringLiteral("新标题"));
    EXPECT_EQ(list->last_edit_text(), QStringLiteral("被拒绝"));
    EXPECT_EQ(fired_rows(), QList<int>{1});   // editing never changes the selection
}

TEST_F(ListFixture, EscCancelsWithoutAsking)
{
    fill(2);
    list->set_current_index(0);
    int calls = 0;
    list->set_edit_handler([&](int, const QString&, const QString&) { return ++calls, true; });
    list->begin_edit(0);
    type_new_text(list, QStringLiteral("不要"));
    QTest::keyClick(open_editor(list), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(list->title(0), QStringLiteral("记录1"));
    EXPECT_FALSE(list->is_editing());
}

TEST_F(ListFixture, F2AndFocusOutEndAnEdit)
{
    fill(2);
    list->set_current_index(0);
    std::vector<EditCall> calls;
    list->set_edit_handler([&](int row, const QString& old_title, const QString& new_text) {
        calls.push_back({row, old_title, new_text});
        return true;
    });
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F2);
    ASSERT_TRUE(list->is_editing());
    type_new_text(list, QStringLiteral("离开"));
    other->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].row, 0);
    EXPECT_EQ(list->title(0), QStringLiteral("离开"));
}

TEST_F(ListFixture, EditEndedByClickingAnotherRowReportsTheEditedRow)
{
    fill(3);
    list->set_current_index(0);
    fired->clear();
    std::vector<QString> order;
    std::vector<EditCall> calls;
    QObject::connect(list, &RecordList::current_item_became, list,
            [&](int row) { order.push_back(QStringLiteral("load %1").arg(row)); });
    list->set_edit_handler([&](int row, const QString& old_title, const QString& new_text) {
        calls.push_back({row, old_title, new_text});
        order.push_back(QStringLiteral("rename %1").arg(row));
        return true;
    });
    list->begin_edit(0);
    type_new_text(list, QStringLiteral("改名"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row_centre(2));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].row, 0);
    EXPECT_EQ(calls[0].old_title, QStringLiteral("记录1"));
    EXPECT_EQ(list->title(0), QStringLiteral("改名"));
    EXPECT_EQ(list->title(2), QStringLiteral("记录3"));
    EXPECT_EQ(list->current_index(), 2);
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("rename 0"), QStringLiteral("load 2")}));
}

TEST_F(ListFixture, RemovingTheEditedItemCancelsTheEdit)
{
    fill(2);
    int calls = 0;
    list->set_edit_handler([&](int, const QString&, const QString&) { return ++calls, true; });
    list->begin_edit(1);
    type_new_text(list, QStringLiteral("消失"));
    list->remove_item(1);
    QApplication::processEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(list->is_editing());
    list->begin_edit(0);
    list->remove_all();
    QApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

TEST_F(ListFixture, EveryKeyThatMovesTheSelectionFiresOnce)
{
    fill(60);   // more rows than fit, so the page keys move by a page
    list->setFocus();
    list->set_current_index(10);
    fired->clear();
    struct Step {
        Qt::Key key;
        const char* name;
    };
    for (const Step& step : {Step{Qt::Key_Down, "Down"}, Step{Qt::Key_Up, "Up"}, Step{Qt::Key_End, "End"},
                             Step{Qt::Key_PageUp, "PgUp"}, Step{Qt::Key_Home, "Home"},
                             Step{Qt::Key_PageDown, "PgDn"}}) {
        const int before = list->current_index();
        fired->clear();
        QTest::keyClick(list, step.key);
        const int after = list->current_index();
        EXPECT_NE(after, before) << step.name;
        EXPECT_EQ(fired_rows(), QList<int>{after}) << step.name;
    }
    // at the ends the keys change nothing and fire nothing
    QTest::keyClick(list, Qt::Key_Home);
    fired->clear();
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_EQ(list->current_index(), 0);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(fired_rows(), QList<int>{59});
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_EQ(fired_rows(), QList<int>{59});
}

TEST_F(ListFixture, EachClickOnAnotherRowFiresOnce)
{
    fill(4);
    for (int row : {0, 3, 3, 1, 2, 2, 0})
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row_centre(row));
    EXPECT_EQ(fired_rows(), (QList<int>{0, 3, 1, 2, 0}));
    EXPECT_EQ(list->current_index(), 0);
}

TEST_F(ListFixture, AppendAllAddsAfterWhatIsThereAndKeepsTheSelection)
{
    fill(2);
    list->set_current_index(1);
    fired->clear();
    list->append_all({QStringLiteral("甲"), QStringLiteral("乙")});
    list->append_all({});
    list->append(QStringLiteral("丙"));
    const QStringList expected{QStringLiteral("记录1"), QStringLiteral("记录2"), QStringLiteral("甲"),
                               QStringLiteral("乙"), QStringLiteral("丙")};
    ASSERT_EQ(list->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list->title(i), expected[i]) << i;
        EXPECT_FALSE(list->model()->index(i, 0).data(Qt::DecorationRole).value<QIcon>().isNull()) << i;
    }
    EXPECT_EQ(list->current_index(), 1);
    EXPECT_EQ(fired->count(), 0);

    list->set_title(3, QStringLiteral("乙二"));
    list->set_title(9, QStringLiteral("无此行"));   // out of range: nothing
    EXPECT_EQ(list->title(3), QStringLiteral("乙二"));
    EXPECT_EQ(list->count(), expected.size());

    // emptied and filled again, the list starts afresh
    list->remove_all();
    list->append_all({QStringLiteral("一"), QStringLiteral("二")});
    EXPECT_EQ(list->current_index(), -1);
    list->set_current_index(1);
    EXPECT_EQ(fired_rows(), QList<int>{1});
    EXPECT_EQ(list->title(1), QStringLiteral("二"));
}

TEST_F(ListFixture, EachItemKeepsItsRecordRowThroughEveryChange)
{
    // Two items of one title stand for two records.
    list->append_all({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("乙")}, {11, 12, 13});
    list->append(QStringLiteral("丙"), 14);
    list->append(QStringLiteral("丁"));   // no stored record
    list->append_all({QStringLiteral("戊")});
    const auto rows = [this] {
        QList<long long> out;
        for (int i = 0; i < list->count(); ++i)
            out << list->record_row(i);
        return out;
    };
    EXPECT_EQ(rows(), (QList<long long>{11, 12, 13, 14, 0, 0}));
    EXPECT_EQ(list->record_row(-1), 0);
    EXPECT_EQ(list->record_row(6), 0);
    EXPECT_EQ(list->index_of(QStringLiteral("乙")), 1);   // the first item of the title

    list->set_current_index(2);
    fired->clear();
    list->swap_items(1, 2);   // the rows go with their titles; the selection stays put
    EXPECT_EQ(rows(), (QList<long long>{11, 13, 12, 14, 0, 0}));
    list->swap_items(0, 3);
    EXPECT_EQ(list->title(0), QStringLiteral("丙"));
    EXPECT_EQ(list->title(3), QStringLiteral("甲"));
    EXPECT_EQ(rows(), (QList<long long>{14, 13, 12, 11, 0, 0}));
    list->swap_items(0, 9);   // out of range: nothing
    EXPECT_EQ(rows(), (QList<long long>{14, 13, 12, 11, 0, 0}));
    EXPECT_EQ(list->current_index(), 2);
    EXPECT_EQ(fired->count(), 0);

    list->set_title(1, QStringLiteral("改名"));
    EXPECT_EQ(list->record_row(1), 13);
    list->remove_item(0);
    EXPECT_EQ(rows(), (QList<long long>{13, 12, 11, 0, 0}));
    list->remove_all();
    list->append(QStringLiteral("新"), 99);
    EXPECT_EQ(rows(), QList<long long>{99});
}

TEST_F(ListFixture, ScrollToAndBeginEditBringTheRowIntoView)
{
    QStringList titles;
    for (int i = 0; i < 500; ++i)
        titles << QStringLiteral("第%1篇").arg(i + 1);
    list->append_all(titles);
    const auto shown = [&](int row) {
        return list->viewport()->rect().contains(list->row_rect(row));
    };
    ASSERT_TRUE(shown(0));
    list->scroll_to(450);
    EXPECT_TRUE(shown(450));
    EXPECT_FALSE(shown(0));
    list->scroll_to(900);   // out of range: nothing
    EXPECT_TRUE(shown(450));
    list->begin_edit(3);
    EXPECT_TRUE(shown(3));
    EXPECT_TRUE(list->is_editing());
    list->begin_edit(-2);   // out of range: the edit goes on
    EXPECT_TRUE(list->is_editing());
    EXPECT_EQ(fired->count(), 0);
}

TEST_F(ListFixture, ScreenReadersSeeTheHeaderAndTheTitles)
{
    fill(3);
    list->set_current_index(2);
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->role(), QAccessible::Tree);
    QAccessibleTableInterface* table = tree->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 1);
    EXPECT_EQ(table->columnDescription(0), QStringLiteral("记录列表"));
    QAccessibleInterface* cell = table->cellAt(1, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("记录2"));
    EXPECT_TRUE(cell->state().selectable);
    EXPECT_FALSE(cell->state().selected);
    EXPECT_TRUE(table->cellAt(2, 0)->state().selected);
    EXPECT_EQ(table->selectedCellCount(), 1);
}
