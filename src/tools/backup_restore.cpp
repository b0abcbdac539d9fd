#include "tools/backup_restore.h"
#include "tools/backup_texts.h"

#include "platform/dialogs/dialogs.h"
#include "platform/program_folder/program_folder.h"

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

    const backup::Outcome outcome = backup::restore(host, dialog.file_name);
    switch (outcome) {
    case backup::Outcome::succeeded: platform::dialogs::message(parent, backup_texts::restore_succeeded); break;
    case backup::Outcome::failed: platform::dialogs::message(parent, backup_texts::restore_failed); break;
    case backup::Outcome::cancelled:
    case backup::Outcome::program_ends: break;
    }
    return outcome;
}

} // namespace tools
