// The record search window and the main window following its results.
#include "app/main_window.h"
#include "app/controls.h"
#include "platform/rich_edit/rich_edit.h"
#include "store/records.h"
#include "tools/record_search.h"

namespace app {

void MainWindow::wire_record_search()
{
    enable(ui_.act_open_record_search, &MainWindow::open_record_search);
}

void MainWindow::open_record_search()
{
    // A save offered below goes to the record that is selected.
    if (state_.current_record_index == -1)
        state_.current_record_index = ui_.record_list->current_index();
    // Edits that could not be stored keep the window closed and the edits in
    // the editor, still marked as changed.
    if (ask_save_prompt() == SavePrompt::save_failed)
        return;
    editor_->clear_modified();
    tools::RecordSearch search(
        db_, [this](const QString& catalog, const QString& title) { show_search_result(catalog, title); }, this);
    search.exec();
}

void MainWindow::show_search_result(const QString& catalog, const QString& title)
{
    auto* selector = ui_.catalog_selector;
    const int catalog_index = selector->findText(catalog);
    // A result is a copy taken when the search ran. When its catalog or its
    // record has gone since, nothing changes: the editor keeps its content and
    // its record, so no later save can land in another record.
    if (catalog_index < 0)
        return;
    const std::optional<QStringList> titles = read_notebook([&] { return store::record_titles(db_, catalog); });
    if (!titles || !titles->contains(title))
        return;

    selector->set_selected(catalog_index);
    load_selected_catalog();
    auto* list = ui_.record_list;
    if (const int row = list->index_of(title); row >= 0) {
        // Selecting the record loads it.
        list->set_current_index(row);
        list->scroll_to(row);
    }
}

} // namespace app
