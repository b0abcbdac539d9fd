// The record search window and the main window following its results.
#include "app/main_window.h"

namespace app {

void MainWindow::wire_record_search() {}

} // namespace app
