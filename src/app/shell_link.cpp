// Skins, transparency, the about box, the floating icon window and the tray icon.
#include "app/main_window.h"
#include "shell/about_box.h"
#include "shell/floating_icon_window.h"
#include "shell/skins.h"
#include "shell/transparency_dialog.h"

#include <QApplication>
#include <QPointer>

namespace app {

void MainWindow::wire_shell()
{
    enable(ui_.act_apply_skin_1, &MainWindow::apply_skin_1);
    enable(ui_.act_apply_skin_2, &MainWindow::apply_skin_2);
    enable(ui_.act_apply_skin_3, &MainWindow::apply_skin_3);
    enable(ui_.act_apply_skin_4, &MainWindow::apply_skin_4);
    enable(ui_.act_apply_skin_5, &MainWindow::apply_skin_5);
    enable(ui_.act_choose_custom_skin, &MainWindow::choose_custom_skin);
    enable(ui_.act_enable_skin_effects, &MainWindow::enable_skin_effects);
    enable(ui_.act_disable_skin_effects, &MainWindow::disable_skin_effects);
    enable(ui_.act_open_transparency_dialog, &MainWindow::open_transparency_dialog);
    enable(ui_.act_open_about_box, &MainWindow::open_about_box);
}

void MainWindow::apply_skin_1() { shell::apply_builtin_skin(1); }
void MainWindow::apply_skin_2() { shell::apply_builtin_skin(2); }
void MainWindow::apply_skin_3() { shell::apply_builtin_skin(3); }
void MainWindow::apply_skin_4() { shell::apply_builtin_skin(4); }
void MainWindow::apply_skin_5() { shell::apply_builtin_skin(5); }
void MainWindow::choose_custom_skin() { shell::choose_custom_skin(this); }
void MainWindow::enable_skin_effects() { shell::enable_skin_effects(); }
void MainWindow::disable_skin_effects() { shell::disable_skin_effects(); }

void MainWindow::open_transparency_dialog()
{
    shell::TransparencyDialog dialog(this);
    dialog.exec();
}

void MainWindow::open_about_box()
{
    shell::AboutBox box(this);
    box.exec();
}

// --- floating mode ---------------------------------------------------------------

bool MainWindow::open_floating_icon_window()
{
    if (!floating_icon_window_) {
        // The floating window may outlive this window by a moment (it goes
        // with deleteLater), so its calls check that the main window is there.
        QPointer<MainWindow> self(this);
        shell::MainWindowAccess access{
            [self] { return self && self->main_window_shown(); },
            [self] { if (self) self->show_main_window(); },
            [self] { if (self) self->hide_main_window(); },
            [self] { if (self) self->exit_from_floating_mode(); },
            [self] { return self && self->takes_floating_commands(); },
        };
        floating_icon_window_ = std::make_unique<shell::FloatingIconWindow>(std::move(access));
        floating_icon_window_->show();
    }
    state_.floating_mode = 1;
    return true;
}

void MainWindow::close_floating_icon_window()
{
    // The window takes its tray icon off first as it goes.
    floating_icon_window_.reset();
    state_.floating_mode = 0;
}

bool MainWindow::main_window_shown() const { return isVisible() && !isMinimized(); }

void MainWindow::show_main_window()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainWindow::hide_main_window() { hide(); }

void MainWindow::exit_from_floating_mode()
{
    // The tray icon goes first, then the floating window, then floating
    // mode; only then the close, which now goes the normal way (the last
    // visit stored, the save offered) with nothing of floating mode left on
    // the screen.
    auto* window = static_cast<shell::FloatingIconWindow*>(floating_icon_window_.get());
    window->put_away();
    state_.floating_mode = 0;
    if (close()) {
        // The floating window's own menu runs this: the window goes once
        // that call is over.
        floating_icon_window_.release()->deleteLater();
        return;
    }
    // Edits that could not be stored: floating mode comes back with its
    // window and tray icon, and the main window shows the edits.
    window->bring_back();
    state_.floating_mode = 1;
    show_main_window();
}

bool MainWindow::takes_floating_commands() const
{
    return state_.login_passed != 0 && QApplication::activeModalWidget() == nullptr;
}

} // namespace app
