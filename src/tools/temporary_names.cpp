#include "tools/temporary_names.h"

#include "platform/atomic_file/process_temporaries.h"

#include <QRegularExpression>

namespace tools::backup {

namespace {

QString tag(TemporaryKind kind)
{
    switch (kind) {
    case TemporaryKind::partial_archive: return QStringLiteral("backup");
    case TemporaryKind::unpacked_notebook: return QStringLiteral("restoring");
    case TemporaryKind::kept_notebook: return QStringLiteral("before-restore");
    }
    return QStringLiteral("backup");
}

// The whole name, and nothing more: an anchored pattern, so that no line
// break after a temporary's name passes for it.
const QRegularExpression& name_pattern()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        R"(\.yanzhou-(?:backup|restoring|before-restore)-(?<pid>[1-9][0-9]{0,9})-[0-9a-f]{16}\.tmp(?:-journal|-wal|-shm|\.[A-Za-z0-9]{6})?)")));
    return pattern;
}

} // namespace

QString temporary_stem(TemporaryKind kind) { return QStringLiteral(".yanzhou-") + tag(kind); }

QString temporary_name(const QString& folder, TemporaryKind kind)
{
    return platform::process_temporary_name(folder, temporary_stem(kind));
}

bool is_temporary_name(const QString& file_name, qint64* pid)
{
    const qint64 owner = platform::temporary_owner(file_name, name_pattern());
    if (owner == 0)
        return false;
    if (pid)
        *pid = owner;
    return true;
}

int remove_leftover_temporaries(const QString& folder)
{
    return platform::remove_leftover_temporaries(folder, name_pattern());
}

} // namespace tools::backup
