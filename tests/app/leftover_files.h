#pragma once
// What killed backups and restores leave in a program folder, as a process
// that is gone left them, and files beside them that only look alike.
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <unistd.h>

namespace test_support {

// Relative paths of the leftovers placed by place_leftovers: a backup's
// temporary and the archiver's partial archive, a restore's unpacked
// notebook with its journal, and the old notebook a restore kept.
inline QStringList leftover_paths()
{
    const QString gone = QStringLiteral("-999999999-00ff00ff00ff00ff.tmp");
    return {QStringLiteral("datab/.yanzhou-backup") + gone, QStringLiteral("datab/.yanzhou-backup") + gone + ".k2Lm9Q",
            QStringLiteral("data/.yanzhou-restoring") + gone, QStringLiteral("data/.yanzhou-restoring") + gone + "-journal",
            QStringLiteral("data/.yanzhou-before-restore") + gone};
}

// Files that stay: the user's own, names of an older kind, and the
// temporary of another instance that is working now.
inline QStringList look_alike_paths()
{
    return {QStringLiteral("datab/2026-01-01.ewd"), QStringLiteral("datab/.2026-01-01.ewd.part-Ab3xZ9"),
            QStringLiteral("data/data.mdb.before-restore-1x2y3z"), QStringLiteral("data/notes.tmp"),
            QStringLiteral("data/.yanzhou-restoring-%1-00ff00ff00ff00ff.tmp").arg(::getppid())};
}

// Places both kinds; the kept old notebook holds `notebook`.
inline void place_leftovers(const TempFolder& folder, const QByteArray& notebook)
{
    for (const QString& path : leftover_paths() + look_alike_paths())
        folder.write(path, path.contains(QStringLiteral("before-restore")) ? notebook : QByteArray("partial"));
}

// Which of the given relative paths exist.
inline QStringList existing(const TempFolder& folder, const QStringList& paths)
{
    QStringList found;
    for (const QString& path : paths) {
        if (QFileInfo::exists(folder.file(path)))
            found << path;
    }
    return found;
}

} // namespace test_support
