// The catalog manager's list keeps the record list's rule: its current row is
// its selected row, and neither Ctrl+click nor Ctrl+Space empties it.
#include "tools/catalog_list.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(CatalogListRule, TheSelectedCatalogStaysSelected)
{
    QWidget window;
    window.resize(300, 300);
    auto* list = new tools::CatalogList(&window);
    list->setGeometry(10, 10, 200, 250);
    for (const char* name : {"日记", "工作", "读书"})
        list->append(QString::fromUtf8(name));
    QSignalSpy fired(list, &tools::CatalogList::current_item_became);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    list->setFocus();
    EXPECT_EQ(list->current_index(), -1);
    EXPECT_FALSE(list->currentIndex().isValid());

    auto centre = [&](int row) { return list->visualRect(list->model()->index(row, tools::CatalogList::name_column)).center(); };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(1));
    EXPECT_EQ(list->current_index(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, centre(1));
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(list->current_index(), 1);
    EXPECT_EQ(list->currentIndex().row(), 1);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->current_index(), 2);
    EXPECT_EQ(list->currentIndex().row(), 2);
    ASSERT_EQ(fired.count(), 2);
    EXPECT_EQ(fired.at(0).at(0).toInt(), 1);
    EXPECT_EQ(fired.at(1).at(0).toInt(), 2);

    list->set_current_index(-1);
    EXPECT_EQ(list->current_index(), -1);
    EXPECT_FALSE(list->currentIndex().isValid());
    EXPECT_EQ(fired.count(), 2);
}

} // namespace
