// New records at the end of the catalog, and deleting the selected record.
#include "app/main_window.h"
#include "app/controls.h"
#include "app/texts.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/rich_edit/rich_edit.h"
#include "store/records.h"
#include "ui/busy_cursor.h"

namespace app {

void MainWindow::add_record()
{
    if (ui_.catalog_selector->selected_index() < 0) {
        platform::dialogs::message(this, texts::add_needs_catalog);
        return;
    }
    // Edits that could not be stored keep the user on their record.
    if (ask_save_prompt() == SavePrompt::save_failed)
        return;

    const QString catalog = ui_.catalog_selector->selected_text();
    const int n = ui_.record_list->count();
    const QString title = catalog + QString::number(n + 1);
    const std::optional<bool> taken = read_notebook([&] { return store::title_exists(db_, catalog, title); });
    if (!taken)
        return;
    if (*taken) {
        platform::dialogs::message(this, texts::add_duplicate_head + title + texts::add_duplicate_tail);
        return;
    }
    const QString created = platform::clock::timestamp_text();
    const QString modified = platform::clock::timestamp_text();
    long long row = 0;
    if (!write_notebook([&] { return (row = store::insert_record(db_, catalog, n + 1, title, created, modified)) != 0; })) {
        platform::dialogs::message(this, texts::add_failed);
        report_damage_if_found();
        return;
    }
    // The new record exists: edits left after 否 are dropped by its load, and
    // the user is not asked about them a second time. Until here a refused
    // record keeps them on screen, still marked as changed.
    editor_->clear_modified();
    ui_.record_list->append(title, row);
    ui_.record_list->set_current_index(n);
    ui_.record_list->scroll_to(n);
    editor_->clear_modified();
}

void MainWindow::add_record_from_file_menu() { add_record(); }

void MainWindow::add_record_from_record_menu() { add_record(); }

void MainWindow::delete_record()
{
    auto* list = ui_.record_list;
    const int d = list->current_index();
    if (d < 0)
        return;
    if (!platform::dialogs::ask_yes_no(this, texts::delete_question))
        return;
    const store::RecordRef record = record_at(d);
    if (!write_notebook([&] { return ui::while_busy([&] { return store::delete_record(db_, record, d + 1); }); })) {
        platform::dialogs::message(this, texts::delete_failed);
        report_damage_if_found();
        return;
    }
    list->remove_item(d);
    editor_->set_content(QString());
    editor_->clear_modified();

    // Selecting the next record (or the new last one) loads it; an emptied
    // list loads nothing, so the empty state is loaded here.
    const int count = list->count();
    if (count > 0)
        list->set_current_index(d < count ? d : count - 1);
    else
        load_selected_record();
    editor_->clear_modified();
}

} // namespace app
