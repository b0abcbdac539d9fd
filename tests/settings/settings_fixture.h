#pragma once
// The settings dialog opened from the real main window's menu, with the
// user's autostart folder in the test's temporary folder.
#include "login/login_fixture.h"
#include "shell/settings_dialog.h"

#include <QCheckBox>
#include <QTest>

#include <functional>

namespace settings_test {

class SettingsTest : public login_test::LoginTest {
protected:
    SettingsTest();
    ~SettingsTest() override;

    // Runs 功能设置 > 功能设置. While the dialog is open, `inside` runs on it;
    // then the dialog is closed with its close box. Gives whether it opened.
    bool open_settings(const std::function<void(shell::SettingsDialog&)>& inside = {});

    // The user clicks a box.
    static void click(QCheckBox* box);

    QString autostart_entry() const { return folder.file("xdg/autostart/KOVRY.desktop"); }

private:
    QByteArray old_config_home_;
    bool had_config_home_;
};

} // namespace settings_test
