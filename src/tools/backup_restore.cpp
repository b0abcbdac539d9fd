#include "tools/backup_restore.h"
#include "tools/backup_texts.h"

#include "platform/dialogs/dialogs.h"
#include "platform/program_folder/program_folder.h"
#include "ui/busy_cursor.h"
#include "ui/progress_window.h"

#include <memory>

namespace tools {

backup::Outcome restore_backup(QWidget* parent, BackupHost& host)
{
    if (!platform::dialogs::ask_yes_no(parent, backup_texts::restore_question))
        return backup::Outcome::cancelled;
    // The shared dialog keeps the file name its last user left.
    platform::dialogs::FileDialogSettings& dialog = platform::dialogs::file_dialog();
    dialog.folder = platform::in_program_folder(QStringLiteral("datab/"));
    dialog.filter = backup_texts::filter;
    dialog.default_suffix = backup_texts::suffix;
    dialog.title = backup_texts::restore_dialog_title;
    if (!platform::dialogs::show_open_file(parent))
        return backup::Outcome::cancelled;

    // Unpacking and proving a large notebook takes a while: the busy cursor
    // from the start, and the progress window once it lasts. Both are gone
    // before the notebook is replaced and anything is said.
    std::unique_ptr<backup::RestoredNotebook> restored;
    {
        const ui::BusyCursor busy;
        ui::ProgressWindow progress(parent, ui::ProgressWindow::restore_text);
        restored = backup::unpack_and_prove(host, dialog.file_name, [&progress] { progress.keep_drawn(); });
    }
    const backup::Outcome outcome = restored ? backup::put_in_place(host, *restored) : backup::Outcome::failed;
    restored.reset();   // a temporary that was not put in place goes before anything is said
    switch (outcome) {
    case backup::Outcome::succeeded: platform::dialogs::message(parent, backup_texts::restore_succeeded); break;
    case backup::Outcome::failed: platform::dialogs::message(parent, backup_texts::restore_failed); break;
    case backup::Outcome::cancelled:
    case backup::Outcome::program_ends: break;
    }
    return outcome;
}

} // namespace tools
