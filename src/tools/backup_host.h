#pragma once
// What the backup window and the restore need of the main window: the
// notebook file, its connection and the controls that show it. app/ hands an
// implementation over; tools/ never reaches the main window otherwise.
#include <QString>

#include <functional>

namespace platform { class Database; }

namespace tools {

class BackupHost {
public:
    virtual ~BackupHost() = default;

    // The notebook file (program folder + data/data.mdb).
    virtual QString database_file() const = 0;
    // Opens `path` on `db` (never the live connection) with the notebook's password.
    virtual bool open_with_notebook_password(platform::Database& db, const QString& path) const = 0;
    // Writes at `path` (which must not exist) a new notebook holding the rows
    // of the notebook file's tables, with indexes built afresh; reads only
    // the tables of the notebook file and writes nothing to it. False when
    // its tables cannot be read whole. `working` runs now and then.
    virtual bool write_rebuilt_notebook(const QString& path, const std::function<void()>& working) const = 0;

    // Whether the live connection is open on the notebook.
    virtual bool notebook_is_open() const = 0;
    // Closes the live connection: true when its file is released.
    virtual bool release_database() = 0;
    // Opens the live connection again: quietly (false, no message, when it
    // cannot) or as start-up does, reporting its own failure. True when open.
    virtual bool reopen_database(bool quietly) = 0;
    // When the reopen opened a notebook that was not open before the
    // release, the login gate runs. False when the login was cancelled:
    // the program is to end and nothing more may be shown.
    virtual bool pass_login_gate() = 0;

    // After a restore: the catalog selector emptied with nothing selected,
    // the editor emptied; then the selector filled from the notebook.
    virtual void clear_main_window() = 0;
    virtual void fill_catalog_selector() = 0;
};

} // namespace tools
