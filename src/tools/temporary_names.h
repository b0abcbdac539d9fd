#pragma once
// Names of the temporaries that backup and restore leave beside their
// targets while they work, and the removal of those a killed process left.
//
// A temporary is named ".yanzhou-<kind>-<process id>-<16 hex digits>.tmp".
// SQLite may add "-journal", "-wal" or "-shm" to a temporary notebook it
// opened, and the archiver writes a packed archive to the temporary's name
// plus "." and six letters or digits before it renames it over the
// temporary. Nothing else the program or the user writes has such a name; it
// never ends in ".ewd" and never is "data.mdb", so a temporary is never taken
// for an archive or for the notebook.
#include <QString>

namespace tools::backup {

enum class TemporaryKind {
    partial_archive,    // an archive being packed, renamed into place when whole
    unpacked_notebook,  // a notebook being unpacked from an archive and proven
    kept_notebook,      // the old notebook, kept while a restored one first opens
};

// The start of every temporary name of that kind (".yanzhou-<kind>").
QString temporary_stem(TemporaryKind kind);

// A fresh temporary name of this process in `folder` (the file is not made).
QString temporary_name(const QString& folder, TemporaryKind kind);

// Whether `file_name` (without folder, and all of it) is a temporary's name,
// or the name of what SQLite or the archiver put beside one; `pid` gets the
// process id in it.
bool is_temporary_name(const QString& file_name, qint64* pid = nullptr);

// Removes from `folder` the regular files with a temporary's name whose
// process is no longer running (or is this one, which runs no backup or
// restore at the moment it asks). Files of another running process, links,
// folders and every other name are left. Gives how many were removed.
int remove_leftover_temporaries(const QString& folder);

} // namespace tools::backup
