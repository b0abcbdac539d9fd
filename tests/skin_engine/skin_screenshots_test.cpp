// Pictures of the demo windows in every built-in skin, effects off and on.
// Written only when NOTEBOOK_SKIN_SHOTS names a folder, for people to look at.
#include <QDir>
#include <gtest/gtest.h>

#include "platform/skin_engine/skin_engine.h"
#include "skin_engine/skin_demo_window.h"

namespace {

TEST(SkinScreenshots, OnePicturePerSkinWithEffectsOffAndOn)
{
    const QString folder = qEnvironmentVariable("NOTEBOOK_SKIN_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set NOTEBOOK_SKIN_SHOTS to a folder to get the pictures";
    ASSERT_TRUE(QDir().mkpath(folder));
    skin_demo::DemoWindow window;
    for (int skin = 1; skin <= 5; ++skin) {
        SkinH_Detach();
        ASSERT_EQ(SkinH_AttachEx(QStringLiteral(NOTEBOOK_SOURCE_DIR "/resources/skin/%1.she").arg(skin), nullptr), 0);
        for (int effects : {0, 1}) {
            SkinH_SetAero(effects);
            const QString name = QStringLiteral("%1/skin-%2-effects-%3.png").arg(folder).arg(skin).arg(effects ? "on" : "off");
            EXPECT_TRUE(skin_demo::render_all(window).save(name)) << name.toStdString();
        }
    }
    SkinH_SetAero(0);
    SkinH_Detach();
    ASSERT_EQ(skin_demo::render_all(window).save(folder + QStringLiteral("/no-skin.png")), true);
}

} // namespace
