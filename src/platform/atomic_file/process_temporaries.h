#pragma once
// Temporaries that a process keeps beside the files it writes, named after the
// process: "<stem>-<process id>-<16 hex digits>.tmp". A program recognises its
// own by a pattern of the whole name whose group "pid" holds the process id;
// one of them whose process no longer runs was left by a process that was
// killed (or a machine that went down) and may go.
#include <QRegularExpression>
#include <QString>

namespace platform {

// A fresh temporary name of this process in `folder` (the file is not made).
// A stem that starts with a dot hides the file.
QString process_temporary_name(const QString& folder, const QString& stem);

// The process id in `file_name` when `pattern` matches the whole name and its
// group "pid" is a process id (1 to INT_MAX); 0 for every other name. A match
// of a part of the name never counts, so a pattern that ends in "$" (which
// also matches before a final line break) takes nothing more than its text.
qint64 temporary_owner(const QString& file_name, const QRegularExpression& pattern);

// Removes from `folder` the regular files whose names `pattern` recognises
// (as temporary_owner does) and whose process no longer runs, or is this one:
// ask only at a moment when this process keeps no temporary there. Files of
// another running process, links, folders and every other name are left.
// Gives how many were removed.
int remove_leftover_temporaries(const QString& folder, const QRegularExpression& pattern);

} // namespace platform
