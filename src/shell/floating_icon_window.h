#pragma once
// The floating icon window of floating mode: a small borderless picture that
// floats on top near the top right corner of the screen, kept out of the
// taskbar, dragged by pressing anywhere in it, with its menu (right click) and
// the tray icon that belongs to it. Through them the user shows and hides the
// main window, changes the picture (KNSZ FDTB) and ends the program.
#include "platform/dialogs/dialogs.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QSystemTrayIcon;

namespace shell {

// What the floating icon window may do with the main window.
struct MainWindowAccess {
    std::function<bool()> is_shown;        // visible and not minimised
    std::function<void()> show;            // visible, restored and raised
    std::function<void()> hide;
    std::function<void()> exit_program;    // the program's normal close
    std::function<bool()> takes_commands;  // false while a modal window is open or the login is pending
};

namespace floating_design {
inline constexpr QSize size{90, 31};        // no frame: outer and client size alike
inline constexpr QRect picture{0, 0, 90, 30};
inline constexpr int from_right = 130;      // left edge at the screen width less this
inline constexpr int top = 70;
} // namespace floating_design

// Where the window goes on a screen with this geometry.
QPoint floating_icon_place(const QRect& screen);

class FloatingIconWindow : public QWidget {
    Q_OBJECT
public:
    // Building the window runs init_floating_icon_window; show it afterwards.
    explicit FloatingIconWindow(MainWindowAccess main_window);
    ~FloatingIconWindow() override;

    void init_floating_icon_window();
    void handle_tray_event(int code);
    void show_floating_menu();
    void toggle_main_window_on_icon_double_click();
    // Floating menu.
    void toggle_main_window_from_floating_menu();
    void choose_floating_icon_picture();
    void reset_floating_icon_picture();
    void exit_from_floating_menu();
    // Tray menu.
    void show_main_window();
    void hide_main_window();
    void exit_from_tray_menu();

    // Takes the tray icon off the notification area.
    void remove_tray_icon();
    // An exit's first steps: the tray icon goes, then the window.
    void put_away();
    // After an exit that did not happen: the window and the tray icon (where
    // it was up) come back as they were.
    void bring_back();

    QLabel* picture = nullptr;
    QMenu* floating_menu = nullptr;
    QAction* act_toggle_main_window = nullptr;        // 显示
    QMenu* picture_menu = nullptr;                    // 图标
    QAction* act_choose_picture = nullptr;            //   自选
    QAction* act_reset_picture = nullptr;             //   默认
    QAction* act_exit_from_floating_menu = nullptr;   // 退出
    QMenu* tray_menu = nullptr;
    QAction* act_show_main_window = nullptr;          // 显示
    QAction* act_hide_main_window = nullptr;          // 隐藏
    QAction* act_exit_from_tray_menu = nullptr;       // 退出
    QSystemTrayIcon* tray_icon = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void build_menus();
    void show_picture(const QString& path);
    void toggle_main_window();
    bool takes_commands() const;

    MainWindowAccess main_window_;
    platform::dialogs::FileDialogSettings picture_dialog_;
    QPoint press_global_;
    QPoint press_window_pos_;
    bool tray_was_shown_ = false;
    bool left_down_ = false;
    bool dragging_ = false;
};

} // namespace shell
