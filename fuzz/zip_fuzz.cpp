// Fuzzes the archive reader: any bytes as a backup archive are read without a
// crash or hang, and the only file ever written is the one named target, which
// exists afterwards exactly when the read succeeded, within the ceiling.
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr qint64 ceiling = 1024 * 1024;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QStringList everything_in(const QString& folder)
{
    QStringList names;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                            | QDir::NoDotAndDotDot, QDir::Name)) {
        names << info.fileName();
        if (info.isDir() && !info.isSymLink())
            for (const QString& inner : everything_in(info.absoluteFilePath()))
                names << info.fileName() + QLatin1Char('/') + inner;
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    static const bool made = dir.isValid() && QDir(dir.path()).mkpath(QStringLiteral("data"));
    if (!made)
        return 0;
    const QString archive = dir.filePath(QStringLiteral("backup.ewd"));
    const QString target = dir.filePath(QStringLiteral("data/data.mdb.restore"));
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            return 0;
    }

    const platform::zip::Status status =
        platform::zip::unpack_entry(archive, QStringLiteral("data.mdb"), target, ceiling);

    const QFileInfo written(target);
    if (status == platform::zip::Status::ok) {
        check(written.isFile() && !written.isSymLink() && written.size() <= ceiling);
        check(everything_in(dir.path())
              == QStringList({QStringLiteral("backup.ewd"), QStringLiteral("data"),
                              QStringLiteral("data/data.mdb.restore")}));
        check(QFile::remove(target));
    } else {
        check(!written.exists());
        check(everything_in(dir.path()) == QStringList({QStringLiteral("backup.ewd"), QStringLiteral("data")}));
    }
    return 0;
}
