#include "shell/floating_icon_window.h"
#include "shell/floating_picture.h"
#include "shell/tray_event.h"

#include "platform/program_folder/program_folder.h"
#include "store/config.h"
#include "ui/pictures.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWindow>

#include <utility>

namespace shell {

namespace {
const QString tray_tip = QStringLiteral("记事本");
} // namespace

QPoint floating_icon_place(const QRect& screen)
{
    return {screen.x() + screen.width() - floating_design::from_right, screen.y() + floating_design::top};
}

FloatingIconWindow::FloatingIconWindow(MainWindowAccess main_window)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      main_window_(std::move(main_window))
{
    setObjectName(QStringLiteral("floating_icon_window"));
    setWindowTitle(QStringLiteral(" "));
    setAccessibleName(tray_tip);
    setFixedSize(floating_design::size);

    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("floating_icon_picture"));
    picture->setAccessibleName(tray_tip);
    picture->setGeometry(floating_design::picture);
    picture->setAlignment(Qt::AlignCenter);
    // The window takes every press: a drag starts anywhere in it.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    tray_icon = new QSystemTrayIcon(this);
    connect(tray_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { handle_tray_event(tray_event_code(reason)); });

    build_menus();
    init_floating_icon_window();
}

FloatingIconWindow::~FloatingIconWindow() { remove_tray_icon(); }

void FloatingIconWindow::build_menus()
{
    floating_menu = new QMenu(this);
    floating_menu->setObjectName(QStringLiteral("floating_menu"));
    act_toggle_main_window = floating_menu->addAction(QStringLiteral("显示"));
    picture_menu = floating_menu->addMenu(QStringLiteral("图标"));
    act_choose_picture = picture_menu->addAction(QStringLiteral("自选"));
    act_reset_picture = picture_menu->addAction(QStringLiteral("默认"));
    floating_menu->addSeparator();
    act_exit_from_floating_menu = floating_menu->addAction(QStringLiteral("退出"));

    // The tray icon shows no menu by itself: its context request pops this
    // one up (tray event 3), so the menu never opens twice.
    tray_menu = new QMenu(this);
    tray_menu->setObjectName(QStringLiteral("tray_menu"));
    act_show_main_window = tray_menu->addAction(QStringLiteral("显示"));
    act_hide_main_window = tray_menu->addAction(QStringLiteral("隐藏"));
    tray_menu->addSeparator();
    act_exit_from_tray_menu = tray_menu->addAction(QStringLiteral("退出"));

    connect(act_toggle_main_window, &QAction::triggered, this, &FloatingIconWindow::toggle_main_window_from_floating_menu);
    connect(act_choose_picture, &QAction::triggered, this, &FloatingIconWindow::choose_floating_icon_picture);
    connect(act_reset_picture, &QAction::triggered, this, &FloatingIconWindow::reset_floating_icon_picture);
    connect(act_exit_from_floating_menu, &QAction::triggered, this, &FloatingIconWindow::exit_from_floating_menu);
    connect(act_show_main_window, &QAction::triggered, this, &FloatingIconWindow::show_main_window);
    connect(act_hide_main_window, &QAction::triggered, this, &FloatingIconWindow::hide_main_window);
    connect(act_exit_from_tray_menu, &QAction::triggered, this, &FloatingIconWindow::exit_from_tray_menu);
}

void FloatingIconWindow::init_floating_icon_window()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(floating_icon_place(screen->geometry()));
    resize(floating_design::size);

    show_picture(store::config_text(store::settings::floating_picture, default_floating_picture_path()));

    tray_icon->setIcon(ui::pictures::program_icon());
    tray_icon->setToolTip(tray_tip);
    // Without a notification area the floating window works alone.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        tray_icon->show();
}

void FloatingIconWindow::remove_tray_icon()
{
    if (tray_icon)
        tray_icon->hide();
}

void FloatingIconWindow::put_away()
{
    tray_was_shown_ = tray_icon && tray_icon->isVisible();
    remove_tray_icon();
    hide();
}

void FloatingIconWindow::bring_back()
{
    show();
    if (tray_was_shown_ && tray_icon)
        tray_icon->show();
}

void FloatingIconWindow::show_picture(const QString& path)
{
    picture->setPixmap(read_floating_picture(path, floating_design::picture.size()));
}

bool FloatingIconWindow::takes_commands() const
{
    return !main_window_.takes_commands || main_window_.takes_commands();
}

void FloatingIconWindow::handle_tray_event(int code)
{
    if (!takes_commands())
        return;
    switch (code) {
    case tray_code_toggle:
        toggle_main_window();
        break;
    case tray_code_menu:
        if (!tray_menu->isVisible())
            tray_menu->popup(QCursor::pos());
        break;
    default:
        break;
    }
}

void FloatingIconWindow::show_floating_menu()
{
    if (!takes_commands() || floating_menu->isVisible())
        return;
    floating_menu->popup(QCursor::pos());
}

void FloatingIconWindow::toggle_main_window()
{
    if (main_window_.is_shown())
        main_window_.hide();
    else
        main_window_.show();
}

void FloatingIconWindow::toggle_main_window_on_icon_double_click()
{
    if (takes_commands())
        toggle_main_window();
}

void FloatingIconWindow::toggle_main_window_from_floating_menu()
{
    if (takes_commands())
        toggle_main_window();
}

void FloatingIconWindow::choose_floating_icon_picture()
{
    if (!takes_commands())
        return;
    picture_dialog_.folder = platform::in_program_folder(QStringLiteral("ico/"));
    if (!platform::dialogs::show_open_file(this, picture_dialog_))
        return;
    const QString path = picture_dialog_.file_name;
    show_picture(path);
    store::write_config(store::settings::floating_picture, path);
}

void FloatingIconWindow::reset_floating_icon_picture()
{
    if (!takes_commands())
        return;
    const QString path = default_floating_picture_path();
    store::write_config(store::settings::floating_picture, path);
    show_picture(path);
}

void FloatingIconWindow::exit_from_floating_menu()
{
    if (takes_commands())
        main_window_.exit_program();
}

void FloatingIconWindow::show_main_window()
{
    if (takes_commands())
        main_window_.show();
}

void FloatingIconWindow::hide_main_window()
{
    if (takes_commands())
        main_window_.hide();
}

void FloatingIconWindow::exit_from_tray_menu()
{
    if (takes_commands())
        main_window_.exit_program();
}

void FloatingIconWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        left_down_ = true;
        dragging_ = false;
        press_global_ = event->globalPosition().toPoint();
        press_window_pos_ = pos();
    } else if (event->button() == Qt::RightButton && picture->geometry().contains(event->position().toPoint())) {
        show_floating_menu();
    }
    event->accept();
}

void FloatingIconWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!left_down_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint moved = event->globalPosition().toPoint() - press_global_;
    if (!dragging_) {
        // A small threshold, so that the two presses of a double click never move the window.
        if (moved.manhattanLength() < QApplication::startDragDistance())
            return;
        dragging_ = true;
        // Where the window system moves windows itself (Wayland must), let it.
        if (windowHandle() && windowHandle()->startSystemMove()) {
            left_down_ = false;
            return;
        }
    }
    move(press_window_pos_ + moved);
}

void FloatingIconWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        left_down_ = false;
        dragging_ = false;
    }
}

void FloatingIconWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && picture->geometry().contains(event->position().toPoint()))
        toggle_main_window_on_icon_double_click();
    event->accept();
}

} // namespace shell
