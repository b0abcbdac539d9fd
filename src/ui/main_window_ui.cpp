#include "ui/main_window_ui.h"

#include "ui/catalog_selector.h"
#include "ui/main_toolbar.h"
#include "ui/picture_button.h"
#include "ui/pictures.h"
#include "ui/record_list.h"
#include "ui/splitter_bar.h"
#include "ui/status_bar.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace ui {
namespace {

QString t(const char16_t* text) { return QString::fromUtf16(text); }

} // namespace

void MainWindowUi::setup(QMainWindow* window, QWidget* editor_widget)
{
    window->setWindowTitle(t(u"砚舟记事本V2.5"));
    window->setWindowIcon(pictures::program_icon());
    build_menu_bar(window);
    build_popup_menus(window);
    build_controls(window, editor_widget);
    for (QAction* action : std::as_const(actions_))
        action->setEnabled(false);
    window->resize(design::client_size.width(), design::client_size.height() + window->menuBar()->sizeHint().height());
    client->resize(design::client_size);
}

QList<QAction*> MainWindowUi::all_actions() const { return actions_; }

QAction* MainWindowUi::add(QMenu* menu, const char16_t* text, QKeySequence shortcut)
{
    QAction* action = menu->addAction(t(text));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    actions_ << action;
    return action;
}

void MainWindowUi::build_menu_bar(QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();

    menu_file = bar->addMenu(t(u"文件相关"));
    act_add_record_from_file_menu = add(menu_file, u"新建", QKeySequence(Qt::CTRL | Qt::Key_N));
    act_open_file_into_editor = add(menu_file, u"打开", QKeySequence(Qt::CTRL | Qt::Key_O));
    act_save_record_from_file_menu = add(menu_file, u"保存", QKeySequence(Qt::CTRL | Qt::Key_S));
    act_export_content = add(menu_file, u"另存为...");

    menu_edit = bar->addMenu(t(u"编辑相关"));
    act_undo_edit = add(menu_edit, u"撤销", QKeySequence(Qt::CTRL | Qt::Key_Z));
    menu_edit->addSeparator();
    act_cut_selection = add(menu_edit, u"剪切", QKeySequence(Qt::CTRL | Qt::Key_X));
    act_copy_selection = add(menu_edit, u"复制", QKeySequence(Qt::CTRL | Qt::Key_C));
    act_paste_clipboard = add(menu_edit, u"粘贴", QKeySequence(Qt::CTRL | Qt::Key_V));
    act_delete_selection = add(menu_edit, u"删除");
    act_refresh_editor = add(menu_edit, u"刷新");
    act_refresh_editor->setVisible(false);
    menu_edit->addSeparator();
    act_open_find_dialog = add(menu_edit, u"查找", QKeySequence(Qt::CTRL | Qt::Key_F));
    act_select_all_text = add(menu_edit, u"全选", QKeySequence(Qt::CTRL | Qt::Key_A));

    menu_text = bar->addMenu(t(u"文本设置"));
    act_choose_font = add(menu_text, u"字体设置");
    act_choose_text_colour = add(menu_text, u"字体颜色");
    act_choose_background_colour = add(menu_text, u"背景颜色");

    menu_skin = bar->addMenu(t(u"皮肤设置"));
    menu_skin_effects = menu_skin->addMenu(t(u"皮肤特效"));
    act_enable_skin_effects = add(menu_skin_effects, u"开启特效");
    act_disable_skin_effects = add(menu_skin_effects, u"关闭特效");
    menu_skin_transparency = menu_skin->addMenu(t(u"皮肤透明"));
    act_open_transparency_dialog = add(menu_skin_transparency, u"透明设置");
    menu_skin_choice = menu_skin->addMenu(t(u"皮肤选择"));
    act_apply_skin_1 = add(menu_skin_choice, u"黑炫静目");
    act_apply_skin_2 = add(menu_skin_choice, u"和谐健康");
    act_apply_skin_3 = add(menu_skin_choice, u"华夏之心");
    act_apply_skin_4 = add(menu_skin_choice, u"色彩缤纷");
    act_apply_skin_5 = add(menu_skin_choice, u"积木依然");
    menu_skin_custom = menu_skin->addMenu(t(u"皮肤自选"));
    act_choose_custom_skin = add(menu_skin_custom, u"自选皮肤");

    menu_search = bar->addMenu(t(u"记录查找"));
    act_open_record_search = add(menu_search, u"记录查找");
    menu_catalog = bar->addMenu(t(u"目录设置"));
    act_open_catalog_manager = add(menu_catalog, u"目录管理");
    menu_general = bar->addMenu(t(u"常规设置"));
    act_open_format_settings_dialog = add(menu_general, u"页面设置");
    menu_function = bar->addMenu(t(u"功能设置"));
    act_open_settings_dialog = add(menu_function, u"功能设置");
    menu_other = bar->addMenu(t(u"其他相关"));
    act_toggle_auto_wrap = add(menu_other, u"自动换行");
    act_toggle_auto_wrap->setCheckable(true);
    act_toggle_auto_wrap->setChecked(true);
    menu_data = bar->addMenu(t(u"数据设置"));
    act_open_backup_window = add(menu_data, u"数据备份");
    act_restore_backup = add(menu_data, u"数据恢复");
    menu_about = bar->addMenu(t(u"关于"));
    act_open_about_box = add(menu_about, u"软件相关");
}

