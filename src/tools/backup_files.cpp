#include "tools/backup_files.h"

#include "platform/atomic_file/atomic_file.h"
#include "platform/database/database.h"
#include "platform/program_folder/program_folder.h"
#include "platform/zip/zip_archive.h"
#include "store/notebook.h"
#include "store/sql.h"
#include "tools/temporary_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace tools::backup {

namespace {

// Room kept free on the disk when a restored notebook is unpacked, and the
// largest notebook a restore accepts.
constexpr qint64 free_space_reserve = 4LL * 1024 * 1024;
constexpr qint64 largest_notebook = 64LL * 1024 * 1024 * 1024;
// Any archive may unpack to this much; beyond it, to this many times its own
// size. An encrypted notebook packs to about its own size.
constexpr qint64 any_archive_unpacks_to = 64LL * 1024 * 1024;
constexpr qint64 largest_packing_ratio = 16;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// A temporary's name beside `file` that does not exist yet.
QString fresh_name_beside(const QString& file, TemporaryKind kind)
{
    const QString folder = QFileInfo(file).absolutePath();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = temporary_name(folder, kind);
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
    return {};
}

// Removes a temporary notebook and anything SQLite may have put beside it.
void remove_notebook_file(const QString& path)
{
    if (path.isEmpty())
        return;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        ::unlink(native(path + QLatin1String(suffix)).constData());
}

bool same_file(const QString& a, const QString& b)
{
    const QFileInfo x(a), y(b);
    if (!x.exists() || !y.exists())
        return false;
    return x.canonicalFilePath() == y.canonicalFilePath();
}

qint64 restore_ceiling(const QString& folder, const QString& archive)
{
    const qint64 sane = sane_unpacked_size(QFileInfo(archive).size());
    const QStorageInfo disk(folder);
    const qint64 available = disk.isValid() ? disk.bytesAvailable() : -1;
    if (available < 0)
        return sane;
    return std::clamp(available - free_space_reserve, qint64(0), sane);
}

// A copy of the old notebook for when the file system has no hard links.
bool copy_synced(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to))
        return false;
    const bool synced = platform::sync_file(to);
    if (!synced)
        ::unlink(native(to).constData());
    return synced;
}

// After a failure with the connection closed: opens it again on the notebook
// as it now stands (reporting its own failure), before anything else is said.
Outcome reopen_after_failure(BackupHost& host)
{
    host.reopen_database(false);
    return host.pass_login_gate() ? Outcome::failed : Outcome::program_ends;
}

// Puts the restored file in place of the notebook. The old notebook stays
// under `kept` (a second name of the same file where possible), or is missing
// when there was none.
bool swap_in(const QString& restored, const QString& notebook, QString* kept)
{
    kept->clear();
    if (QFileInfo::exists(notebook)) {
        *kept = fresh_name_beside(notebook, TemporaryKind::kept_notebook);
        if (kept->isEmpty())
            return false;
        if (::link(native(notebook).constData(), native(*kept).constData()) != 0
            && !copy_synced(notebook, *kept)) {
            kept->clear();
            return false;
        }
        QFile::setPermissions(restored, QFile::permissions(notebook));
    }
    if (::rename(native(restored).constData(), native(notebook).constData()) != 0) {
        if (!kept->isEmpty())
            ::unlink(native(*kept).constData());
        kept->clear();
        return false;
    }
    platform::sync_folder(QFileInfo(notebook).absolutePath());
    return true;
}

// The old notebook back in place after the new one would not open.
void swap_back(const QString& notebook, const QString& kept)
{
    if (kept.isEmpty())
        ::unlink(native(notebook).constData());
    else
        ::rename(native(kept).constData(), native(notebook).constData());
    platform::sync_folder(QFileInfo(notebook).absolutePath());
}

} // namespace

QString resolve_path(const QString& typed)
{
    return QDir(platform::program_folder()).absoluteFilePath(typed);
}

qint64 sane_unpacked_size(qint64 archive_bytes)
{
    if (archive_bytes <= 0)
        return any_archive_unpacks_to;
    if (archive_bytes > largest_notebook / largest_packing_ratio)
        return largest_notebook;
    return std::max(any_archive_unpacks_to, archive_bytes * largest_packing_ratio);
}

RestoredNotebook::RestoredNotebook(QString path) : path_(std::move(path)) {}

RestoredNotebook::~RestoredNotebook() { remove_notebook_file(path_); }

void remove_leftovers(const QString& notebook)
{
    const QString data = QFileInfo(notebook).absolutePath();
    const QString backups = QFileInfo(platform::in_program_folder(QStringLiteral("datab"))).absoluteFilePath();
    remove_leftover_temporaries(data);
    if (backups != data)
        remove_leftover_temporaries(backups);
}

