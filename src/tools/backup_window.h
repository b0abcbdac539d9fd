#pragma once
// The backup window (备份): the archive's path, a browse button with the
// window's own save dialog, and the start button. The window stays open after
// a backup, so the user may back up again; the cancel button or the close box
// ends it.
#include "platform/dialogs/dialogs.h"
#include "tools/backup_files.h"
#include "tools/backup_host.h"
#include "ui/dialog_window.h"

#include <QDialog>
#include <QRect>
#include <QSize>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tools {

// Design geometry (client area).
namespace backup_design {
inline constexpr QSize outer_size{368, 111};
inline constexpr QSize client_size = ui::dialog_client_size(outer_size);
inline constexpr QRect path_label{7, 16, 64, 22};
inline constexpr QRect path_field{72, 16, 216, 22};
inline constexpr QRect browse_button{294, 16, 56, 22};
inline constexpr QRect note{8, 46, 184, 22};
inline constexpr QRect start_button{198, 45, 72, 24};
inline constexpr QRect cancel_button{278, 45, 72, 24};
} // namespace backup_design

class BackupWindow : public QDialog {
    Q_OBJECT
public:
    // Building the window runs init_backup_window.
    explicit BackupWindow(BackupHost& host, QWidget* parent = nullptr);

    void init_backup_window();
    void browse_backup_path();
    void start_backup();
    void close_backup_window();

    // How the last backup ended; program_ends means the window has closed
    // and the program is to end.
    backup::Outcome last_outcome() const { return last_outcome_; }

    // Controls.
    QLabel* path_label = nullptr;
    QLineEdit* path_field = nullptr;
    QPushButton* browse_button = nullptr;
    QLabel* note = nullptr;
    QPushButton* start_button = nullptr;
    QPushButton* cancel_button = nullptr;

private:
    void build_controls();
    void set_path(const QString& path);

    BackupHost& host_;
    // The window's own file dialog: what its last use left stays for the next.
    platform::dialogs::FileDialogSettings own_dialog_;
    backup::Outcome last_outcome_ = backup::Outcome::failed;
};

} // namespace tools
