#pragma once
// Reading a whole file that the user or another program named, without
// letting its name make the program hang or swell: only a regular file of at
// most a given size is read. A device (/dev/zero), a pipe, a folder or a
// socket is refused before anything is read from it, and opening it never
// waits for a writer.
#include <QByteArray>
#include <QString>

namespace platform {

enum class FileReading {
    read,          // the bytes are the whole file
    not_regular,   // missing, or not a regular file
    too_large,     // larger than the cap (now or while it was read)
    unreadable,    // could not be opened or read
};

// Reads the file at an absolute or relative path (relative to the working
// folder; callers that take names from outside refuse those first).
FileReading read_regular_file(const QString& path, qint64 max_bytes, QByteArray* bytes);

} // namespace platform
