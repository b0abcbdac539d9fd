// The record list keeps its current row on its selected row, never lets the
// user empty the selection, and asks its before-change hook once for every
// change to another row - by click, by key or by the program - changing
// nothing when the hook refuses.
#include "ui/record_list.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using ui::RecordList;

namespace {

struct RuleFixture : ::testing::Test {
    QWidget window;
    RecordList* list = nullptr;
    std::unique_ptr<QSignalSpy> fired;
    QList<std::pair<int, int>> asked;   // (from, to) of every question
    bool allow = true;

    void SetUp() override
    {
        window.resize(300, 500);
        list = new RecordList(&window);
        list->setGeometry(10, 10, 160, 420);
        for (int i = 0; i < 60; ++i)
            list->append(QStringLiteral("记录%1").arg(i + 1));
        list->set_before_change([this](int from, int to) {
            asked.append({from, to});
            return allow;
        });
        fired = std::make_unique<QSignalSpy>(list, &RecordList::current_item_became);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        list->setFocus();
    }

    void click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        list->scroll_to(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->row_rect(row).center());
    }

    // Shown, current and selected are the one row.
    void expect_on(int row)
    {
        EXPECT_EQ(list->current_index(), row);
        EXPECT_EQ(list->currentIndex().row(), row);
        EXPECT_EQ(list->selectionModel()->selectedRows().size(), row >= 0 ? 1 : 0);
    }
};

TEST_F(RuleFixture, CtrlClickAndCtrlSpaceNeverEmptyTheSelection)
{
    ASSERT_TRUE(list->set_current_index(5));
    fired->clear();
    asked.clear();
    click(5, Qt::ControlModifier);
    expect_on(5);
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    expect_on(5);
    QTest::keyClick(list, Qt::Key_Space);
    expect_on(5);
    EXPECT_EQ(fired->count(), 0);
    EXPECT_TRUE(asked.isEmpty());
    // Ctrl+click on another row moves to it, as a plain click does.
    click(7, Qt::ControlModifier);
    expect_on(7);
    EXPECT_EQ(fired->count(), 1);
}

TEST_F(RuleFixture, EveryWayOfMovingAsksOnceAndARefusalChangesNothing)
{
    ASSERT_TRUE(list->set_current_index(20));
    allow = false;
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"click", [&] { click(22); }},
        {"right click", [&] { QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->row_rect(22).center()); }},
        {"double click", [&] { QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->row_rect(22).center()); }},
        {"Down", [&] { QTest::keyClick(list, Qt::Key_Down); }},
        {"Up", [&] { QTest::keyClick(list, Qt::Key_Up); }},
        {"Page Down", [&] { QTest::keyClick(list, Qt::Key_PageDown); }},
        {"Page Up", [&] { QTest::keyClick(list, Qt::Key_PageUp); }},
        {"Home", [&] { QTest::keyClick(list, Qt::Key_Home); }},
        {"End", [&] { QTest::keyClick(list, Qt::Key_End); }},
        {"Ctrl+Down", [&] { QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier); }},
        {"a title's first letter", [&] { QTest::keyClick(list, Qt::Key_A); }},
        {"program", [&] { EXPECT_FALSE(list->set_current_index(3)); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        asked.clear();
        fired->clear();
        step.act();
        expect_on(20);
        EXPECT_FALSE(list->is_editing());
        EXPECT_EQ(fired->count(), 0);
        EXPECT_LE(asked.size(), 1);
        for (const auto& [from, to] : asked) {
            EXPECT_EQ(from, 20);
            EXPECT_NE(to, 20);
        }
    }
    // And allowed, each moves once, asking once.
    allow = true;
    asked.clear();
    QTest::keyClick(list, Qt::Key_Down);
    expect_on(21);
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{20, 21}}));
    EXPECT_EQ(fired->count(), 1);
}

TEST_F(RuleFixture, FocusAndAClickOnNothingLeaveNoCurrentRowWithoutASelection)
{
    QLineEdit other(&window);
    other.setFocus();
    list->setFocus(Qt::TabFocusReason);
    expect_on(-1);
    const QPoint below(20, list->viewport()->height() - 5);
    list->remove_all();
    list->append("only");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, below);
    expect_on(-1);
    EXPECT_EQ(fired->count(), 0);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(RuleFixture, ProgramClearingAsksNothing)
{
    ASSERT_TRUE(list->set_current_index(4));
    asked.clear();
    allow = false;
    EXPECT_TRUE(list->set_current_index(-1));
    expect_on(-1);
    list->set_current_index(4);   // refused
    expect_on(-1);
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{-1, 4}}));
}

} // namespace
