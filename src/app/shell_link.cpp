// Skins, transparency, the about box, the floating icon window and the tray icon.
#include "app/main_window.h"

namespace app {

void MainWindow::wire_shell() {}

// The floating icon window comes with its own dialog; until then no window
// opens, and floating mode stays off so a close never hides the main window
// with nothing to bring it back.
bool MainWindow::open_floating_icon_window() { return false; }

void MainWindow::close_floating_icon_window() { state_.floating_mode = 0; }

} // namespace app
