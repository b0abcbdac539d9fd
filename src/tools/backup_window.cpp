// The backup window's operations.
#include "tools/backup_window.h"
#include "tools/backup_texts.h"

#include "platform/clock/clock.h"
#include "platform/program_folder/program_folder.h"
#include "ui/busy_cursor.h"
#include "ui/progress_window.h"

#include <QLineEdit>
#include <QPushButton>


namespace tools {

BackupWindow::BackupWindow(BackupHost& host, QWidget* parent) : QDialog(parent), host_(host)
{
    build_controls();
    connect(browse_button, &QPushButton::clicked, this, &BackupWindow::browse_backup_path);
    connect(start_button, &QPushButton::clicked, this, &BackupWindow::start_backup);
    connect(cancel_button, &QPushButton::clicked, this, &BackupWindow::close_backup_window);
    init_backup_window();
}


void BackupWindow::set_path(const QString& path)
{
    path_field->setText(path);
    path_field->setCursorPosition(int(path.size()));
    path_field->deselect();
}

void BackupWindow::init_backup_window()
{
    set_path(platform::in_program_folder(QStringLiteral("datab/") + platform::clock::date_text()
                                         + backup_texts::extension));
}

void BackupWindow::browse_backup_path()
{
    own_dialog_.folder = platform::in_program_folder(QStringLiteral("datab/"));
    own_dialog_.filter = backup_texts::filter;
    own_dialog_.default_suffix = backup_texts::suffix;
    if (!platform::dialogs::show_save_file(this, own_dialog_))
        return;
    set_path(own_dialog_.file_name);
}

void BackupWindow::start_backup()
{
    const QString typed = path_field->text();
    if (typed.isEmpty()) {
        platform::dialogs::message(this, backup_texts::path_empty);
        return;
    }
    // Case-sensitive, anywhere in the path.
    if (!typed.contains(backup_texts::extension)) {
        platform::dialogs::message(this, backup_texts::path_wrong);
        return;
    }
    // Proving a large notebook before it is packed takes a while: the busy
    // cursor from the start, and the progress window once it lasts. Both are
    // gone before anything is said.
    backup::Failure why = backup::Failure::none;
    {
        const ui::BusyCursor busy;
        ui::ProgressWindow progress(this, backup_texts::backup_working);
        last_outcome_ = backup::back_up(host_, backup::resolve_path(typed), &why, [&progress] { progress.keep_drawn(); });
    }
    switch (last_outcome_) {
    case backup::Outcome::succeeded: platform::dialogs::message(this, backup_texts::backup_succeeded); break;
    case backup::Outcome::failed:
        platform::dialogs::message(this, why == backup::Failure::notebook_damaged ? backup_texts::backup_failed_damaged
                                         : why == backup::Failure::notebook_unopened
                                             ? backup_texts::backup_failed_unopened
                                             : backup_texts::backup_failed);
        break;
    case backup::Outcome::cancelled: break;
    case backup::Outcome::program_ends: close_backup_window(); break;
    }
}

void BackupWindow::close_backup_window() { done(QDialog::Rejected); }

} // namespace tools
