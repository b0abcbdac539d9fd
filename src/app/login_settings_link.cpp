// The login gate, the settings dialog and starting with the session.
#include "app/main_window.h"
#include "platform/program_folder/program_folder.h"
#include "shell/login_dialog.h"
#include "shell/settings_dialog.h"
#include "store/login.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace app {

void MainWindow::wire_login_settings()
{
    enable(ui_.act_open_settings_dialog, &MainWindow::open_settings_dialog);
}

// The login gate: with the switch on, nothing goes on until the login dialog
// has closed. Start-up runs it before the window is first shown; a restore
// that opens a notebook later runs it again for that notebook. There a
// refused login ends the program at once: the window is destroyed as soon as
// control is back in the event loop, so a caller that finds
// state().login_passed at 0 afterwards returns without touching the window.
void MainWindow::show_login_if_enabled()
{
    if (!store::login_enabled(db_))
        return;
    state_.login_passed = 0;
    {
        // Before start-up has shown the window the dialog stands alone.
        shell::LoginDialog dialog(db_, state_.login_passed, isVisible() ? this : nullptr);
        dialog.exec();
    }
    if (state_.login_passed != 0)
        return;
    // A refused login ends the program: nothing of floating mode stays behind.
    close_floating_icon_window();
    if (isVisible())
        quit_if_login_failed();
}

void MainWindow::open_settings_dialog()
{
    shell::SettingsHost host{
        db_,
        [this] { open_floating_icon_window(); },   // one floating icon window at most
        [this] { close_floating_icon_window(); },
        platform::in_program_folder(QFileInfo(QCoreApplication::applicationFilePath()).fileName()),
    };
    shell::SettingsDialog dialog(std::move(host), this);
    dialog.exec();
}

} // namespace app
