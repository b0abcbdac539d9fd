// The edit menu, the editor's events, status counts, auto wrap, export, the
// find dialog and the toolbar's format commands.
#include "app/main_window.h"

namespace app {

void MainWindow::wire_editing() {}

} // namespace app
