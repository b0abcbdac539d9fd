#pragma once
// Reading a skin file from disk, with its size capped.
#include <QByteArray>
#include <QString>

namespace platform::skin {

// A skin larger than this is refused without being read.
inline constexpr qint64 max_skin_bytes = 256 * 1024;

struct SkinFileReading {
    int result = 0; // an AttachResult: attached, file_missing, file_unreadable or file_too_large
    QByteArray bytes;
};

SkinFileReading read_skin_file(const QString& path);

} // namespace platform::skin
