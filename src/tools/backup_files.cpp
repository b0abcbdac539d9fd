#include "tools/backup_files.h"

#include "platform/atomic_file/atomic_file.h"
#include "platform/database/database.h"
#include "platform/program_folder/program_folder.h"
#include "platform/zip/zip_archive.h"
#include "store/notebook.h"
#include "store/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// A name beside `file` that does not exist yet.
QString fresh_name_beside(const QString& file, const QString& tag)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = file + QLatin1Char('.') + tag + QLatin1Char('-')
                             + QString::number(QRandomGenerator::global()->generate(), 36);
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

class TemporaryNotebook {
public:
    explicit TemporaryNotebook(QString path) : path_(std::move(path)) {}
    ~TemporaryNotebook() { remove_notebook_file(path_); }
    TemporaryNotebook(const TemporaryNotebook&) = delete;
    TemporaryNotebook& operator=(const TemporaryNotebook&) = delete;
    const QString& path() const { return path_; }
    void consumed() { path_.clear(); }

private:
    QString path_;
};

bool same_file(const QString& a, const QString& b)
{
    const QFileInfo x(a), y(b);
    if (!x.exists() || !y.exists())
        return false;
    return x.canonicalFilePath() == y.canonicalFilePath();
}

qint64 restore_ceiling(const QString& folder)
{
    const QStorageInfo disk(folder);
    const qint64 available = disk.isValid() ? disk.bytesAvailable() : -1;
    if (available < 0)
        return largest_notebook;
    return std::clamp(available - free_space_reserve, qint64(0), largest_notebook);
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
        *kept = fresh_name_beside(notebook, QStringLiteral("before-restore"));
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

Outcome back_up(BackupHost& host, const QString& archive)
{
    const QString notebook = host.database_file();
    if (same_file(archive, notebook))
        return Outcome::failed;
    if (!host.release_database())
        return reopen_after_failure(host);
    const bool packed = platform::zip::pack_file(notebook, archive, entry_name) == platform::zip::Status::ok;
    host.reopen_database(false);
    if (!host.pass_login_gate())
        return Outcome::program_ends;
    return packed ? Outcome::succeeded : Outcome::failed;
}

bool is_sound_notebook(const BackupHost& host, const QString& path)
{
    platform::Database db;
    if (!host.open_with_notebook_password(db, path))
        return false;
    platform::QueryResult check = db.query(store::sql::integrity_check);
    const bool sound = store::has_notebook_schema(db) && check.first() && check.row_count() == 1
                       && check.text(1) == QLatin1String("ok");
    return db.close() && sound;
}

Outcome restore(BackupHost& host, const QString& archive)
{
    const QString notebook = host.database_file();
    const QString folder = QFileInfo(notebook).absolutePath();
    TemporaryNotebook restored(fresh_name_beside(notebook, QStringLiteral("restoring")));
    if (restored.path().isEmpty()
        || platform::zip::unpack_entry(archive, entry_name, restored.path(), restore_ceiling(folder))
               != platform::zip::Status::ok
        || !is_sound_notebook(host, restored.path()))
        return Outcome::failed;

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
