#pragma once
// The file work of backup and restore, apart from any window: the notebook
// packed into an archive, and an archive's notebook proven and swapped in.
// The live connection is closed only while its file is read or replaced, and
// opened again on every path that closed it before the caller says anything.
#include "tools/backup_host.h"

#include <QString>

#include <functional>
#include <memory>

namespace tools::backup {

// The one entry of a backup archive.
inline const QString entry_name = QStringLiteral("data.mdb");

enum class Outcome {
    cancelled,     // the user stopped before anything ran
    succeeded,
    failed,        // nothing changed; the connection is as it was
    program_ends,  // the login gate was cancelled: nothing more may be shown
};

// Why a backup failed.
enum class Failure {
    none,
    cannot_write,       // the archive could not be written where asked
    notebook_unopened,  // the notebook does not open (missing, locked, another key)
    notebook_damaged,   // the notebook fails the check a restore applies
};

// A path as typed: a relative one lies in the program folder.
QString resolve_path(const QString& typed);

// Packs the notebook file as the only entry of a new archive at `archive`
// (replacing a file there). The notebook is first proven as a restore proves
// an archive's (it opens with the notebook's password, passes the integrity
// check and holds the notebook's tables), while its connection is closed so
// that nothing changes it before it is packed; one that fails is not packed
// and no archive is written or replaced. A notebook whose indexes alone are
// damaged is rebuilt from its tables first (rebuild_from_tables). A target
// that is the notebook file itself fails. `why` gets the cause of a failure;
// `working` runs now and then while the notebook is proven.
Outcome back_up(BackupHost& host, const QString& archive, Failure* why = nullptr,
                const std::function<void()>& working = {});

// For a notebook whose indexes are damaged while its tables read whole:
// writes a new notebook from its tables beside it (BackupHost::
// write_rebuilt_notebook), proves it as a restored one, and puts it in place
// of the notebook, keeping the old file until the connection has opened on
// the new one. The old notebook is never written to. failed: its tables do
// not read whole (or there is no room), and the notebook and the connection
// are as they were.
Outcome rebuild_from_tables(BackupHost& host, const std::function<void()>& working = {});

// A restore runs in two steps, so that a window can show while the first,
// long one runs: `unpack_and_prove` reads the archive's data.mdb into a
// temporary beside the notebook and proves it (opens with the notebook's
// password, passes the integrity check, holds the notebook's tables);
// `put_in_place` then renames it over the notebook, keeping the old file
// until the connection has opened on the new one. On success the main window
// is emptied and its catalogs filled again.
class RestoredNotebook;

// Step one, after removing what interrupted backups and restores left. Touches neither the notebook nor its connection; runs `working`
// again and again while it unpacks and proves. Null when the archive holds
// no sound notebook (or there is no room for it).
std::unique_ptr<RestoredNotebook> unpack_and_prove(const BackupHost& host, const QString& archive,
                                                   const std::function<void()>& working = {});
// Step two.
Outcome put_in_place(BackupHost& host, RestoredNotebook& restored);

// A proven notebook waiting beside the notebook; removed with what SQLite
// may have put beside it when it goes, unless it was put in place.
class RestoredNotebook {
public:
    explicit RestoredNotebook(QString path);
    ~RestoredNotebook();
    RestoredNotebook(const RestoredNotebook&) = delete;
    RestoredNotebook& operator=(const RestoredNotebook&) = delete;
    const QString& path() const { return path_; }
    void consumed() { path_.clear(); }

private:
    QString path_;
};

// The largest notebook that an archive of `archive_bytes` may unpack to. A
// notebook is encrypted and hardly compresses, so an entry that claims to be
// far larger than its archive is refused before anything is written.
qint64 sane_unpacked_size(qint64 archive_bytes);

// Whether the file at `path` opens with the notebook's password and is a
// sound notebook. Leaves nothing open and nothing beside the file. `working`
// runs now and then while the check reads the file.
bool is_sound_notebook(const BackupHost& host, const QString& path, const std::function<void()>& working = {});
// The same with the cause: sound, does not open, or damaged.
enum class Soundness { sound, unopened, damaged };
Soundness check_notebook(const BackupHost& host, const QString& path, const std::function<void()>& working = {});

// Removes what backups and restores of this program that were interrupted
// (killed, or the machine went down) left in the notebook's folder and in the
// backup folder: the temporaries of tools/temporary_names.h,
// nothing else. Run only while `notebook` is open: when it does not open, a
// copy of the old notebook kept by a restore may be what the user needs.
void remove_leftovers(const QString& notebook);

} // namespace tools::backup
