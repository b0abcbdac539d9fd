#include "platform/rich_edit/regular_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

FileReading read_regular_file(const QString& path, qint64 max_bytes, QByteArray* bytes)
{
    bytes->clear();
    if (path.isEmpty())
        return FileReading::not_regular;
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that a pipe without a writer cannot hold the open;
    // what was opened is then asked what it is, so a name swapped between a
    // look and the open changes nothing.
    const Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileReading::not_regular : FileReading::unreadable;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return FileReading::unreadable;
    if (!S_ISREG(info.st_mode))
        return FileReading::not_regular;
    if (info.st_size > max_bytes)
        return FileReading::too_large;
    // A regular file reads the same with or without O_NONBLOCK; the file may
    // still grow while it is read, so one byte past the cap is asked for.
    QByteArray out(static_cast<qsizetype>(info.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (true) {
        if (got == out.size()) {
            if (got > max_bytes)
                return FileReading::too_large;
            out.resize(std::min<qint64>(max_bytes + 1, qint64(out.size()) * 2 + 4096));
        }
        const ssize_t n = ::read(fd.get(), out.data() + got, static_cast<size_t>(out.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FileReading::unreadable;
        }
        if (n == 0)
            break;
        got += n;
        if (got > max_bytes)
            return FileReading::too_large;
    }
    out.truncate(got);
    *bytes = std::move(out);
    return FileReading::read;
}

} // namespace platform
