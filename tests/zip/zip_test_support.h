#pragma once
// What the archive tests share: folder listings, file contents, a ceiling on
// the size of files this process may write (to stand in for a full disk).
#include "platform/zip/zip_archive.h"
#include "support/qstring_printer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

namespace platform::zip {
inline void PrintTo(Status status, std::ostream* out) { *out << status_name(status); }
} // namespace platform::zip

namespace zip_test {

// Every file and folder below `folder` as "relative path:size", sorted.
QStringList listing(const QString& folder);
QByteArray read_file(const QString& path);
void write_file(const QString& path, const QByteArray& bytes);
// Bytes that compress somewhat, like a database file: `size` of them.
QByteArray database_like_bytes(qsizetype size);

// While it lives, writing a file beyond `bytes` fails (EFBIG), as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long soft_ = 0;
    unsigned long long hard_ = 0;
};

} // namespace zip_test
