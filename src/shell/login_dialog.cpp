#include "shell/login_dialog.h"

#include "platform/dialogs/dialogs.h"
#include "store/login.h"
#include "ui/face_button.h"
#include "ui/password_stars.h"
#include "ui/pictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>

namespace shell {

namespace {
const QString wrong_password = QStringLiteral("密码错误");
} // namespace

LoginDialog::LoginDialog(platform::Database& db, int& login_passed, QWidget* parent)
    : QDialog(parent), db_(db), login_passed_(login_passed)
{
    build_controls();
    connect(login_button, &QAbstractButton::clicked, this, &LoginDialog::check_login_password);
    connect(cancel_button, &QAbstractButton::clicked, this, &LoginDialog::cancel_login);
    password_field->installEventFilter(this);
    banner->installEventFilter(this);

    // Centred on the screen: the main window behind it is not shown yet.
    ui::centre_on_screen(*this, login_design::outer_size);
}

void LoginDialog::build_controls()
{
    // Esc is the cancel button.
    ui::set_up_dialog(*this, {.title = QStringLiteral("软件登陆"),
                              .outer_size = login_design::outer_size,
                              .on_escape = [this] { cancel_login(); }});
    ui::show_stars_in_password_fields(this);

    // The banner lies behind the field and the buttons.
    banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("login_banner"));
    banner->setAccessibleName(QStringLiteral("软件登陆"));
    banner->setPixmap(ui::pictures::login_banner());
    banner->setScaledContents(true);
    banner->setGeometry(login_design::banner);

    password_field = new QLineEdit(this);
    password_field->setObjectName(QStringLiteral("login_password_field"));
    password_field->setAccessibleName(QStringLiteral("登陆密码"));
    password_field->setEchoMode(QLineEdit::Password);
    password_field->setMaxLength(login_design::password_max_length);
    password_field->setGeometry(login_design::password_field);

    login_button = ui::make_face_button("login_ok", this);
    login_button->setGeometry(login_design::login_button);
    cancel_button = ui::make_face_button("login_cancel", this);
    cancel_button->setGeometry(login_design::cancel_button);

    setTabOrder(password_field, login_button);
    setTabOrder(login_button, cancel_button);
    password_field->setFocus();
}

void LoginDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activateWindow();
    password_field->setFocus();
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == password_field && event->type() == QEvent::KeyPress)
        return check_login_password_on_enter(static_cast<QKeyEvent*>(event)->key());
    if (watched == banner && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        ignore_login_banner_click();
    return QDialog::eventFilter(watched, event);
}

bool LoginDialog::check_login_password_on_enter(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    check_login_password();
    return true;
}

void LoginDialog::check_login_password()
{
    if (store::accept_login_password(db_, password_field->text())) {
        login_passed_ = 1;
        accept();
        return;
    }
    platform::dialogs::message(this, wrong_password);
    // The typed text stays; the user tries again from the field.
    password_field->setFocus();
}

void LoginDialog::cancel_login()
{
    login_passed_ = 0;
    reject();
}

void LoginDialog::ignore_login_banner_click() {}

} // namespace shell
