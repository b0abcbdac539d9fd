// Filling the catalog selector and the record list, loading a record into the
// editor and saving it back.
#include "app/main_window.h"
#include "app/controls.h"
#include "app/texts.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/rich_edit/rich_edit.h"
#include "store/catalogs.h"
#include "store/records.h"
#include "ui/busy_cursor.h"

namespace app {

void MainWindow::fill_catalog_selector()
{
    ui_.catalog_selector->append_all(store::catalog_names(db_));
    fill_record_list();
}

void MainWindow::fill_record_list()
{
    auto* list = ui_.record_list;
    list->remove_all();
    state_.current_record_index = -1;
    if (ui_.catalog_selector->selected_index() >= 0) {
        const store::CatalogRecords records = store::catalog_records(db_, ui_.catalog_selector->selected_text());
        list->append_all(records.titles, records.rows);
    }
    editor_->clear_modified();
}

void MainWindow::load_selected_catalog()
{
    fill_record_list();
    editor_->set_content(QString());
    editor_->clear_modified();
}

SavePrompt MainWindow::ask_save_prompt()
{
    if (!editor_->modified())
        return SavePrompt::not_asked;
    stop_move_repeat();
    if (!platform::dialogs::ask_yes_no(this, texts::save_question))
        return SavePrompt::declined;
    return save_record() ? SavePrompt::saved : SavePrompt::save_failed;
}

bool MainWindow::save_record()
{
    const int index = state_.current_record_index;
    if (index < 0 || index >= ui_.record_list->count() || ui_.record_list->current_index() < 0) {
        platform::dialogs::message(this, texts::save_no_record);
        return false;
    }
    const store::RecordRef record = record_at(index);
    const QString timestamp = platform::clock::timestamp_text();
    if (!ui::while_busy([&] { return store::save_content(db_, record, editor_->content(), timestamp); })) {
        platform::dialogs::message(this, texts::save_failed);
        return false;
    }
    editor_->clear_modified();
    return true;
}

void MainWindow::save_record_from_file_menu() { save_record(); }

void MainWindow::save_record_from_record_menu() { save_record(); }

bool MainWindow::may_leave_record()
{
    // The edits could not be stored: the list stays on the record being
    // edited, which keeps them and their modified mark.
    if (ask_save_prompt() == SavePrompt::save_failed)
        return false;
    // Saved, or dropped on 否: the load that follows asks nothing more.
    editor_->clear_modified();
    return true;
}

void MainWindow::load_selected_record()
{
    // A change of the list's item was settled by may_leave_record; this asks
    // only when the load is run by hand over edits.
    if (ask_save_prompt() == SavePrompt::save_failed)
        return;
    editor_->clear_modified();
    const int index = ui_.record_list->current_index();
    const QString title = index >= 0 ? ui_.record_list->title(index) : QString();
    QString content;
    const ui::BusyCursor busy;   // a large note takes a moment to read and lay out
    if (index >= 0)
        content = store::record_content(db_, record_at(index));
    editor_->set_content(content);
    editor_->clear_modified();
    state_.current_record_index = index;
    set_status_position(title);
}

bool MainWindow::offer_save_on_catalog_dropdown()
{
    if (ui_.catalog_selector->count() > 0 && ask_save_prompt() == SavePrompt::save_failed)
        return false;
    editor_->clear_modified();
    return true;
}

store::RecordRef MainWindow::record_at(int index) const
{
    return {ui_.catalog_selector->selected_text(), ui_.record_list->title(index), ui_.record_list->record_row(index)};
}

void MainWindow::set_status_position(const QString& title)
{
    ui_.status_bar->set_text(0, texts::position_prefix + title);
}

} // namespace app
