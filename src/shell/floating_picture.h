#pragma once
// The floating icon's picture: a whole file read and shown as a picture.
#include <QPixmap>
#include <QSize>
#include <QString>

namespace shell {

// Files larger than this are not read; the picture stays empty.
inline constexpr qint64 max_picture_bytes = 8 * 1024 * 1024;
// Pictures with more pixels than this are not decoded.
inline constexpr qint64 max_picture_pixels = 4096LL * 4096LL;

// The picture in the file at `path`, scaled to fit into `box` with its
// proportions kept. Empty for a missing, unreadable, oversized file or a file
// that is no picture.
QPixmap read_floating_picture(const QString& path, QSize box);

// Default picture: program folder + "/ico/2.jpg".
QString default_floating_picture_path();

} // namespace shell
