#pragma once
// The file work of backup and restore, apart from any window: the notebook
// packed into an archive, and an archive's notebook proven and swapped in.
// The live connection is closed only while its file is read or replaced, and
// opened again on every path that closed it before the caller says anything.
#include "tools/backup_host.h"

#include <QString>

namespace tools::backup {

// The one entry of a backup archive.
inline const QString entry_name = QStringLiteral("data.mdb");

enum class Outcome {
    cancelled,     // the user stopped before anything ran
    succeeded,
    failed,        // nothing changed; the connection is as it was
    program_ends,  // the login gate was cancelled: nothing more may be shown
};

// A path as typed: a relative one lies in the program folder.
QString resolve_path(const QString& typed);

// Packs the notebook file as the only entry of a new archive at `archive`
// (replacing a file there). A target that is the notebook file itself fails.
Outcome back_up(BackupHost& host, const QString& archive);

// Reads the archive's data.mdb into a temporary beside the notebook, proves
// it (opens with the notebook's password, passes the integrity check, holds
// the notebook's tables) and only then renames it over the notebook, keeping
// the old file until the connection has opened on the new one. On success
// the main window is emptied and its catalogs filled again.
Outcome restore(BackupHost& host, const QString& archive);

// Whether the file at `path` opens with the notebook's password and is a
// sound notebook. Leaves nothing open and nothing beside the file.
bool is_sound_notebook(const BackupHost& host, const QString& path);

} // namespace tools::backup
