#include "platform/atomic_file/process_temporaries.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Whether another process with this id runs now (one we may not signal runs too).
bool another_process_runs(qint64 pid)
{
    if (pid == qint64(::getpid()))
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString process_temporary_name(const QString& folder, const QString& stem)
{
    const quint64 random = QRandomGenerator::global()->generate64();
    return folder + QLatin1Char('/') + stem + QLatin1Char('-') + QString::number(::getpid()) + QLatin1Char('-')
           + QStringLiteral("%1").arg(random, 16, 16, QLatin1Char('0')) + QStringLiteral(".tmp");
}

qint64 temporary_owner(const QString& file_name, const QRegularExpression& pattern)
{
    const QRegularExpressionMatch match = pattern.match(file_name);
    if (!match.hasMatch() || match.capturedStart(0) != 0 || match.capturedLength(0) != file_name.size())
        return 0;
    bool ok = false;
    const qint64 pid = match.captured(QStringLiteral("pid")).toLongLong(&ok);
    return ok && pid > 0 && pid <= INT_MAX ? pid : 0;
}

int remove_leftover_temporaries(const QString& folder, const QRegularExpression& pattern)
{
    int removed = 0;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const qint64 pid = temporary_owner(name, pattern);
        if (pid == 0 || another_process_runs(pid))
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
