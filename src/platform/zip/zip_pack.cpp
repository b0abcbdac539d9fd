// Packing one file as the only entry of a new archive.
#include "platform/zip/zip_archive.h"

#include "platform/atomic_file/atomic_file.h"
#include "platform/atomic_file/process_temporaries.h"
#include "platform/zip/zip_common.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace platform::zip {

namespace {

using detail::Archive;

// A temporary beside the target, removed when it goes unless kept. It is
// named after this process with the caller's stem, so a process killed while
// packing leaves something its program recognises and removes.
class Temporary {
public:
    Temporary(const QByteArray& target, const QString& stem)
    {
        const QString folder = QFileInfo(QFile::decodeName(target)).absolutePath();
        for (int attempt = 0; attempt < 16 && path_.isEmpty(); ++attempt) {
            const QByteArray name = detail::native(process_temporary_name(folder, stem));
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0) {
                ::close(fd);
                path_ = name;
            } else if (errno != EEXIST) {
                break;
            }
        }
    }
    ~Temporary()
    {
        if (!path_.isEmpty())
            ::unlink(path_.constData());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    bool made() const { return !path_.isEmpty(); }
    const QByteArray& path() const { return path_; }
    void keep() { path_.clear(); }

private:
    QByteArray path_;
};

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the archive just written holds exactly one entry, `entry`, of `size` bytes.
bool holds_only(const QByteArray& archive_path, const QByteArray& entry, qint64 size)
{
    int error = 0;
    const Archive archive(zip_open(archive_path.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive || zip_get_num_entries(archive.get(), 0) != 1)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.get(), 0, ZIP_FL_ENC_RAW, &st) != 0)
        return false;
    return (st.valid & ZIP_STAT_NAME) && entry == st.name && (st.valid & ZIP_STAT_SIZE)
           && st.size == zip_uint64_t(size);
}

} // namespace

Status pack_file(const QString& source, const QString& archive, const QString& entry_name,
                 const QString& temporary_stem)
{
    if (!is_plain_entry_name(entry_name) || source.isEmpty() || archive.isEmpty())
        return source.isEmpty() ? Status::cannot_read : Status::cannot_write;
    const QByteArray source_path = detail::native(source);
    const QByteArray target = detail::native(archive);

    struct stat source_info {};
    if (::stat(source_path.constData(), &source_info) != 0 || !S_ISREG(source_info.st_mode)
        || ::access(source_path.constData(), R_OK) != 0)
        return Status::cannot_read;
    // The target may be missing or a file, but never the source or a folder;
    // its folder must exist already.
    struct stat target_info {};
    if (::stat(target.constData(), &target_info) == 0) {
        if (!S_ISREG(target_info.st_mode) || same_file(source_info, target_info))
            return Status::cannot_write;
    } else if (errno != ENOENT) {
        return Status::cannot_write;
    }

    Temporary temporary(target, temporary_stem);
    if (!temporary.made())
        return Status::cannot_write;

    int error = 0;
    Archive packed(zip_open(temporary.path().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!packed)
        return Status::cannot_write;
    zip_source_t* data = zip_source_file(packed.get(), source_path.constData(), 0, -1);
    if (!data)
        return Status::cannot_read;
    const QByteArray entry = entry_name.toUtf8();
    if (zip_file_add(packed.get(), entry.constData(), data, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(data);
        return Status::cannot_write;
    }
    // zip_close writes the whole archive (reading the source only now) and
    // frees the handle only when it succeeded.
    if (zip_close(packed.get()) != 0) {
        const int code = zip_error_code_zip(zip_get_error(packed.get()));
        return code == ZIP_ER_OPEN || code == ZIP_ER_READ || code == ZIP_ER_NOENT ? Status::cannot_read
                                                                                  : Status::cannot_write;
    }
    packed.release();

    if (!holds_only(temporary.path(), entry, qint64(source_info.st_size)) || !sync_file(QFile::decodeName(temporary.path())))
        return Status::cannot_write;
    if (::rename(temporary.path().constData(), target.constData()) != 0)
        return Status::cannot_write;
    temporary.keep();
    sync_folder(QFileInfo(QFile::decodeName(target)).absolutePath());
    return Status::ok;
}

} // namespace platform::zip
