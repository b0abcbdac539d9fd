#pragma once
// Reading a skin file from disk, with its size capped, and the test of the
// pictures a skin names.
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

// Pictures a skin names are read only when they are regular files (a pipe or
// a device could block the program for good) of at most this many bytes,
// and, where the header tells, of at most this many pixels.
inline constexpr qint64 max_picture_bytes = 8 * 1024 * 1024;
inline constexpr qint64 max_picture_pixels = 4096LL * 4096LL;

// Whether the picture at `path` (as a skin names it: a file, relative to the
// working folder, or a Qt resource) may be read.
bool may_read_skin_picture(const QString& path);

} // namespace platform::skin
