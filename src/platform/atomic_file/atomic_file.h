#pragma once
// Whole-file writes that never leave half a file: the bytes go to a temporary
// beside the target, are flushed and synced, and only then renamed over it.
// Any failure leaves the old file (or its absence) exactly as it was, and no
// temporary behind. A replaced file keeps its mode; a new one is made 0600
// (readable and writable by its owner only).
#include <QByteArray>
#include <QString>

namespace platform {

// Writes `bytes` as the whole content of `path`. False on any failure.
bool write_file_atomically(const QString& path, const QByteArray& bytes);

// Writes all `size` bytes to an open file descriptor, going on after
// interrupted and short writes. False on any failure.
bool write_fully(int fd, const char* data, qint64 size);

// Puts a file that is already written on the disk (fsync by path). False
// when it cannot be opened or synced.
bool sync_file(const QString& path);
// Puts a folder's names on the disk, so that a rename or a new file in it
// survives a crash. Best effort: a folder that cannot be opened is left.
void sync_folder(const QString& folder);

} // namespace platform
