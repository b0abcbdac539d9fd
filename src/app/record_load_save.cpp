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
#include "app/backup_link.h"
#include "tools/backup_files.h"
#include "ui/busy_cursor.h"
#include "ui/progress_window.h"

namespace app {

void MainWindow::fill_catalog_selector()
{
    // A list that cannot be read is said, and nothing is listed for it.
    if (const auto names = read_notebook([this] { return store::catalog_names(db_); }))
        ui_.catalog_selector->append_all(*names);
    fill_record_list();
}

void MainWindow::fill_record_list()
{
    auto* list = ui_.record_list;
    list->remove_all();
    state_.current_record_index = -1;
    // The editor stands for no record now.
    set_record_readable(true);
    if (ui_.catalog_selector->selected_index() >= 0) {
        const QString catalog = ui_.catalog_selector->selected_text();
        if (const auto records = read_notebook([&] { return store::catalog_records(db_, catalog); }))
            list->append_all(records->titles, records->rows);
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
    // A record that could not be read has nothing of the user's to keep.
    if (record_unreadable_)
        editor_->clear_modified();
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
    // What stands in the editor for a record that could not be read is not
    // its content, and is never stored over it.
    if (record_unreadable_) {
        platform::dialogs::message(this, texts::save_failed);
        return false;
    }
    const store::RecordRef record = record_at(index);
    const QString timestamp = platform::clock::timestamp_text();
    if (!write_notebook([&] {
            return ui::while_busy([&] { return store::save_content(db_, record, editor_->content(), timestamp); });
        })) {
        platform::dialogs::message(this, texts::save_failed);
        report_damage_if_found();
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
    std::optional<QString> content = QString();
    if (index >= 0) {
        const store::RecordRef record = record_at(index);
        // A large note takes a moment to read.
        content = read_notebook([&] { return ui::while_busy([&] { return store::record_content(db_, record); }); });
    }
    // A record that cannot be read shows as such: empty, read-only, never saved.
    set_record_readable(content.has_value());
    {
        const ui::BusyCursor busy;   // and to lay out
        editor_->set_content(content.value_or(QString()));
    }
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

void MainWindow::set_record_readable(bool readable)
{
    record_unreadable_ = !readable;
    editor_->setReadOnly(!readable);
    editor_->setPlaceholderText(readable ? QString() : texts::record_unreadable);
}

bool MainWindow::rebuild_damaged_notebook()
{
    // Nothing is written to the notebook before the login gate has passed.
    if (!db_.is_open() || !db_.found_damage() || rebuild_failed_ || state_.login_passed == 0)
        return false;
    MainWindowBackupHost host(*this);
    tools::backup::Outcome outcome;
    {
        const ui::BusyCursor busy;
        ui::ProgressWindow progress(this, ui::ProgressWindow::index_text);
        outcome = tools::backup::rebuild_from_tables(host, [&progress] { progress.keep_drawn(); });
    }
    rebuild_failed_ = outcome != tools::backup::Outcome::succeeded;
    return !rebuild_failed_;
}

bool MainWindow::write_notebook(const std::function<bool()>& write)
{
    if (write())
        return true;
    return rebuild_damaged_notebook() && write();
}

void MainWindow::report_damage_if_found()
{
    if (db_.found_damage())
        platform::dialogs::message(this, tools::notebook_damaged);
}

void MainWindow::set_status_position(const QString& title)
{
    ui_.status_bar->set_text(0, texts::position_prefix + title);
}

} // namespace app
