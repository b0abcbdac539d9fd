#pragma once
// Whole-file writes that never leave half a file: the bytes go to a temporary
// beside the target, are flushed and synced, and only then renamed over it.
// Any failure leaves the old file (or its absence) exactly as it was, and no
// temporary behind.
#include <QByteArray>
#include <QString>

namespace platform {

// Writes `bytes` as the whole content of `path`. False on any failure.
bool write_file_atomically(const QString& path, const QByteArray& bytes);

} // namespace platform
