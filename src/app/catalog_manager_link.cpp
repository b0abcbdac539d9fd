// Opening the catalog manager, and bringing the main window back to where it
// was after each of the manager's changes.
#include "app/main_window.h"
#include "app/controls.h"
#include "platform/rich_edit/rich_edit.h"
#include "tools/catalog_manager.h"

#include <optional>

namespace app {

void MainWindow::open_catalog_manager()
{
    // Edits that could not be stored keep the window closed and the flag set.
    if (ask_save_prompt() == SavePrompt::save_failed)
        return;
    // After 否 the editor keeps the unsaved text, no longer marked as changed.
    editor_->clear_modified();
    tools::CatalogManager manager(db_, [this] { resync_main_window(); }, this);
    manager.exec();
}

void MainWindow::resync_main_window()
{
    auto* selector = ui_.catalog_selector;
    auto* list = ui_.record_list;
    editor_->clear_modified();

    // Where the main window stood: its catalog, its record and the caret.
    std::optional<QString> catalog;
    if (selector->selected_index() >= 0)
        catalog = selector->selected_text();
    std::optional<QString> title;
    if (list->current_index() >= 0)
        title = list->title(list->current_index());
    const int caret = editor_->selection_start();

    selector->remove_all();
    editor_->clear_modified();
    // Lists every catalog with none current, and empties the record list.
    fill_catalog_selector();
    editor_->clear_modified();

    const int found = catalog ? selector->findText(*catalog) : -1;
    if (found >= 0) {
        selector->set_selected(found);
        load_selected_catalog();
    }
    editor_->clear_modified();
    if (found < 0) {
        // The catalog is gone (deleted, or renamed away): nothing is shown.
        editor_->set_content(QString());
        return;
    }

    editor_->clear_modified();
    if (const int row = title ? list->index_of(*title) : -1; row >= 0) {
        // Selecting the record loads it.
        list->set_current_index(row);
        list->scroll_to(row);
    }
    editor_->set_selection(caret, 0);
    editor_->clear_modified();
}

} // namespace app
