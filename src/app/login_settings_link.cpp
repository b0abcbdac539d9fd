// The login gate, the settings dialog and starting with the session.
#include "app/main_window.h"

namespace app {

void MainWindow::wire_login_settings() {}

// The login gate: the start-up password comes with the login dialog.
void MainWindow::show_login_if_enabled() {}

} // namespace app
