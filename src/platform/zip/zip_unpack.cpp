// Reading one named entry of an archive into a file of the caller's choosing.
#include "platform/zip/zip_archive.h"
#include "platform/atomic_file/atomic_file.h"
#include "platform/zip/zip_common.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

namespace platform::zip {

namespace {

using detail::Archive;

struct EntryCloser {
    void operator()(zip_file_t* file) const
    {
        if (file)
            zip_fclose(file);
    }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// The target, created for this read; removed again unless the read succeeded.
class Output {
public:
    explicit Output(const QByteArray& path) : path_(path)
    {
        fd_ = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    ~Output()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!kept_ && made_by_us())
            ::unlink(path_.constData());
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool made_by_us() const { return fd_ >= 0 || closed_; }
    bool write(const char* data, qint64 size) { return write_fully(fd_, data, size); }
    bool finish()
    {
        const bool synced = ::fsync(fd_) == 0;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        closed_ = true;
        if (!synced || !closed)
            return false;
        kept_ = true;
        return true;
    }

private:
    QByteArray path_;
    int fd_ = -1;
    bool closed_ = false;
    bool kept_ = false;
};

Status open_failure(int code)
{
    switch (code) {
    case ZIP_ER_NOZIP: return Status::not_an_archive;
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_MEMORY: return Status::cannot_read;
    default: return Status::damaged;
    }
}

// Finds the one entry whose stored name is exactly `name`; two such entries
// make the archive ambiguous, hence damaged.
Status locate(::zip* archive, const QByteArray& name, zip_uint64_t* index)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    int found = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        const char* decoded = zip_get_name(archive, zip_uint64_t(i), 0);
        if ((raw && name == raw) || (decoded && name == decoded)) {
            *index = zip_uint64_t(i);
            ++found;
        }
    }
    if (found > 1)
        return Status::damaged;
    return found == 1 ? Status::ok : Status::no_such_entry;
}

// A plain, unencrypted file: no link, folder, device or other special entry.
bool is_plain_file(::zip* archive, zip_uint64_t index, const zip_stat_t& st)
{
    if (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method != ZIP_EM_NONE)
        return false;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    constexpr zip_uint32_t dos_folder = 0x10;
    if (attributes & dos_folder)
        return false;
    if (system == ZIP_OPSYS_UNIX) {
        const zip_uint32_t type = (attributes >> 16) & S_IFMT;
        if (type != 0 && type != S_IFREG)
            return false;
    }
    return true;
}

} // namespace

Status unpack_entry(const QString& archive_path, const QString& entry_name, const QString& target,
                    qint64 ceiling, const std::function<void()>& working)
{
    if (!is_plain_entry_name(entry_name))
        return Status::no_such_entry;
    if (target.isEmpty())
        return Status::cannot_write;
    const QByteArray path = detail::native(archive_path);
    struct stat info {};
    if (archive_path.isEmpty() || ::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return Status::cannot_read;
    if (info.st_size == 0)
        return Status::not_an_archive;

    int error = 0;
    const Archive archive(zip_open(path.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive)
        return open_failure(error);

    zip_uint64_t index = 0;
    if (const Status found = locate(archive.get(), entry_name.toUtf8(), &index); found != Status::ok)
        return found;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return Status::damaged;
    if (!is_plain_file(archive.get(), index, st))
        return Status::refused_entry;
    if (ceiling < 0 || st.size > zip_uint64_t(ceiling))
        return Status::too_large;
    const qint64 declared = qint64(st.size);

    const Entry entry(zip_fopen_index(archive.get(), index, 0));
    if (!entry) {
        const int code = zip_error_code_zip(zip_get_error(archive.get()));
        return code == ZIP_ER_ENCRNOTSUPP || code == ZIP_ER_NOPASSWD ? Status::refused_entry : Status::damaged;
    }

    Output output(detail::native(target));
    if (!output.made_by_us())
        return Status::cannot_write;

    std::array<char, 64 * 1024> buffer;
    qint64 written = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;) {
        // One byte more than declared may come, which shows a lie at once.
        const qint64 room = declared - written + 1;
        const zip_int64_t n =
            zip_fread(entry.get(), buffer.data(), zip_uint64_t(std::min<qint64>(qint64(buffer.size()), room)));
        if (n < 0)
            return Status::damaged;
        if (n == 0)
            break;
        if (written + n > declared)
            return Status::damaged;
        if (!output.write(buffer.data(), n))
            return Status::cannot_write;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), uInt(n));
        written += n;
        if (working)
            working();
    }
    if (written != declared || !(st.valid & ZIP_STAT_CRC) || crc != st.crc)
        return Status::damaged;
    return output.finish() ? Status::ok : Status::cannot_write;
}

} // namespace platform::zip