void MainWindowUi::build_popup_menus(QMainWindow* window)
{
    record_menu = new QMenu(t(u"记录功能菜单"), window);
    act_save_record_from_record_menu = add(record_menu, u"保存记录");
    record_menu->addSeparator();
    act_move_record_up = add(record_menu, u"向上移动");
    act_move_record_down = add(record_menu, u"向下移动");
    act_toggle_move_panel = add(record_menu, u"调整位置");
    record_menu->addSeparator();
    act_add_record_from_record_menu = add(record_menu, u"新建记录");
    act_begin_rename_record = add(record_menu, u"重新命名");
    act_delete_record = add(record_menu, u"删除记录");
    record_menu->addSeparator();
    act_show_record_properties = add(record_menu, u"记录属性");

    size_menu = new QMenu(t(u"字体大小菜单"), window);
    act_set_font_size_7 = add(size_menu, u"小六");
    act_set_font_size_8 = add(size_menu, u"六号");
    act_set_font_size_9 = add(size_menu, u"小五");
    act_set_font_size_11 = add(size_menu, u"五号");
    act_set_font_size_12 = add(size_menu, u"小四");
    act_set_font_size_14 = add(size_menu, u"四号");
    act_set_font_size_15 = add(size_menu, u"小三");
    size_menu->addSeparator();
    act_open_custom_size_window = add(size_menu, u"自定");

    text_colour_menu = new QMenu(t(u"字体颜色菜单"), window);
    act_set_text_colour_black = add(text_colour_menu, u"黑色");
    act_set_text_colour_cyan_green = add(text_colour_menu, u"青绿");
    act_set_text_colour_sky_blue = add(text_colour_menu, u"天蓝");
    act_set_text_colour_orange_yellow = add(text_colour_menu, u"橙黄");
    act_set_text_colour_red = add(text_colour_menu, u"红色");
    act_set_text_colour_blue = add(text_colour_menu, u"蓝色");
    act_set_text_colour_white = add(text_colour_menu, u"白色");
    text_colour_menu->addSeparator();
    act_choose_text_colour_from_dropdown = add(text_colour_menu, u"自定");

    background_menu = new QMenu(t(u"背景颜色菜单"), window);
    act_set_background_black = add(background_menu, u"黑色");
    act_set_background_grey = add(background_menu, u"灰色");
    act_set_background_silver = add(background_menu, u"银白");
    act_set_background_grey_green = add(background_menu, u"灰绿");
    act_set_background_yellow_brown = add(background_menu, u"黄褐");
    act_set_background_brown_green = add(background_menu, u"褐绿");
    act_set_background_white = add(background_menu, u"白色");
    background_menu->addSeparator();
    act_choose_background_colour_from_dropdown = add(background_menu, u"自定");
}

void MainWindowUi::build_controls(QMainWindow* window, QWidget* editor_widget)
{
    client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    window->setCentralWidget(client);

    toolbar = new MainToolbar(client);
    toolbar->setGeometry(design::toolbar);
    toolbar->set_design_width(design::toolbar.width());
    toolbar_buttons = toolbar->button_actions();
    actions_ << toolbar_buttons;

    tab_container = new QFrame(client);
    tab_container->setObjectName(QStringLiteral("tab_container"));
    tab_container->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    tab_container->setFont(QFont(t(u"宋体"), 9));
    tab_container->setGeometry(design::tab_container);

    editor = editor_widget;
    editor->setParent(tab_container);
    editor->setGeometry(design::editor);
    editor->show();
    // 删除 acts on the editor only: Delete elsewhere (the record list) must
    // never delete text selected in the editor.
    act_delete_selection->setShortcut(QKeySequence(Qt::Key_Delete));
    act_delete_selection->setShortcutContext(Qt::WidgetShortcut);
    editor->addAction(act_delete_selection);

    splitter = new SplitterBar(tab_container);
    splitter->setGeometry(design::splitter);

    catalog_selector = new CatalogSelector(tab_container);
    catalog_selector->setObjectName(QStringLiteral("catalog_selector"));
    catalog_selector->setGeometry(design::catalog_selector);
    catalog_selector->setAccessibleName(t(u"目录"));

    record_list = new RecordList(tab_container);
    record_list->setObjectName(QStringLiteral("record_list"));
    record_list->setGeometry(design::record_list);

    move_panel = new QGroupBox(tab_container);
    move_panel->setObjectName(QStringLiteral("move_panel"));
    move_panel->setGeometry(design::move_panel);
    move_up_button = new PictureButton(t(u"向上"), pictures::move_up_face(false), pictures::move_up_face(true),
                                       move_panel);
    move_up_button->setGeometry(design::move_up_button);
    move_down_button = new PictureButton(t(u"向下"), pictures::move_down_face(false),
                                         pictures::move_down_face(true), move_panel);
    move_down_button->setGeometry(design::move_down_button);
    move_panel->raise();
    move_panel->hide();

    status_bar = new StatusBar(client);
    status_bar->setObjectName(QStringLiteral("status_bar"));
    status_bar->setGeometry(design::status_bar);

    QWidget::setTabOrder(catalog_selector, record_list);
    QWidget::setTabOrder(record_list, editor);
}

} // namespace ui
