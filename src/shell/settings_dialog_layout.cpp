// The settings dialog's controls at their design geometry.
#include "shell/settings_dialog.h"
#include "ui/face_button.h"
#include "ui/password_stars.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace shell {

void SettingsDialog::build_controls()
{
    ui::set_up_dialog(*this, {.title = QStringLiteral("设置"),
                              .outer_size = settings_design::outer_size,
                              .on_escape = [this] { close_settings_on_escape(Qt::Key_Escape); }});
    ui::show_stars_in_password_fields(this);

    group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("settings_group"));
    group->setGeometry(settings_design::group);

    auto box = [this](const QString& text, const char* name, const QRect& geometry) {
        auto* check = new QCheckBox(text, group);
        check->setObjectName(QString::fromLatin1(name));
        check->setGeometry(geometry);
        return check;
    };
    save_window_size_box = box(QStringLiteral("保存边框大小"), "save_window_size_box",
                               settings_design::save_window_size_box);
    run_at_login_box = box(QStringLiteral("设置开机运行"), "run_at_login_box", settings_design::run_at_login_box);
    floating_icon_box = box(QStringLiteral("设置图标快捷"), "floating_icon_box", settings_design::floating_icon_box);
    password_protection_box = box(QStringLiteral("开启密码功能"), "password_protection_box",
                                  settings_design::password_protection_box);

    password_field = new QLineEdit(group);
    password_field->setObjectName(QStringLiteral("settings_password_field"));
    password_field->setAccessibleName(QStringLiteral("登陆密码"));
    password_field->setEchoMode(QLineEdit::Password);
    password_field->setMaxLength(settings_design::password_max_length);
    password_field->setGeometry(settings_design::password_field);

    change_password_button = ui::make_face_button("settings_save_password", group);
    change_password_button->setGeometry(settings_design::change_password_button);

    setTabOrder(save_window_size_box, run_at_login_box);
    setTabOrder(run_at_login_box, floating_icon_box);
    setTabOrder(floating_icon_box, password_protection_box);
    setTabOrder(password_protection_box, password_field);
    setTabOrder(password_field, change_password_button);
}

} // namespace shell
