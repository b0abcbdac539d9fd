// The catalog manager window as built: caption, size, controls at their
// places, the list's columns, the picture buttons' faces, and its first state.
//   NOTEBOOK_UI_SCREENSHOT=/tmp/catalogs.png test_tools --gtest_filter=CatalogManagerWindow.Screenshot
// also saves a picture of it for a person to look at.
#include "catalog_manager_fixture.h"

#include "ui/fonts.h"

#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>

using catalog_test::CatalogManagerTest;

namespace {

class CatalogManagerWindow : public CatalogManagerTest {};

} // namespace

TEST_F(CatalogManagerWindow, CaptionSizeAndPlaces)
{
    start();
    auto& w = open_manager();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("目录管理"));
    EXPECT_EQ(w.size(), QSize(396 - 7, 353 - 31));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());   // not resizable

    struct Place {
        QWidget* control;
        QWidget* parent;
        QRect geometry;
    };
    const Place places[] = {
        {w.panel, &w, {9, 9, 369, 304}},
        {w.catalog_list, w.panel, {10, 9, 192, 286}},
        {w.edit_group, w.panel, {213, 25, 149, 128}},
        {w.name_field, w.edit_group, {9, 14, 132, 24}},
        {w.add_button, w.edit_group, {9, 41, 130, 24}},
        {w.delete_button, w.edit_group, {9, 68, 130, 24}},
        {w.rename_button, w.edit_group, {9, 96, 130, 24}},
        {w.move_group, w.panel, {213, 158, 149, 80}},
        {w.up_button, w.move_group, {9, 17, 130, 24}},
        {w.down_button, w.move_group, {9, 45, 130, 24}},
        {w.note, w.panel, {215, 247, 144, 48}},
    };
    for (const Place& p : places) {
        EXPECT_EQ(p.control->parentWidget(), p.parent) << p.control->objectName().toStdString();
        EXPECT_EQ(p.control->geometry(), p.geometry) << p.control->objectName().toStdString();
    }
    EXPECT_EQ(w.panel->font().family(), QStringLiteral("宋体"));
    EXPECT_TRUE(w.edit_group->title().isEmpty());
    EXPECT_TRUE(w.move_group->title().isEmpty());
    EXPECT_EQ(w.note->text(), QStringLiteral("\n在此刻设置目录相关\n如 添加 删除 命名 等"));
    EXPECT_EQ(w.name_field->maxLength(), 100);
}

TEST_F(CatalogManagerWindow, ListHasAHiddenFirstColumnAndTheNames)
{
    seed_catalogs({QStringLiteral("日记"), QStringLiteral("工作")});
    start();
    auto& w = open_manager();
    auto* list = w.catalog_list;
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("测试"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("目录名称"));
    EXPECT_TRUE(list->isColumnHidden(0));
    EXPECT_EQ(list->columnWidth(1), 187);
    ASSERT_EQ(list->count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(list->topLevelItem(i)->text(0).isEmpty());
        EXPECT_FALSE(list->topLevelItem(i)->flags() & Qt::ItemIsEditable);
    }
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(CatalogManagerWindow, ButtonsShowTheirThreeFaces)
{
    start();
    auto& w = open_manager();
    const std::pair<ui::FaceButton*, const char*> buttons[] = {
        {w.add_button, "添加目录"}, {w.delete_button, "删除目录"}, {w.rename_button, "重新命名"},
        {w.up_button, "向上移动"},  {w.down_button, "向下移动"},
    };
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (const auto& [button, caption] : buttons) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(button->accessibleName(), QString::fromUtf8(caption));
        const QImage normal = button->current_face().toImage();
        EXPECT_EQ(normal.size(), QSize(130, 24));
        EXPECT_FALSE(normal.isNull());

        button->setFocus(Qt::TabFocusReason);
        const QImage focused = button->current_face().toImage();
        EXPECT_NE(focused, normal);
        button->setDown(true);
        const QImage pressed = button->current_face().toImage();
        EXPECT_NE(pressed, normal);
        EXPECT_NE(pressed, focused);
        button->setDown(false);
        button->clearFocus();
        EXPECT_EQ(button->current_face().toImage(), normal);
        // The picture on screen is the face (inside its rounded corners,
        // which show the group box behind).
        const QRect inside(4, 4, 122, 16);
        EXPECT_EQ(button->grab().toImage().convertToFormat(QImage::Format_ARGB32).copy(inside),
                  button->current_face().toImage().convertToFormat(QImage::Format_ARGB32).copy(inside));
    }
}

TEST_F(CatalogManagerWindow, OpensWithAllCatalogsAndNothingChosen)
{
    seed_catalogs({QStringLiteral("b"), QStringLiteral("日记"), QStringLiteral("A")});
    start();
    auto& w = open_manager();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.catalog_list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(list_names(), (QStringList{"b", "日记", "A"}));
    EXPECT_EQ(w.catalog_list->current_index(), -1);
    EXPECT_TRUE(w.name_field->text().isEmpty());
}

TEST_F(CatalogManagerWindow, ChoosingACatalogShowsItsName)
{
    seed_catalogs({QStringLiteral("日记"), QStringLiteral("工作")});
    start();
    auto& w = open_manager();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* list = w.catalog_list;
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list->current_index(), 1);
    EXPECT_EQ(w.name_field->text(), QStringLiteral("工作"));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(w.name_field->text(), QStringLiteral("日记"));
    // A click below the items keeps the choice.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 5));
    EXPECT_EQ(list->current_index(), 0);
    EXPECT_EQ(w.name_field->text(), QStringLiteral("日记"));
}

TEST_F(CatalogManagerWindow, EscapeDoesNotClose)
{
    start();
    auto& w = open_manager();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(w.name_field, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(CatalogManagerWindow, Screenshot)
{
    ui::install_font_substitutes();
    seed_catalogs({QStringLiteral("日记"), QStringLiteral("工作笔记"), QStringLiteral("读书摘录"),
                   QStringLiteral("旅行"), QStringLiteral("Recipes")});
    start();
    auto& w = open_manager();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    pick(1);
    w.rename_button->setFocus(Qt::TabFocusReason);
    const QPixmap shot = w.grab();
    EXPECT_EQ(shot.deviceIndependentSize().toSize(), w.size());
    const QString target = qEnvironmentVariable("NOTEBOOK_UI_SCREENSHOT");
    if (!target.isEmpty()) {
        EXPECT_TRUE(shot.save(target));
    }
}
