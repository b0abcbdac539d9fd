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

Outcome back_up(BackupHost& host, const QString& archive)
{
    const QString notebook = host.database_file();
    if (same_file(archive, notebook))
        return Outcome::failed;
    if (host.notebook_is_open())
        remove_leftovers(notebook);
    if (!host.release_database())
        return reopen_after_failure(host);
    const bool packed = platform::zip::pack_file(notebook, archive, entry_name,
                                                 temporary_stem(TemporaryKind::partial_archive))
                        == platform::zip::Status::ok;
    host.reopen_database(false);
    if (!host.pass_login_gate())
        return Outcome::program_ends;
    return packed ? Outcome::succeeded : Outcome::failed;
}

bool is_sound_notebook(const BackupHost& host, const QString& path, const std::function<void()>& working)
{
    platform::Database db;
    if (!host.open_with_notebook_password(db, path))
        return false;
    if (working)
        db.set_progress(working);
    platform::QueryResult check = db.query(store::sql::integrity_check);
    const bool sound = store::has_notebook_schema(db) && check.first() && check.row_count() == 1
                       && check.text(1) == QLatin1String("ok");
    db.set_progress({});
    return db.close() && sound;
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
