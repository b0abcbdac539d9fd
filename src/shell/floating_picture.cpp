#include "shell/floating_picture.h"

#include "platform/program_folder/program_folder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace shell {

QPixmap read_floating_picture(const QString& path, QSize box)
{
    // Only a regular file: a pipe or a device could block or never end.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > max_picture_bytes)
        return {};
    QByteArray bytes = file.read(max_picture_bytes + 1);
    if (bytes.size() > max_picture_bytes)
        return {};

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > max_picture_pixels)
        return {};
    const QImage image = reader.read();
    if (image.isNull() || qint64(image.width()) * image.height() > max_picture_pixels)
        return {};
    if (image.size() == box)
        return QPixmap::fromImage(image);
    return QPixmap::fromImage(image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QString default_floating_picture_path() { return platform::in_program_folder(QStringLiteral("ico/2.jpg")); }

} // namespace shell
