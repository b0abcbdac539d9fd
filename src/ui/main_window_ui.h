#pragma once
// What the main window is made of: the caption and icon, the menu bar, the
// four pop-up menus, the toolbar and every control at its design geometry in
// a central client widget (absolute positions, no layouts; the window's
// layout handler moves them later). The window class wires the actions and
// signals to its handlers; every action starts disabled until it is wired.
#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QSize>

class QAction;
class QFrame;
class QGroupBox;
class QMainWindow;
class QMenu;
class QWidget;

namespace ui {

class CatalogSelector;
class MainToolbar;
class PictureButton;
class RecordList;
class SplitterBar;
class StatusBar;

// Design geometry (client coordinates of each control's parent).
namespace design {
inline constexpr QSize client_size{753, 515};
inline constexpr QRect toolbar{0, 0, 624, 32};
inline constexpr QRect tab_container{1, 33, 751, 463};
inline constexpr QRect editor{9, 10, 566, 445};
inline constexpr QRect splitter{573, 10, 10, 445};
inline constexpr QRect catalog_selector{582, 10, 160, 20};
inline constexpr QRect record_list{582, 35, 160, 420};
inline constexpr QRect move_panel{583, 422, 160, 35};
inline constexpr QRect move_up_button{8, 8, 70, 22};
inline constexpr QRect move_down_button{80, 8, 70, 22};
inline constexpr QRect status_bar{0, 495, 656, 20};
} // namespace design

class MainWindowUi {
public:
    // Builds everything inside `window`; `editor` is reparented into the tab
    // container. Call once.
    void setup(QMainWindow* window, QWidget* editor);

    // Every QAction of the menu bar, the pop-up menus and the toolbar buttons.
    QList<QAction*> all_actions() const;

    // Controls.
    QWidget* client = nullptr;              // the window's central widget
    MainToolbar* toolbar = nullptr;
    QFrame* tab_container = nullptr;
    QWidget* editor = nullptr;
    SplitterBar* splitter = nullptr;
    CatalogSelector* catalog_selector = nullptr;
    RecordList* record_list = nullptr;
    QGroupBox* move_panel = nullptr;
    PictureButton* move_up_button = nullptr;
    PictureButton* move_down_button = nullptr;
    StatusBar* status_bar = nullptr;

    // Menu bar, left to right.
    QMenu* menu_file = nullptr;             // 文件相关
    QMenu* menu_edit = nullptr;             // 编辑相关 (also the editor's pop-up)
    QMenu* menu_text = nullptr;             // 文本设置
    QMenu* menu_skin = nullptr;             // 皮肤设置
    QMenu* menu_skin_effects = nullptr;     //   皮肤特效
    QMenu* menu_skin_transparency = nullptr;//   皮肤透明
    QMenu* menu_skin_choice = nullptr;      //   皮肤选择
    QMenu* menu_skin_custom = nullptr;      //   皮肤自选
    QMenu* menu_search = nullptr;           // 记录查找
    QMenu* menu_catalog = nullptr;          // 目录设置
    QMenu* menu_general = nullptr;          // 常规设置
    QMenu* menu_function = nullptr;         // 功能设置
    QMenu* menu_other = nullptr;            // 其他相关
    QMenu* menu_data = nullptr;             // 数据设置
    QMenu* menu_about = nullptr;            // 关于

