#include "platform/skin_engine/skin_file.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "platform/skin_engine/skin_engine.h"

namespace platform::skin {

SkinFileReading read_skin_file(const QString& path)
{
    SkinFileReading reading;
    const QFileInfo info(path);
    // Only regular files: a folder, a pipe or a device is no skin, and
    // reading a pipe could block the program.
    if (path.isEmpty() || !info.isFile()) {
        reading.result = file_missing;
        return reading;
    }
    if (info.size() > max_skin_bytes) {
        reading.result = file_too_large;
        return reading;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.result = file_unreadable;
        return reading;
    }
    // The file may have grown since it was measured: read one byte past the cap.
    reading.bytes = file.read(max_skin_bytes + 1);
    if (file.error() != QFileDevice::NoError) {
        reading.result = file_unreadable;
        reading.bytes.clear();
    } else if (reading.bytes.size() > max_skin_bytes) {
        reading.result = file_too_large;
        reading.bytes.clear();
    } else {
        reading.result = attached;
    }
    return reading;
}

bool may_read_skin_picture(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > max_picture_bytes)
        return false;
    QImageReader reader(path);
    const QSize size = reader.size();
    return !size.isValid() || qint64(size.width()) * size.height() <= max_picture_pixels;
}

} // namespace platform::skin