namespace {

// What identifies a file's bytes cheaply: a change of them changes one of these.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    struct timespec modified {};
    bool operator==(const FileStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec
               && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileStamp stamp_of(const QString& path)
{
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

Failure failure_of(Soundness soundness)
{
    return soundness == Soundness::damaged ? Failure::notebook_damaged : Failure::notebook_unopened;
}

} // namespace

Outcome back_up(BackupHost& host, const QString& archive, Failure* why, const std::function<void()>& working)
{
    auto fail = [why](Failure failure) {
        if (why)
            *why = failure;
    };
    fail(Failure::none);
    const QString notebook = host.database_file();
    if (same_file(archive, notebook)) {
        fail(Failure::cannot_write);
        return Outcome::failed;
    }
    const bool was_open = host.notebook_is_open();
    if (was_open)
        remove_leftovers(notebook);
    if (!host.release_database()) {
        fail(Failure::cannot_write);
        return reopen_after_failure(host);
    }
    // What is packed is what a restore accepts: the notebook is proven as a
    // restore proves an archive's, while its connection is closed, and its
    // bytes are still those proven when they have been packed (the stamp).
    Soundness soundness = check_notebook(host, notebook, working);
    if (soundness == Soundness::damaged && was_open) {
        // Damaged indexes are rebuilt from the tables, then proven again.
        bool rebuilt = false;
        if (host.reopen_database(true)) {
            rebuilt = rebuild_from_tables(host, working) == Outcome::succeeded;
            rebuilt = host.release_database() && rebuilt;
        }
        if (rebuilt)
            soundness = check_notebook(host, notebook, working);
    }
    bool packed = false;
    if (soundness != Soundness::sound) {
        fail(failure_of(soundness));
    } else {
        // Packed under a temporary name; the archive gets its own name, over
        // any archive of that name, only once it is known to hold the proven bytes.
        const FileStamp proven = stamp_of(notebook);
        const QString packing = fresh_name_beside(archive, TemporaryKind::partial_archive);
        packed = !packing.isEmpty()
                 && platform::zip::pack_file(notebook, packing, entry_name,
                                                   temporary_stem(TemporaryKind::partial_archive))
                        == platform::zip::Status::ok;
        if (!packed) {
            fail(Failure::cannot_write);
        } else if (!(stamp_of(notebook) == proven)) {
            fail(Failure::notebook_damaged);   // changed by another hand meanwhile: unproven
            packed = false;
        } else if (::rename(native(packing).constData(), native(archive).constData()) != 0) {
            fail(Failure::cannot_write);
            packed = false;
        }
        if (packed)
            platform::sync_folder(QFileInfo(archive).absolutePath());
        else if (!packing.isEmpty())
            ::unlink(native(packing).constData());
    }
    host.reopen_database(false);
    if (!host.pass_login_gate())
        return Outcome::program_ends;
    return packed ? Outcome::succeeded : Outcome::failed;
}

Soundness check_notebook(const BackupHost& host, const QString& path, const std::function<void()>& working)
{
    platform::Database db;
    if (!host.open_with_notebook_password(db, path))
        return db.found_damage() ? Soundness::damaged : Soundness::unopened;
    if (working)
        db.set_progress(working);
    platform::QueryResult check = db.query(store::sql::integrity_check);
    const bool schema = store::has_notebook_schema(db);
    const bool sound = schema && check.first() && check.row_count() == 1 && check.text(1) == QLatin1String("ok");
    db.set_progress({});
    const bool released = db.close();
    if (sound)
        return released ? Soundness::sound : Soundness::unopened;
    // Without the notebook's tables it is no notebook; anything the check
    // found is damage.
    return schema || db.found_damage() ? Soundness::damaged : Soundness::unopened;
}

bool is_sound_notebook(const BackupHost& host, const QString& path, const std::function<void()>& working)
{
    return check_notebook(host, path, working) == Soundness::sound;
}

Outcome rebuild_from_tables(BackupHost& host, const std::function<void()>& working)
{
    const QString notebook = host.database_file();
    RestoredNotebook rebuilt(fresh_name_beside(notebook, TemporaryKind::unpacked_notebook));
    if (rebuilt.path().isEmpty() || !host.write_rebuilt_notebook(rebuilt.path(), working)
        || !is_sound_notebook(host, rebuilt.path(), working))
        return Outcome::failed;
    if (!host.release_database())
        return reopen_after_failure(host);
    QString kept;
    if (!swap_in(rebuilt.path(), notebook, &kept))
        return reopen_after_failure(host);
    rebuilt.consumed();
    if (!host.reopen_database(true)) {
        swap_back(notebook, kept);
        return reopen_after_failure(host);
    }
    if (!kept.isEmpty())
        ::unlink(native(kept).constData());
    return Outcome::succeeded;
}

std::unique_ptr<RestoredNotebook> unpack_and_prove(const BackupHost& host, const QString& archive,
                                                   const std::function<void()>& working)
{
    const QString notebook = host.database_file();
    // First what earlier restores left, which may be what the disk needs.
    if (host.notebook_is_open())
        remove_leftovers(notebook);
    const QString folder = QFileInfo(notebook).absolutePath();
    auto restored = std::make_unique<RestoredNotebook>(
        fresh_name_beside(notebook, TemporaryKind::unpacked_notebook));
    if (restored->path().isEmpty()
        || platform::zip::unpack_entry(archive, entry_name, restored->path(), restore_ceiling(folder, archive), working)
               != platform::zip::Status::ok
        || !is_sound_notebook(host, restored->path(), working))
        return nullptr;
    return restored;
}

Outcome put_in_place(BackupHost& host, RestoredNotebook& restored)
{
    const QString notebook = host.database_file();
    if (!host.release_database())
        return reopen_after_failure(host);
    QString kept;
    if (!swap_in(restored.path(), notebook, &kept))
        return reopen_after_failure(host);
    restored.consumed();
    if (!host.reopen_database(true)) {
        swap_back(notebook, kept);
        return reopen_after_failure(host);
    }
    if (!kept.isEmpty())
        ::unlink(native(kept).constData());

    host.clear_main_window();
    if (!host.pass_login_gate())
        return Outcome::program_ends;
    host.fill_catalog_selector();
    return Outcome::succeeded;
}

} // namespace tools::backup
