#pragma once
// The tray icon's mouse actions as the floating icon window's tray event
// codes: 1 does nothing, 2 toggles the main window, 3 opens the tray menu.
#include <QSystemTrayIcon>

namespace shell {

enum TrayEvent : int {
    tray_code_nothing = 1,      // a single click
    tray_code_toggle = 2,       // a double click
    tray_code_menu = 3,         // the context request (right click, or the menu key)
};

// The code for an activation of the tray icon; 0 (nothing) for the others.
int tray_event_code(QSystemTrayIcon::ActivationReason reason);

} // namespace shell
