// The help page's way back in when the login password is lost: the commands
// it prints, given to the sqlcipher tool in the program folder, switch the
// login off, and the next start asks for no password.
#include "login_fixture.h"

#include "support/qstring_printer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using login_test::LoginTest;

namespace {

// The lines of the help page's command block: the command itself, then what
// is typed into the tool.
QStringList recovery_lines()
{
    QFile page(QStringLiteral(NOTEBOOK_SOURCE_DIR "/resources/help.html"));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(page.readAll());
    const QRegularExpressionMatch block
        = QRegularExpression(QStringLiteral("<pre>(sqlcipher [^<]*)</pre>")).match(html);
    return block.hasMatch() ? block.captured(1).split(u'\n') : QStringList{};
}

TEST_F(LoginTest, TheHelpPagesCommandsSwitchALostLoginOff)
{
    const QString sqlcipher = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    if (sqlcipher.isEmpty())
        GTEST_SKIP() << "the sqlcipher tool is needed";
    const QStringList lines = recovery_lines();
    ASSERT_GE(lines.size(), 3) << "the help page shows the command block";
    EXPECT_EQ(lines.first(), "sqlcipher data/data.mdb");
    EXPECT_EQ(lines.last(), ".quit");
    EXPECT_EQ(lines[1], QStringLiteral("PRAGMA key='%1';").arg(login_test::database_key));

    set_login(QStringLiteral("真"), QStringLiteral("forgotten"));
    // The tool runs in the program folder, as the page says.
    QProcess tool;
    tool.setWorkingDirectory(folder.path());
    tool.start(sqlcipher, lines.first().split(u' ').mid(1));
    ASSERT_TRUE(tool.waitForStarted());
    tool.write(lines.mid(1).join(u'\n').toUtf8() + '\n');
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(tool.readAllStandardError().isEmpty());

    EXPECT_FALSE(construct()) << "no login dialog after the commands";
    EXPECT_EQ(window().state().login_passed, 1);
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(stored("select 开启登陆 from 用户管理"), QStringLiteral("假"));
}

} // namespace
