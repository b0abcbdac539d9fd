#pragma once
// What the backup window and the restore reach of the main window.
#include "tools/backup_host.h"

namespace app {

class MainWindow;

class MainWindowBackupHost : public tools::BackupHost {
public:
    explicit MainWindowBackupHost(MainWindow& window) : window_(window) {}

    QString database_file() const override;
    bool open_with_notebook_password(platform::Database& db, const QString& path) const override;
    bool write_rebuilt_notebook(const QString& path, const std::function<void()>& working) const override;
    bool notebook_is_open() const override;
    bool release_database() override;
    bool reopen_database(bool quietly) override;
    bool pass_login_gate() override;
    void clear_main_window() override;
    void fill_catalog_selector() override;

private:
    MainWindow& window_;
    bool was_open_ = true;   // whether the connection was open when it was last released
};

} // namespace app
