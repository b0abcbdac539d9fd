#pragma once
// Helpers shared by the packing and the unpacking side (inside this layer only).
#include <QByteArray>
#include <QString>

#include <memory>

struct zip;

namespace platform::zip::detail {

// The path as the file system spells it.
QByteArray native(const QString& path);

// Closes an archive opened for reading, or throws away one being written.
struct ArchiveCloser {
    void operator()(::zip* archive) const;
};
using Archive = std::unique_ptr<::zip, ArchiveCloser>;

} // namespace platform::zip::detail
