#include "platform/atomic_file/temporary_names.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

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

const QRegularExpression& name_pattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\.yanzhou-(?:backup|restoring|before-restore)-([1-9][0-9]{0,9})-[0-9a-f]{16}\.tmp(?:-journal|-wal|-shm|\.[A-Za-z0-9]{6})?$)"));
    return pattern;
}

// Whether another process with this id runs now (one we may not signal runs too).
bool another_process_runs(qint64 pid)
{
    if (pid == qint64(::getpid()))
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString temporary_name(const QString& folder, TemporaryKind kind)
{
    const quint64 random = QRandomGenerator::global()->generate64();
    return folder + QStringLiteral("/.yanzhou-") + tag(kind) + QLatin1Char('-') + QString::number(::getpid())
           + QLatin1Char('-') + QStringLiteral("%1").arg(random, 16, 16, QLatin1Char('0')) + QStringLiteral(".tmp");
}

bool is_temporary_name(const QString& file_name, qint64* pid)
{
    const QRegularExpressionMatch match = name_pattern().match(file_name);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const qint64 id = match.captured(1).toLongLong(&ok);
    if (!ok || id > INT_MAX)
        return false;
    if (pid)
        *pid = id;
    return true;
}

int remove_leftover_temporaries(const QString& folder)
{
    int removed = 0;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        qint64 pid = 0;
        if (!is_temporary_name(name, &pid) || another_process_runs(pid))
            continue;
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace platform
