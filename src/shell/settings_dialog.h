#pragma once
// The settings dialog (设置): four switches that act and are stored the moment
// they are clicked, and the login password. There is no OK or cancel: the
// close box or Esc ends the visit and undoes nothing.
#include "platform/database/database.h"
#include "ui/dialog_window.h"

#include <QDialog>
#include <QRect>
#include <QSize>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace ui { class FaceButton; }

namespace shell {

namespace settings_design {
inline constexpr QSize outer_size{288, 171};
inline constexpr QSize client_size = ui::dialog_client_size(outer_size);
inline constexpr QRect group{8, 8, 264, 120};
// Within the group.
inline constexpr QRect save_window_size_box{18, 16, 104, 32};
inline constexpr QRect run_at_login_box{138, 16, 104, 32};
inline constexpr QRect floating_icon_box{18, 48, 104, 32};
inline constexpr QRect password_protection_box{138, 48, 104, 32};
inline constexpr QRect password_field{18, 85, 148, 20};
inline constexpr QRect change_password_button{173, 85, 70, 20};
inline constexpr int password_max_length = 20;
} // namespace settings_design

// What the dialog needs of the main window.
struct SettingsHost {
    platform::Database& db;
    // Opens the floating icon window (at most one) and turns floating mode on
    // when it opened.
    std::function<void()> open_floating_icon;
    // Closes the floating icon window and turns floating mode off.
    std::function<void()> close_floating_icon;
    // The program's full path, which the autostart entry runs.
    QString program_path;
};

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Building the dialog runs init_settings_dialog.
    explicit SettingsDialog(SettingsHost host, QWidget* parent = nullptr);

    void init_settings_dialog();
    void toggle_save_window_size();
    void toggle_run_at_login();
    void toggle_floating_icon();
    void toggle_password_protection();
    void change_password();
    // Esc closes the dialog; true when the key was taken.
    bool close_settings_on_escape(int key);
    bool allow_settings_close();

    // Controls.
    QGroupBox* group = nullptr;
    QCheckBox* save_window_size_box = nullptr;
    QCheckBox* run_at_login_box = nullptr;
    QCheckBox* floating_icon_box = nullptr;
    QCheckBox* password_protection_box = nullptr;
    QLineEdit* password_field = nullptr;
    ui::FaceButton* change_password_button = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_controls();
    void wire_controls();
    void enable_password_controls(bool on);

    SettingsHost host_;
    // The field starts empty (the stored password is never shown); only a
    // password the user typed, the empty one included, is ever stored.
    bool password_typed_ = false;
};

} // namespace shell
