// The catalog selector never selects by itself, reports only the user's
// choice, and asks before every user change (drop-down, keys, wheel).
#include "ui/catalog_selector.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using ui::CatalogSelector;

namespace {

struct SelectorFixture : ::testing::Test {
    QWidget window;
    CatalogSelector* selector = nullptr;
    std::unique_ptr<QSignalSpy> chosen;
    int asked = 0;
    bool allow = true;

    void SetUp() override
    {
        window.resize(300, 300);
        selector = new CatalogSelector(&window);
        selector->setGeometry(10, 10, 160, 20);
        chosen = std::make_unique<QSignalSpy>(selector, &CatalogSelector::chosen);
        selector->set_before_user_change([this] {
            ++asked;
            return allow;
        });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        selector->setFocus();
    }

    void TearDown() override { selector->hidePopup(); }

    void fill()
    {
        for (const char16_t* name : {u"日记", u"工作", u"读书", u"旅行"})
            selector->append(QString::fromUtf16(name));
    }

    void wheel(int delta)
    {
        const QPointF at(20, 10);
        QWheelEvent event(at, selector->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(selector, &event);
    }

    QList<int> chosen_rows() const
    {
        QList<int> rows;
        for (const QList<QVariant>& args : *chosen)
            rows << args.at(0).toInt();
        return rows;
    }
};

} // namespace

TEST_F(SelectorFixture, NeverSelectsByItselfAndProgramChangesFireNothing)
{
    EXPECT_EQ(selector->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(selector->font().pointSize(), 9);
    EXPECT_FALSE(selector->isEditable());
    fill();
    EXPECT_EQ(selector->count(), 4);
    EXPECT_EQ(selector->text(2), QStringLiteral("读书"));
    EXPECT_EQ(selector->selected_index(), -1);
    EXPECT_EQ(selector->selected_text(), QString());
    selector->set_selected(2);
    EXPECT_EQ(selector->selected_index(), 2);
    EXPECT_EQ(selector->selected_text(), QStringLiteral("读书"));
    selector->set_selected(-1);
    EXPECT_EQ(selector->selected_index(), -1);
    selector->set_selected(9);    // out of range: none
    EXPECT_EQ(selector->selected_index(), -1);
    selector->remove_all();
    EXPECT_EQ(selector->count(), 0);
    EXPECT_EQ(chosen->count(), 0);
    EXPECT_EQ(asked, 0);
}

TEST_F(SelectorFixture, AppendAllAddsInOrderAndSelectsNothing)
{
    selector->append_all({QStringLiteral("日记"), QStringLiteral("工作")});
    EXPECT_EQ(selector->count(), 2);
    EXPECT_EQ(selector->selected_index(), -1);
    selector->append_all({});
    selector->append(QStringLiteral("读书"));
    selector->set_selected(1);
    selector->append_all({QStringLiteral("旅行"), QStringLiteral("杂记")});
    const QStringList expected{QStringLiteral("日记"), QStringLiteral("工作"), QStringLiteral("读书"),
                               QStringLiteral("旅行"), QStringLiteral("杂记")};
    ASSERT_EQ(selector->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(selector->text(i), expected[i]) << i;
    EXPECT_EQ(selector->selected_index(), 1);
    selector->remove_all();
    selector->append_all(expected);
    EXPECT_EQ(selector->selected_index(), -1);
    EXPECT_EQ(chosen->count(), 0);
    EXPECT_EQ(asked, 0);
}

TEST_F(SelectorFixture, KeysAskFirstThenChoose)
{
    fill();
    selector->set_selected(1);
    struct Case {
        Qt::Key key;
        int expected;
    } cases[] = {
        {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_End, 3}, {Qt::Key_Home, 0},
        {Qt::Key_PageDown, 1}, {Qt::Key_PageUp, 0}, {Qt::Key_Right, 1}, {Qt::Key_Left, 0},
    };
    for (const Case& c : cases) {
        const int before = asked;
        QTest::keyClick(selector, c.key);
        EXPECT_EQ(asked, before + 1) << c.key;
        EXPECT_EQ(selector->selected_index(), c.expected) << c.key;
        ASSERT_FALSE(chosen->isEmpty());
        EXPECT_EQ(chosen->last().at(0).toInt(), c.expected) << c.key;
    }
    EXPECT_EQ(chosen->count(), 8);
    // a key that moves nothing asks nothing
    QTest::keyClick(selector, Qt::Key_Up);
    QTest::keyClick(selector, Qt::Key_Home);
    EXPECT_EQ(asked, 8);
    EXPECT_EQ(chosen->count(), 8);
}

TEST_F(SelectorFixture, RefusalBlocksKeysAndWheel)
{
    fill();
    selector->set_selected(1);
    allow = false;
    QTest::keyClick(selector, Qt::Key_Down);
    wheel(-120);
    wheel(120);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(selector->selected_index(), 1);
    EXPECT_EQ(chosen->count(), 0);
}

TEST_F(SelectorFixture, WheelAsksThenMoves)
{
    fill();
    selector->set_selected(1);
    wheel(-120);
    EXPECT_EQ(selector->selected_index(), 2);
    wheel(120);
    wheel(120);
    EXPECT_EQ(selector->selected_index(), 0);
    wheel(120);                    // already at the top: no question
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(chosen_rows(), (QList<int>{2, 1, 0}));
}

TEST_F(SelectorFixture, LetterPicksTheNextItemStartingWithIt)
{
    for (const char* name : {"alpha", "beta", "apple", "gamma"})
        selector->append(QString::fromLatin1(name));
    selector->set_selected(0);
    QTest::keyClicks(selector, QStringLiteral("a"));
    EXPECT_EQ(selector->selected_index(), 2);
    QTest::keyClicks(selector, QStringLiteral("A"));
    EXPECT_EQ(selector->selected_index(), 0);
    QTest::keyClicks(selector, QStringLiteral("z"));   // no match: nothing asked
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(chosen_rows(), (QList<int>{2, 0}));
}

TEST_F(SelectorFixture, DropDownAsksBeforeOpening)
{
    fill();
    allow = false;
    QTest::mouseClick(selector, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(selector->view()->isVisible());
    QTest::keyClick(selector, Qt::Key_F4);
    QTest::keyClick(selector, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(selector->view()->isVisible());

    allow = true;
    QTest::mouseClick(selector, Qt::LeftButton);
    EXPECT_EQ(asked, 4);
    ASSERT_TRUE(selector->view()->isVisible());
    EXPECT_EQ(chosen->count(), 0);
    // the user picks 旅行 in the open list
    QAbstractItemView* view = selector->view();
    view->setCurrentIndex(view->model()->index(3, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(chosen_rows(), QList<int>{3});
    EXPECT_EQ(selector->selected_text(), QStringLiteral("旅行"));
    EXPECT_EQ(asked, 4);
}

TEST_F(SelectorFixture, SelectionFieldHeight)
{
    selector->set_selection_field_height(16);
    EXPECT_EQ(selector->height(), 22);
    EXPECT_EQ(selector->width(), 160);
}
