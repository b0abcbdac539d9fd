// Backup of the notebook into an archive, and restore from one.
#include "app/main_window.h"

namespace app {

void MainWindow::wire_backup() {}

} // namespace app
