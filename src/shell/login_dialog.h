#pragma once
// The login dialog (软件登陆): the start-up password. A correct password sets
// the login-passed flag and closes the dialog; the cancel button, the close
// box and Esc close it with the flag left clear. A wrong password says so and
// the user may try again at once.
#include "platform/database/database.h"
#include "ui/dialog_window.h"

#include <QDialog>
#include <QRect>
#include <QSize>

class QLabel;
class QLineEdit;

namespace ui { class FaceButton; }

namespace shell {

namespace login_design {
inline constexpr QSize outer_size{326, 93};
inline constexpr QSize client_size = ui::dialog_client_size(outer_size);
inline constexpr QRect banner{4, 3, 312, 53};
inline constexpr QRect password_field{25, 19, 139, 22};
inline constexpr QRect login_button{173, 19, 60, 22};
inline constexpr QRect cancel_button{237, 19, 60, 22};
inline constexpr int password_max_length = 100;
} // namespace login_design

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    // Checks against the login row of `db` (which a clear password from an
    // older notebook leaves holding its hash); `login_passed` is the program's
    // login-passed flag, set to 1 by a correct password and to 0 by cancel.
    LoginDialog(platform::Database& db, int& login_passed, QWidget* parent = nullptr);

    void check_login_password();
    // Enter runs check_login_password; true when the key was taken.
    bool check_login_password_on_enter(int key);
    void cancel_login();
    void ignore_login_banner_click();

    // Controls.
    QLabel* banner = nullptr;
    QLineEdit* password_field = nullptr;
    ui::FaceButton* login_button = nullptr;
    ui::FaceButton* cancel_button = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build_controls();

    platform::Database& db_;
    int& login_passed_;
};

} // namespace shell
