// The record menu, renaming in place, the properties box and opening a file
// into the editor.
#include "app/main_window.h"
#include "app/controls.h"
#include "app/texts.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/rich_edit/rich_edit.h"
#include "store/records.h"

#include <QMenu>

namespace app {

void MainWindow::show_record_menu(const QPoint& global_pos)
{
    update_record_menu();
    ui_.record_menu->popup(global_pos);
}

void MainWindow::update_record_menu()
{
    const bool selected = ui_.record_list->current_index() >= 0;
    for (QAction* action : {ui_.act_save_record_from_record_menu, ui_.act_move_record_up,
                            ui_.act_move_record_down, ui_.act_toggle_move_panel,
                            ui_.act_begin_rename_record, ui_.act_delete_record})
        action->setEnabled(selected);
    ui_.act_add_record_from_record_menu->setEnabled(true);
}

void MainWindow::begin_rename_record()
{
    const int index = ui_.record_list->current_index();
    if (index >= 0)
        ui_.record_list->begin_edit(index);
}

bool MainWindow::rename_record(int row, const QString& old_title, const QString& new_title)
{
    if (new_title == old_title)
        return true;
    if (new_title.isEmpty())
        return false;
    const QString catalog = ui_.catalog_selector->selected_text();
    const std::optional<bool> taken = read_notebook([&] { return store::title_exists(db_, catalog, new_title); });
    if (!taken)
        return false;
    if (*taken) {
        platform::dialogs::message(this, texts::rename_duplicate);
        return false;
    }
    const store::RecordRef record{catalog, old_title, ui_.record_list->record_row(row)};
    if (!write_notebook([&] { return store::rename_record(db_, record, new_title, platform::clock::timestamp_text()); })) {
        platform::dialogs::message(this, texts::rename_failed);
        report_damage_if_found();
        return false;
    }
    return true;
}

void MainWindow::show_record_properties()
{
    const int index = ui_.record_list->current_index();
    store::RecordProperties p;
    if (index >= 0) {
        const store::RecordRef record = record_at(index);
        const auto read = read_notebook([&] { return store::record_properties(db_, record); });
        if (!read)
            return;
        p = *read;
    }
    const QString br = QStringLiteral("\r\n\r\n");
    platform::dialogs::message(this, br + QStringLiteral("记录位置：") + p.position
                                   + br + QStringLiteral("记录名称：") + p.title
                                   + br + QStringLiteral("文章所属：") + p.catalog
                                   + br + QStringLiteral("建立时间：") + p.created
                                   + br + QStringLiteral("修改时间：") + p.modified);
}

void MainWindow::open_file_into_editor()
{
    if (ui_.record_list->current_index() < 0) {
        platform::dialogs::message(this, texts::open_needs_record);
        return;
    }
    // A file opened into it could never be saved over a record that could not be read.
    if (record_unreadable_) {
        tools::report_failed_read(this, db_);
        return;
    }
    // The editor's own open dialog: it keeps its own settings (the last
    // folder among them) and leaves the shared file dialog's alone.
    static platform::dialogs::FileDialogSettings file{
        .title = {}, .filter = QStringLiteral("RTF 文件 (*.rtf);;文本文件 (*.txt);;所有文件 (*)"),
        .file_name = {}, .folder = {}, .default_suffix = {}};
    if (!platform::dialogs::show_open_file(this, file))
        return;
    if (!editor_->load_file(file.file_name))
        platform::dialogs::message(this, texts::open_file_failed);
}

} // namespace app
