// The preset menus' custom items, the font and colour dialogs, the custom
// size window, the format settings dialog and the stored editor defaults.
#include "app/main_window.h"

namespace app {

void MainWindow::wire_formats() {}

// The stored editor defaults come with the format settings dialog.
void MainWindow::apply_editor_defaults() {}

} // namespace app
