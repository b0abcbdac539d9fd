#include "settings_fixture.h"

#include "app/controls.h"

#include <QApplication>
#include <QTimer>

namespace settings_test {

SettingsTest::SettingsTest()
    : old_config_home_(qgetenv("XDG_CONFIG_HOME")), had_config_home_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", folder.file("xdg").toUtf8());
}

SettingsTest::~SettingsTest()
{
    if (had_config_home_)
        qputenv("XDG_CONFIG_HOME", old_config_home_);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

bool SettingsTest::open_settings(const std::function<void(shell::SettingsDialog&)>& inside)
{
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<shell::SettingsDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = true;
        if (inside)
            inside(*dialog);
        if (dialog->isVisible())
            dialog->close();
    });
    auto* item = window().controls().act_open_settings_dialog;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    QTest::qWait(1);
    return opened;
}

void SettingsTest::click(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

} // namespace settings_test
