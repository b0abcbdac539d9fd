// Pictures of the backup window in two built-in skins, for people to look at.
// Written only when NOTEBOOK_BACKUP_SHOTS names a folder.
#include "backup_fixture.h"

#include "platform/skin_engine/skin_engine.h"

#include <QDir>

using namespace backup_test;

namespace {

TEST_F(BackupTest, PicturesInTwoSkins)
{
    const QString shots = qEnvironmentVariable("NOTEBOOK_BACKUP_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "set NOTEBOOK_BACKUP_SHOTS to a folder to get the pictures";
    ASSERT_TRUE(QDir().mkpath(shots));
    start();
    for (const int skin : {1, 4}) {
        SkinH_Detach();
        ASSERT_EQ(SkinH_AttachEx(folder.file(QStringLiteral("skin/%1.she").arg(skin)), nullptr), 0);
        auto& w = backup_window();
        w.show();
        w.raise();
        w.activateWindow();
        QTest::qWait(400);
        const QString name = QStringLiteral("%1/backup-window-skin-%2.png").arg(shots).arg(skin);
        EXPECT_TRUE(w.grab().save(name)) << name.toStdString();
        if (qEnvironmentVariableIsSet("NOTEBOOK_BACKUP_SHOTS_PAUSE"))
            QTest::qWait(qEnvironmentVariableIntValue("NOTEBOOK_BACKUP_SHOTS_PAUSE"));
    }
    SkinH_Detach();
}

} // namespace
