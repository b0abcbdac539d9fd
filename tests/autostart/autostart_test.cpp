// The autostart entry: where it lives, that its Exec line runs exactly the
// program whatever its path holds, and that writes are whole or not at all.
#include "desktop_entry_reader.h"

#include "platform/autostart/autostart.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using autostart_test::entry_value;
using autostart_test::exec_arguments;

namespace {

// Points XDG_CONFIG_HOME and HOME into a temporary folder for the test.
class Autostart : public ::testing::Test {
protected:
    Autostart()
        : old_config_(qgetenv("XDG_CONFIG_HOME")), old_home_(qgetenv("HOME")),
          had_config_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", folder.file("config").toUtf8());
        qputenv("HOME", folder.file("home").toUtf8());
    }
    ~Autostart() override
    {
        if (had_config_)
            qputenv("XDG_CONFIG_HOME", old_config_);
        else
            qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", old_home_);
    }

    QByteArray entry() const { return folder.read("config/autostart/KOVRY.desktop"); }

    test_support::TempFolder folder;

private:
    QByteArray old_config_;
    QByteArray old_home_;
    bool had_config_;
};

} // namespace

TEST_F(Autostart, EntryLivesInTheUsersAutostartFolder)
{
    EXPECT_EQ(platform::autostart::entry_path(), folder.file("config/autostart/KOVRY.desktop"));
    // Unset, empty or relative: the home folder's .config.
    for (const QByteArray& value : {QByteArray(), QByteArray("relative/config")}) {
        qputenv("XDG_CONFIG_HOME", value);
        EXPECT_EQ(platform::autostart::entry_path(), folder.file("home/.config/autostart/KOVRY.desktop"))
            << value.constData();
    }
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::autostart::entry_path(), folder.file("home/.config/autostart/KOVRY.desktop"));
}

TEST_F(Autostart, ExecRunsExactlyTheProgramWhateverItsPathHolds)
{
    const QStringList paths = {
        QStringLiteral("/opt/notebook/notebook"),
        QStringLiteral("/home/李雷/我的 笔记/notebook"),
        QStringLiteral("/opt/two  blanks /notebook"),
        QStringLiteral("/opt/say \"hi\"/notebook"),
        QStringLiteral("/opt/it's/notebook"),
        QStringLiteral("/opt/$HOME/${PATH}/notebook"),
        QStringLiteral("/opt/100%/%f %u %%/notebook"),
        QStringLiteral("/opt/back\\slash\\\\/notebook"),
        QStringLiteral("/opt/`id`/$(id)/notebook"),
        QStringLiteral("/opt/a;b&c|d>e<f*g?h#i~j/notebook"),
        QStringLiteral("/opt/tab\there/notebook"),
        QStringLiteral("/opt/line\nbreak/notebook"),
        QStringLiteral("/opt/ends with \\"),
    };
    for (const QString& path : paths) {
        const QByteArray text = platform::autostart::entry_text(path);
        // One line per key: nothing of the path breaks a line.
        const std::optional<QString> exec = entry_value(text, QStringLiteral("Exec"));
        ASSERT_TRUE(exec) << path.toStdString();
        const std::optional<QStringList> arguments = exec_arguments(*exec);
        ASSERT_TRUE(arguments) << path.toStdString() << " as " << exec->toStdString();
        // A % in the path goes through a shell, which runs $0 as it stands.
        const QStringList expected = path.contains(u'%')
                                         ? QStringList{"/bin/sh", "-c", "exec \"$0\"", path}
                                         : QStringList{path};
        EXPECT_EQ(*arguments, expected) << exec->toStdString();
    }
}

TEST_F(Autostart, EntryIsAnApplicationStartedWithTheSession)
{
    const QByteArray text = platform::autostart::entry_text(QStringLiteral("/opt/notebook/notebook"));
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_EQ(entry_value(text, QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(entry_value(text, QStringLiteral("Exec")), QStringLiteral("\"/opt/notebook/notebook\""));
    EXPECT_EQ(entry_value(text, QStringLiteral("Name")), QStringLiteral("砚舟记事本"));
    EXPECT_FALSE(entry_value(text, QStringLiteral("Hidden")));
}

TEST_F(Autostart, WriteMakesTheFolderAndReplacesAnOldEntry)
{
    ASSERT_FALSE(QFileInfo::exists(folder.file("config")));
    ASSERT_TRUE(platform::autostart::write_entry(QStringLiteral("/old/notebook")));
    ASSERT_TRUE(platform::autostart::write_entry(QStringLiteral("/new place/notebook")));
    EXPECT_EQ(entry(), platform::autostart::entry_text(QStringLiteral("/new place/notebook")));
    // Nothing else is left in the folder (no temporaries).
    EXPECT_EQ(QDir(folder.file("config/autostart")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"KOVRY.desktop"});
}

TEST_F(Autostart, RemoveTakesTheEntryAwayAndAnAbsentOneIsNoError)
{
    EXPECT_TRUE(platform::autostart::remove_entry());   // no folder at all
    ASSERT_TRUE(platform::autostart::write_entry(QStringLiteral("/opt/notebook")));
    folder.write("config/autostart/other.desktop", "[Desktop Entry]\n");
    EXPECT_TRUE(platform::autostart::remove_entry());
    EXPECT_FALSE(QFileInfo::exists(folder.file("config/autostart/KOVRY.desktop")));
    EXPECT_TRUE(QFileInfo::exists(folder.file("config/autostart/other.desktop")));
    EXPECT_TRUE(platform::autostart::remove_entry());
}

TEST_F(Autostart, AFailedWriteReportsItAndLeavesNoEntry)
{
    // The autostart folder cannot be made: a file stands in its place.
    folder.write("config/autostart", "not a folder");
    EXPECT_FALSE(platform::autostart::write_entry(QStringLiteral("/opt/notebook")));
    EXPECT_EQ(folder.read("config/autostart"), QByteArray("not a folder"));
}
