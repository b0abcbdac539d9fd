// Backup of the notebook into an archive, and restore from one. The backup
// window and the restore reach the main window through a BackupHost.
#include "app/backup_link.h"
#include "app/main_window.h"
#include "app/controls.h"
#include "platform/program_folder/program_folder.h"
#include "platform/rich_edit/rich_edit.h"
#include "store/config.h"
#include "store/notebook.h"
#include "tools/backup_restore.h"
#include "tools/backup_window.h"

namespace app {

QString MainWindowBackupHost::database_file() const
{
    return store::notebook_file();
}

bool MainWindowBackupHost::open_with_notebook_password(platform::Database& db, const QString& path) const
{
    return db.open(path, store::database_password());
}

bool MainWindowBackupHost::write_rebuilt_notebook(const QString& path, const std::function<void()>& working) const
{
    const QString key = store::database_password();
    if (!platform::Database::create(path, key))
        return false;
    platform::Database fresh;
    if (!fresh.open(path, key))
        return false;
    if (working)
        fresh.set_progress(working);
    const bool copied = store::copy_tables(fresh, database_file(), key);
    fresh.set_progress({});
    return fresh.close() && copied;
}

bool MainWindowBackupHost::notebook_is_open() const { return window_.database().is_open(); }

bool MainWindowBackupHost::release_database()
{
    was_open_ = window_.database().is_open();
    return window_.database().close();
}

bool MainWindowBackupHost::reopen_database(bool quietly)
{
    if (quietly) {
        window_.notebook_opened();
        if (!open_with_notebook_password(window_.database(), database_file()))
            return false;
        store::ensure_indexes(window_.database());
        return true;
    }
    window_.open_database();
    return window_.database().is_open();
}

bool MainWindowBackupHost::pass_login_gate()
{
    // A notebook that was open before has passed the gate already.
    if (was_open_ || !window_.database().is_open())
        return true;
    window_.show_login_if_enabled();
    if (window_.state().login_passed == 0)
        return false;
    window_.build_missing_indexes();
    return true;
}

void MainWindowBackupHost::clear_main_window()
{
    auto& controls = window_.controls();
    controls.catalog_selector->remove_all();
    window_.editor().set_content(QString());
    controls.catalog_selector->set_selected(-1);
}

void MainWindowBackupHost::fill_catalog_selector() { window_.fill_catalog_selector(); }

void MainWindow::wire_backup()
{
    enable(ui_.act_open_backup_window, &MainWindow::open_backup_window);
    enable(ui_.act_restore_backup, &MainWindow::restore_backup);
}

void MainWindow::open_backup_window()
{
    bool program_ends = false;
    {
        MainWindowBackupHost host(*this);
        tools::BackupWindow window(host, this);
        window.exec();
        program_ends = window.last_outcome() == tools::backup::Outcome::program_ends;
    }
    // A cancelled login after a backup opened the notebook ends the program,
    // once the backup window is gone.
    if (program_ends)
        quit_if_login_failed();
}

void MainWindow::remove_backup_leftovers()
{
    // A notebook that does not open, or a login refused, removes nothing: the
    // old notebook a restore kept may then be what the user needs.
    if (db_.is_open() && state_.login_passed != 0)
        tools::backup::remove_leftovers(store::notebook_file());
}

void MainWindow::restore_backup()
{
    MainWindowBackupHost host(*this);
    if (tools::restore_backup(this, host) == tools::backup::Outcome::program_ends)
        quit_if_login_failed();
}

} // namespace app
