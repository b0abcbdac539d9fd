// The settings dialog's operations: each box writes its switch at once (the
// settings file, the autostart entry, the login row), the floating icon box
// opens or closes the floating icon window, and 保存密码 stores a new login
// password as its hash.
#include "shell/settings_dialog.h"

#include "platform/autostart/autostart.h"
#include "platform/dialogs/dialogs.h"
#include "store/config.h"
#include "store/login.h"
#include "ui/face_button.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>

#include <utility>

namespace shell {

namespace {
const QString protection_on_failed = QStringLiteral("开启密码功能失败");
const QString protection_off_failed = QStringLiteral("关闭密码功能失败");
const QString password_stored = QStringLiteral("密码设置成功");
const QString password_failed = QStringLiteral("密码设置失败");

namespace keys = store::settings;

bool switch_on(const store::Setting& setting) { return store::config_int(setting) == 1; }
void write_switch(const store::Setting& setting, bool on)
{
    store::write_config(setting, on ? QStringLiteral("1") : QStringLiteral("0"));
}
} // namespace

SettingsDialog::SettingsDialog(SettingsHost host, QWidget* parent) : QDialog(parent), host_(std::move(host))
{
    build_controls();
    wire_controls();
    init_settings_dialog();
}

void SettingsDialog::wire_controls()
{
    // clicked comes only from the user: setting a box from here runs nothing.
    connect(save_window_size_box, &QCheckBox::clicked, this, &SettingsDialog::toggle_save_window_size);
    connect(run_at_login_box, &QCheckBox::clicked, this, &SettingsDialog::toggle_run_at_login);
    connect(floating_icon_box, &QCheckBox::clicked, this, &SettingsDialog::toggle_floating_icon);
    connect(password_protection_box, &QCheckBox::clicked, this, &SettingsDialog::toggle_password_protection);
    connect(change_password_button, &QAbstractButton::clicked, this, &SettingsDialog::change_password);
    connect(password_field, &QLineEdit::textEdited, this, [this] { password_typed_ = true; });
}

void SettingsDialog::init_settings_dialog()
{
    save_window_size_box->setChecked(switch_on(keys::keep_window_size));
    floating_icon_box->setChecked(switch_on(keys::floating_icon));
    run_at_login_box->setChecked(switch_on(keys::start_with_session));

    // The stored password is a hash: the field never shows it.
    password_field->clear();
    password_typed_ = false;
    const bool protection = store::login_enabled(host_.db);
    password_protection_box->setChecked(protection);
    enable_password_controls(protection);
}

void SettingsDialog::enable_password_controls(bool on)
{
    password_field->setEnabled(on);
    change_password_button->setEnabled(on);
}

void SettingsDialog::toggle_save_window_size() { write_switch(keys::keep_window_size, save_window_size_box->isChecked()); }

void SettingsDialog::toggle_run_at_login()
{
    // The entry's outcome is not reported; the box keeps the user's choice.
    if (run_at_login_box->isChecked()) {
        platform::autostart::write_entry(host_.program_path);
        write_switch(keys::start_with_session, true);
    } else {
        platform::autostart::remove_entry();
        write_switch(keys::start_with_session, false);
    }
}

void SettingsDialog::toggle_floating_icon()
{
    if (floating_icon_box->isChecked()) {
        write_switch(keys::floating_icon, true);
        host_.open_floating_icon();
    } else {
        host_.close_floating_icon();
        write_switch(keys::floating_icon, false);
    }
}

void SettingsDialog::toggle_password_protection()
{
    const bool on = password_protection_box->isChecked();
    if (store::set_login_enabled(host_.db, on)) {
        enable_password_controls(on);
        return;
    }
    // The box goes back to what is stored.
    platform::dialogs::message(this, on ? protection_on_failed : protection_off_failed);
    password_protection_box->setChecked(!on);
    enable_password_controls(!on);
}

void SettingsDialog::change_password()
{
    // The field starts empty and stands for the stored password: untouched,
    // that password stays in force, unchanged (when there is one to keep).
    if (!password_typed_) {
        platform::dialogs::message(this, store::login_settings(host_.db).present ? password_stored : password_failed);
        return;
    }
    const bool stored = store::set_login_password(host_.db, password_field->text());
    platform::dialogs::message(this, stored ? password_stored : password_failed);
}

bool SettingsDialog::close_settings_on_escape(int key)
{
    if (key != Qt::Key_Escape)
        return false;
    close();
    return true;
}

bool SettingsDialog::allow_settings_close() { return true; }

void SettingsDialog::closeEvent(QCloseEvent* event)
{
    if (allow_settings_close())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

} // namespace shell
