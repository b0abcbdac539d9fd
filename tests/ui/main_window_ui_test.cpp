// The main window as setup() builds it: caption, icon, the menu bar and
// pop-up menus in order, every control at its design place, and the initial
// states (move panel hidden, status texts, every action disabled).
#include "ui/catalog_selector.h"
#include "ui/main_toolbar.h"
#include "ui/main_window_ui.h"
#include "ui/picture_button.h"
#include "ui/record_list.h"
#include "ui/splitter_bar.h"
#include "ui/status_bar.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

struct WindowFixture : ::testing::Test {
    QMainWindow window;
    QTextEdit* editor = new QTextEdit;
    ui::MainWindowUi ui;

    void SetUp() override { ui.setup(&window, editor); }

    void show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// A menu's items as text: "-" for a separator, "text\tshortcut" with a shortcut,
// a trailing ">" for a submenu, "(hidden)" for an invisible item.
QStringList items(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << QStringLiteral("-");
            continue;
        }
        QString s = a->text();
        if (!a->shortcut().isEmpty())
            s += u'\t' + a->shortcut().toString(QKeySequence::PortableText);
        if (a->menu())
            s += QStringLiteral(" >");
        if (!a->isVisible())
            s += QStringLiteral(" (hidden)");
        out << s;
    }
    return out;
}

QStringList split(const char* text) { return QString::fromUtf8(text).split(u'|'); }

} // namespace

TEST_F(WindowFixture, CaptionAndIcon)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("砚舟记事本V2.5"));
    EXPECT_EQ(window.windowIcon().availableSizes().size(), 7);
    EXPECT_EQ(window.centralWidget(), ui.client);
}

TEST_F(WindowFixture, MenuBarInOrder)
{
    QStringList titles;
    for (QAction* a : window.menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, split("文件相关|编辑相关|文本设置|皮肤设置|记录查找|目录设置|常规设置|功能设置|其他相关|数据设置|关于"));

    EXPECT_EQ(items(ui.menu_file), split("新建\tCtrl+N|打开\tCtrl+O|保存\tCtrl+S|另存为..."));
    EXPECT_EQ(items(ui.menu_edit),
              split("撤销\tCtrl+Z|-|剪切\tCtrl+X|复制\tCtrl+C|粘贴\tCtrl+V|删除\tDel|刷新 (hidden)|-|查找\tCtrl+F|全选\tCtrl+A"));
    EXPECT_EQ(items(ui.menu_text), split("字体设置|字体颜色|背景颜色"));
    EXPECT_EQ(items(ui.menu_skin), split("皮肤特效 >|皮肤透明 >|皮肤选择 >|皮肤自选 >"));
    EXPECT_EQ(items(ui.menu_skin_effects), split("开启特效|关闭特效"));
    EXPECT_EQ(items(ui.menu_skin_transparency), split("透明设置"));
    EXPECT_EQ(items(ui.menu_skin_choice), split("黑炫静目|和谐健康|华夏之心|色彩缤纷|积木依然"));
    EXPECT_EQ(items(ui.menu_skin_custom), split("自选皮肤"));
    EXPECT_EQ(items(ui.menu_search), split("记录查找"));
    EXPECT_EQ(items(ui.menu_catalog), split("目录管理"));
    EXPECT_EQ(items(ui.menu_general), split("页面设置"));
    EXPECT_EQ(items(ui.menu_function), split("功能设置"));
    EXPECT_EQ(items(ui.menu_other), split("自动换行"));
    EXPECT_EQ(items(ui.menu_data), split("数据备份|数据恢复"));
    EXPECT_EQ(items(ui.menu_about), split("软件相关"));

    EXPECT_TRUE(ui.act_toggle_auto_wrap->isCheckable());
    EXPECT_TRUE(ui.act_toggle_auto_wrap->isChecked());
    EXPECT_FALSE(ui.act_refresh_editor->isVisible());
    EXPECT_EQ(ui.act_delete_selection->shortcutContext(), Qt::WidgetShortcut);
    EXPECT_EQ(ui.act_save_record_from_file_menu->shortcutContext(), Qt::WindowShortcut);
}

TEST_F(WindowFixture, PopUpMenusInOrder)
{
    EXPECT_EQ(items(ui.record_menu), split("保存记录|-|向上移动|向下移动|调整位置|-|新建记录|重新命名|删除记录|-|记录属性"));
    EXPECT_EQ(items(ui.size_menu), split("小六|六号|小五|五号|小四|四号|小三|-|自定"));
    EXPECT_EQ(items(ui.text_colour_menu), split("黑色|青绿|天蓝|橙黄|红色|蓝色|白色|-|自定"));
    EXPECT_EQ(items(ui.background_menu), split("黑色|灰色|银白|灰绿|黄褐|褐绿|白色|-|自定"));
    // none of them is on the menu bar
    for (QAction* a : window.menuBar()->actions())
        for (QMenu* popup : {ui.record_menu, ui.size_menu, ui.text_colour_menu, ui.background_menu})
            EXPECT_NE(a->menu(), popup);
}

TEST_F(WindowFixture, EveryActionStartsDisabled)
{
    const QList<QAction*> all = ui.all_actions();
    // 32 menu-bar items, 8 + 8 + 8 + 8 pop-up items, 17 toolbar buttons
    EXPECT_EQ(all.size(), 32 + 32 + 17);
    EXPECT_EQ(QSet<QAction*>(all.begin(), all.end()).size(), all.size());
    for (QAction* a : all) {
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        EXPECT_FALSE(a->isSeparator());
    }
    EXPECT_EQ(ui.toolbar_buttons, ui.toolbar->button_actions());
    EXPECT_TRUE(all.contains(ui.act_refresh_editor));
    EXPECT_TRUE(all.contains(ui.act_choose_background_colour_from_dropdown));
}

