#include "platform/zip/zip_common.h"
#include "platform/zip/zip_archive.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace platform::zip {

namespace detail {

QByteArray native(const QString& path) { return QFile::encodeName(QFileInfo(path).absoluteFilePath()); }

void ArchiveCloser::operator()(::zip* archive) const
{
    if (archive)
        zip_discard(archive);
}

} // namespace detail

const char* status_name(Status status)
{
    switch (status) {
    case Status::ok: return "ok";
    case Status::cannot_read: return "cannot read";
    case Status::not_an_archive: return "not an archive";
    case Status::no_such_entry: return "no such entry";
    case Status::refused_entry: return "refused entry";
    case Status::too_large: return "too large";
    case Status::damaged: return "damaged";
    case Status::cannot_write: return "cannot write";
    }
    return "?";
}

bool is_plain_entry_name(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

} // namespace platform::zip
