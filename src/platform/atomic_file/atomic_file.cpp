#include "platform/atomic_file/atomic_file.h"

#include <QSaveFile>

#include <unistd.h>

namespace platform {

bool write_file_atomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Flush and sync here and check both: commit() in Qt 6.4 ignores a failed
    // flush of its buffer (a full disk) and would rename a cut-off file into
    // place. Dropping the QSaveFile without commit() throws the temporary away.
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform
