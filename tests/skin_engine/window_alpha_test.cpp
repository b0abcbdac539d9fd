// Translucency of the main window and its menus, and of nothing else.
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <climits>
#include <gtest/gtest.h>

#include "platform/skin_engine/skin_engine.h"
#include "platform/skin_engine/window_alpha.h"

namespace {

// The main window with the kinds of menus the program has.
struct MainWindow {
    MainWindow()
    {
        bar_menu = window.menuBar()->addMenu(QStringLiteral("皮肤设置"));
        submenu = bar_menu->addMenu(QStringLiteral("皮肤选择"));
        submenu->addAction(QStringLiteral("黑炫静目"));
        auto* list = new QPushButton(&window);
        record_menu = new QMenu(list);
        record_menu->addAction(QStringLiteral("保存记录"));
        auto* tool = new QToolButton(&window);
        dropdown_menu = new QMenu(tool);
        tool->setMenu(dropdown_menu);
        dialog = new QDialog(&window);
        dialog_menu = new QMenu(dialog);
    }

    QList<QMenu*> menus() const { return {bar_menu, submenu, record_menu, dropdown_menu}; }

    QMainWindow window;
    QMenu* bar_menu = nullptr;
    QMenu* submenu = nullptr;
    QMenu* record_menu = nullptr;
    QMenu* dropdown_menu = nullptr;
    QDialog* dialog = nullptr;
    QMenu* dialog_menu = nullptr;
};

void show_and_hide(QMenu* menu)
{
    menu->popup(QPoint(10, 10));
    QApplication::processEvents();
    menu->hide();
}

class WindowAlpha : public ::testing::Test {
protected:
    void TearDown() override { SkinH_SetMenuAlpha(255); }
};

TEST_F(WindowAlpha, OpacityFollowsAlphaInsideOneTo254AndIsOpaqueOutside)
{
    const std::pair<int, double> cases[] = {
        {200, 200 / 255.0}, {1, 1 / 255.0}, {55, 55 / 255.0}, {254, 254 / 255.0}, {0, 1.0},
        {255, 1.0}, {-10, 1.0}, {300, 1.0}, {INT_MIN, 1.0}, {INT_MAX, 1.0},
    };
    MainWindow main;
    for (const auto& [alpha, opacity] : cases) {
        SCOPED_TRACE(alpha);
        EXPECT_EQ(SkinH_SetWindowAlpha(&main.window, alpha), 0);
        EXPECT_EQ(SkinH_SetMenuAlpha(alpha), 0);
        EXPECT_NEAR(main.window.windowOpacity(), opacity, 0.5 / 255);
        for (QMenu* menu : main.menus())
            EXPECT_NEAR(menu->windowOpacity(), opacity, 0.5 / 255);
    }
}

TEST_F(WindowAlpha, EveryAlphaOfTheRangeIsKeptExactly)
{
    QMainWindow window;
    for (int alpha = 1; alpha <= 254; ++alpha) {
        SkinH_SetWindowAlpha(&window, alpha);
        ASSERT_EQ(qRound(window.windowOpacity() * 255), alpha);
    }
}

TEST_F(WindowAlpha, OnlyTheMainWindowAndItsMenus)
{
    MainWindow main;
    QWidget other_window;
    QMenu loose_menu;
    main.window.show();
    main.dialog->show();
    other_window.show();

    SkinH_SetWindowAlpha(&main.window, 200);
    SkinH_SetMenuAlpha(200);
    auto* late_menu = main.bar_menu->addMenu(QStringLiteral("皮肤透明"));
    late_menu->addAction(QStringLiteral("透明设置"));
    for (QMenu* menu : {main.bar_menu, late_menu, main.record_menu, main.dialog_menu, &loose_menu})
        show_and_hide(menu);

    EXPECT_DOUBLE_EQ(main.window.windowOpacity(), 200 / 255.0);
    for (QMenu* menu : main.menus())
        EXPECT_DOUBLE_EQ(menu->windowOpacity(), 200 / 255.0) << menu->title().toStdString();
    EXPECT_DOUBLE_EQ(late_menu->windowOpacity(), 200 / 255.0);

    EXPECT_EQ(main.dialog->windowOpacity(), 1.0);
    EXPECT_EQ(main.dialog_menu->windowOpacity(), 1.0);
    EXPECT_EQ(other_window.windowOpacity(), 1.0);
    EXPECT_EQ(loose_menu.windowOpacity(), 1.0);
}

TEST_F(WindowAlpha, OpaqueAgainAfterAnOpaqueValue)
{
    MainWindow main;
    SkinH_SetWindowAlpha(&main.window, 100);
    SkinH_SetMenuAlpha(100);
    SkinH_SetWindowAlpha(&main.window, 0);
    SkinH_SetMenuAlpha(0);
    EXPECT_EQ(main.window.windowOpacity(), 1.0);
    for (QMenu* menu : main.menus())
        EXPECT_EQ(menu->windowOpacity(), 1.0);
}

TEST_F(WindowAlpha, MenuAlphaGivenBeforeTheWindowWaitsForIt)
{
    MainWindow main;
    SkinH_SetMenuAlpha(150);
    EXPECT_EQ(main.bar_menu->windowOpacity(), 1.0);
    SkinH_SetWindowAlpha(&main.window, 150);
    EXPECT_DOUBLE_EQ(main.bar_menu->windowOpacity(), 150 / 255.0);
}

TEST_F(WindowAlpha, AnotherWindowTakesOverAndTheFirstIsOpaqueAgain)
{
    MainWindow first;
    MainWindow second;
    SkinH_SetWindowAlpha(&first.window, 120);
    SkinH_SetMenuAlpha(120);
    SkinH_SetWindowAlpha(&second.window, 180);

    EXPECT_EQ(first.window.windowOpacity(), 1.0);
    EXPECT_EQ(first.bar_menu->windowOpacity(), 1.0);
    EXPECT_DOUBLE_EQ(second.window.windowOpacity(), 180 / 255.0);
    EXPECT_DOUBLE_EQ(second.bar_menu->windowOpacity(), 120 / 255.0);
}

TEST_F(WindowAlpha, ChildWidgetStandsForItsWindow)
{
    MainWindow main;
    auto* child = new QPushButton(&main.window);
    EXPECT_EQ(SkinH_SetWindowAlpha(child, 90), 0);
    EXPECT_DOUBLE_EQ(main.window.windowOpacity(), 90 / 255.0);
}

TEST_F(WindowAlpha, NoWindowIsRefused)
{
    EXPECT_NE(SkinH_SetWindowAlpha(nullptr, 200), 0);
}

TEST_F(WindowAlpha, ClosedWindowIsForgotten)
{
    auto main = std::make_unique<MainWindow>();
    SkinH_SetWindowAlpha(&main->window, 100);
    main.reset();
    EXPECT_EQ(SkinH_SetMenuAlpha(100), 0);
    QMenu menu;
    show_and_hide(&menu);
    EXPECT_EQ(menu.windowOpacity(), 1.0);
}

TEST(MenuOwner, IsTheWindowOfTheWidgetBehindTheMenuChain)
{
    MainWindow main;
    EXPECT_EQ(platform::skin::menu_owner(main.bar_menu), &main.window);
    EXPECT_EQ(platform::skin::menu_owner(main.submenu), &main.window);
    EXPECT_EQ(platform::skin::menu_owner(main.record_menu), &main.window);
    EXPECT_EQ(platform::skin::menu_owner(main.dialog_menu), main.dialog);
    QMenu loose;
    EXPECT_EQ(platform::skin::menu_owner(&loose), nullptr);
}

} // namespace
