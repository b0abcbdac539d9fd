#pragma once
// Restoring the notebook from a backup archive (数据恢复): a question, the
// shared open dialog, then the restore with its message.
#include "tools/backup_files.h"
#include "tools/backup_host.h"

class QWidget;

namespace tools {

// Runs the whole restore with `parent` as the owner of its boxes. Gives how
// it ended; program_ends means the login gate was cancelled.
backup::Outcome restore_backup(QWidget* parent, BackupHost& host);

} // namespace tools