    // 文件相关
    QAction* act_add_record_from_file_menu = nullptr;   // 新建 Ctrl+N
    QAction* act_open_file_into_editor = nullptr;       // 打开 Ctrl+O
    QAction* act_save_record_from_file_menu = nullptr;  // 保存 Ctrl+S
    QAction* act_export_content = nullptr;              // 另存为...
    // 编辑相关
    QAction* act_undo_edit = nullptr;                   // 撤销 Ctrl+Z
    QAction* act_cut_selection = nullptr;               // 剪切 Ctrl+X
    QAction* act_copy_selection = nullptr;              // 复制 Ctrl+C
    QAction* act_paste_clipboard = nullptr;             // 粘贴 Ctrl+V
    QAction* act_delete_selection = nullptr;            // 删除 Del, only while the editor has the focus
    QAction* act_refresh_editor = nullptr;              // 刷新, always hidden
    QAction* act_open_find_dialog = nullptr;            // 查找 Ctrl+F
    QAction* act_select_all_text = nullptr;             // 全选 Ctrl+A
    // 文本设置
    QAction* act_choose_font = nullptr;                 // 字体设置
    QAction* act_choose_text_colour = nullptr;          // 字体颜色
    QAction* act_choose_background_colour = nullptr;    // 背景颜色
    // 皮肤设置
    QAction* act_enable_skin_effects = nullptr;         // 皮肤特效 > 开启特效
    QAction* act_disable_skin_effects = nullptr;        // 皮肤特效 > 关闭特效
    QAction* act_open_transparency_dialog = nullptr;    // 皮肤透明 > 透明设置
    QAction* act_apply_skin_1 = nullptr;                // 皮肤选择 > 黑炫静目
    QAction* act_apply_skin_2 = nullptr;                // 皮肤选择 > 和谐健康
    QAction* act_apply_skin_3 = nullptr;                // 皮肤选择 > 华夏之心
    QAction* act_apply_skin_4 = nullptr;                // 皮肤选择 > 色彩缤纷
    QAction* act_apply_skin_5 = nullptr;                // 皮肤选择 > 积木依然
    QAction* act_choose_custom_skin = nullptr;          // 皮肤自选 > 自选皮肤
    // the one-item menus
    QAction* act_open_record_search = nullptr;          // 记录查找
    QAction* act_open_catalog_manager = nullptr;        // 目录管理
    QAction* act_open_format_settings_dialog = nullptr; // 页面设置
    QAction* act_open_settings_dialog = nullptr;        // 功能设置
    // 自动换行: checkable and ticked at start. Qt flips the tick itself when
    // the user triggers it, before triggered(): read isChecked() for the new state.
    QAction* act_toggle_auto_wrap = nullptr;
    QAction* act_open_backup_window = nullptr;          // 数据备份
    QAction* act_restore_backup = nullptr;              // 数据恢复
    QAction* act_open_about_box = nullptr;              // 软件相关

    // Record menu (记录功能菜单), popped up on a right click in the record list.
    QMenu* record_menu = nullptr;
    QAction* act_save_record_from_record_menu = nullptr;  // 保存记录
    QAction* act_move_record_up = nullptr;                // 向上移动
    QAction* act_move_record_down = nullptr;              // 向下移动
    QAction* act_toggle_move_panel = nullptr;             // 调整位置
    QAction* act_add_record_from_record_menu = nullptr;   // 新建记录
    QAction* act_begin_rename_record = nullptr;           // 重新命名
    QAction* act_delete_record = nullptr;                 // 删除记录
    QAction* act_show_record_properties = nullptr;        // 记录属性

    // Size drop-down menu (字体大小菜单).
    QMenu* size_menu = nullptr;
    QAction* act_set_font_size_7 = nullptr;               // 小六
    QAction* act_set_font_size_8 = nullptr;               // 六号
    QAction* act_set_font_size_9 = nullptr;               // 小五
    QAction* act_set_font_size_11 = nullptr;              // 五号
    QAction* act_set_font_size_12 = nullptr;              // 小四
    QAction* act_set_font_size_14 = nullptr;              // 四号
    QAction* act_set_font_size_15 = nullptr;              // 小三
    QAction* act_open_custom_size_window = nullptr;       // 自定

    // Text colour drop-down menu (字体颜色菜单).
    QMenu* text_colour_menu = nullptr;
    QAction* act_set_text_colour_black = nullptr;         // 黑色
    QAction* act_set_text_colour_cyan_green = nullptr;    // 青绿
    QAction* act_set_text_colour_sky_blue = nullptr;      // 天蓝
    QAction* act_set_text_colour_orange_yellow = nullptr; // 橙黄
    QAction* act_set_text_colour_red = nullptr;           // 红色
    QAction* act_set_text_colour_blue = nullptr;          // 蓝色
    QAction* act_set_text_colour_white = nullptr;         // 白色
    QAction* act_choose_text_colour_from_dropdown = nullptr;  // 自定

    // Background drop-down menu (背景颜色菜单).
    QMenu* background_menu = nullptr;
    QAction* act_set_background_black = nullptr;          // 黑色
    QAction* act_set_background_grey = nullptr;           // 灰色
    QAction* act_set_background_silver = nullptr;         // 银白
    QAction* act_set_background_grey_green = nullptr;     // 灰绿
    QAction* act_set_background_yellow_brown = nullptr;   // 黄褐
    QAction* act_set_background_brown_green = nullptr;    // 褐绿
    QAction* act_set_background_white = nullptr;          // 白色
    QAction* act_choose_background_colour_from_dropdown = nullptr;  // 自定

    // Toolbar: the 17 button actions in entry order (entries 0..21 with the
    // separators are toolbar->entry(i); its signals carry the entry index).
    QList<QAction*> toolbar_buttons;

private:
    void build_menu_bar(QMainWindow* window);
    void build_popup_menus(QMainWindow* window);
    void build_controls(QMainWindow* window, QWidget* editor_widget);
    QAction* add(QMenu* menu, const char16_t* text, QKeySequence shortcut = {});
    QList<QAction*> actions_;
};

} // namespace ui