TEST_F(WindowFixture, ControlsAtTheirDesignPlaces)
{
    show();
    EXPECT_EQ(ui.client->size(), ui::design::client_size);
    struct Case {
        const char* name;
        QWidget* widget;
        QWidget* parent;
        QRect geometry;
    } cases[] = {
        {"toolbar", ui.toolbar, ui.client, {0, 0, 624, 32}},
        {"tab container", ui.tab_container, ui.client, {1, 33, 751, 463}},
        {"editor", ui.editor, ui.tab_container, {9, 10, 566, 445}},
        {"splitter", ui.splitter, ui.tab_container, {573, 10, 10, 445}},
        {"catalog selector", ui.catalog_selector, ui.tab_container, {582, 10, 160, 20}},
        {"record list", ui.record_list, ui.tab_container, {582, 35, 160, 420}},
        {"move panel", ui.move_panel, ui.tab_container, {583, 422, 160, 35}},
        {"move up button", ui.move_up_button, ui.move_panel, {8, 8, 70, 22}},
        {"move down button", ui.move_down_button, ui.move_panel, {80, 8, 70, 22}},
        {"status bar", ui.status_bar, ui.client, {0, 495, 656, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.widget->parentWidget(), c.parent) << c.name;
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.name;
    }
    EXPECT_EQ(ui.editor, editor);
}

TEST_F(WindowFixture, InitialStates)
{
    show();
    EXPECT_FALSE(ui.move_panel->isVisible());
    EXPECT_TRUE(ui.move_panel->title().isEmpty());
    EXPECT_FALSE(ui.move_up_button->isHidden());
    EXPECT_FALSE(ui.move_down_button->isHidden());
    EXPECT_EQ(ui.move_up_button->accessibleName(), QStringLiteral("向上"));
    EXPECT_EQ(ui.move_down_button->accessibleName(), QStringLiteral("向下"));
    for (QWidget* w : {static_cast<QWidget*>(ui.toolbar), static_cast<QWidget*>(ui.tab_container), ui.editor,
                       static_cast<QWidget*>(ui.splitter), static_cast<QWidget*>(ui.catalog_selector),
                       static_cast<QWidget*>(ui.record_list), static_cast<QWidget*>(ui.status_bar)})
        EXPECT_TRUE(w->isVisible()) << w->metaObject()->className();
    EXPECT_EQ(ui.status_bar->text(0), QStringLiteral("当前位置："));
    EXPECT_EQ(ui.status_bar->text(1), QStringLiteral("当前行号："));
    EXPECT_EQ(ui.status_bar->text(2), QStringLiteral("共计字数："));
    EXPECT_EQ(ui.status_bar->text(3), QStringLiteral("当前日期："));
    EXPECT_EQ(ui.record_list->count(), 0);
    EXPECT_EQ(ui.record_list->current_index(), -1);
    EXPECT_EQ(ui.catalog_selector->count(), 0);
    EXPECT_EQ(ui.catalog_selector->selected_index(), -1);
    EXPECT_EQ(ui.tab_container->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(ui.tab_container->font().pointSize(), 9);
    EXPECT_EQ(ui.catalog_selector->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(ui.catalog_selector->font().pointSize(), 9);
}

TEST_F(WindowFixture, FocusIntoTheEmptyRecordListLoadsNothing)
{
    show();
    QSignalSpy loads(ui.record_list, &ui::RecordList::current_item_became);
    ui.record_list->setFocus(Qt::TabFocusReason);
    editor->setFocus();
    ui.record_list->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(loads.count(), 0);
}

TEST_F(WindowFixture, DeleteInTheRecordListLeavesEditorTextAlone)
{
    ui.act_delete_selection->setEnabled(true);
    int deletes = 0;
    QObject::connect(ui.act_delete_selection, &QAction::triggered, [&] {
        ++deletes;
        editor->textCursor().removeSelectedText();
    });
    show();
    editor->setPlainText(QStringLiteral("不能被删除的正文"));
    editor->selectAll();
    ui.record_list->append(QStringLiteral("记录1"));
    ui.record_list->set_current_index(0);

    ui.record_list->setFocus();
    ASSERT_TRUE(ui.record_list->hasFocus());
    QTest::keyClick(ui.record_list, Qt::Key_Delete);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("不能被删除的正文"));
    EXPECT_EQ(deletes, 0);
    EXPECT_EQ(ui.record_list->count(), 1);

    // with the editor focused the key does delete the selection
    editor->setFocus();
    ASSERT_TRUE(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->toPlainText(), QString());

    // and the menu item acts on the editor whatever has the focus
    editor->setPlainText(QStringLiteral("abc"));
    editor->selectAll();
    ui.record_list->setFocus();
    ui.act_delete_selection->trigger();
    EXPECT_EQ(editor->toPlainText(), QString());
}

TEST_F(WindowFixture, CtrlShortcutsWorkAcrossTheWindow)
{
    int saves = 0;
    ui.act_save_record_from_file_menu->setEnabled(true);
    QObject::connect(ui.act_save_record_from_file_menu, &QAction::triggered, [&] { ++saves; });
    show();
    ui.record_list->setFocus();
    QTest::keyClick(ui.record_list, Qt::Key_S, Qt::ControlModifier);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 2);
}

TEST_F(WindowFixture, HiddenRefreshNeverShowsInTheEditMenu)
{
    show();
    ui.menu_edit->popup(window.mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.menu_edit));
    EXPECT_TRUE(ui.menu_edit->actionGeometry(ui.act_refresh_editor).isEmpty());
    EXPECT_FALSE(ui.menu_edit->actionGeometry(ui.act_delete_selection).isEmpty());
    ui.menu_edit->hide();
}
