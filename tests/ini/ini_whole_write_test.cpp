// Several keys written as one: all of them or none; and a settings file whose
// permission bits forbid writing is never replaced, whoever runs the program.
#include "platform/gbk/gbk.h"
#include "platform/ini/ini_file.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using platform::IniFile;
using test_support::TempFolder;

const QByteArray start_bytes = QByteArrayLiteral("[FWJL]\r\nFL=a\r\nWZ=b\r\nZB=3\r\n");

struct Settings {
    Settings() { dir.write("config/config.ini", start_bytes); }
    QString path() const { return dir.file("config/config.ini"); }
    QByteArray bytes() const { return dir.read("config/config.ini"); }
    TempFolder dir;
};

TEST(IniWholeWrite, WritesEveryKeyInOneGo)
{
    Settings s;
    IniFile ini(s.path());
    ASSERT_TRUE(ini.write_all({{"FWJL", "FL", QStringLiteral("日记")}, {"FWJL", "WZ", "r2"}, {"FWJL", "ZB", "12"},
                               {"BKKG", "KD", "800"}}));
    EXPECT_EQ(s.bytes(), platform::gbk::encode(QStringLiteral("[FWJL]\r\nFL=日记\r\nWZ=r2\r\nZB=12\r\n[BKKG]\r\nKD=800\r\n")));
}

TEST(IniWholeWrite, OneRefusedValueWritesNothing)
{
    struct Case {
        const char* name;
        IniFile::Entry bad;
    };
    for (const Case& c : {Case{"emoji", {"FWJL", "WZ", QStringLiteral("emoji 😀")}},
                          Case{"line break", {"FWJL", "WZ", "two\nlines"}},
                          Case{"empty key", {"FWJL", "", "x"}},
                          Case{"section with ]", {"FW]JL", "WZ", "x"}}}) {
        SCOPED_TRACE(c.name);
        Settings s;
        IniFile ini(s.path());
        EXPECT_FALSE(ini.write_all({{"FWJL", "FL", "changed"}, c.bad, {"FWJL", "ZB", "99"}}));
        EXPECT_EQ(s.bytes(), start_bytes);
        EXPECT_EQ(QDir(s.dir.file("config")).entryList(QDir::Files | QDir::Hidden), QStringList{"config.ini"});
    }
}

TEST(IniWholeWrite, AFileWithoutWritePermissionIsLeftAlone)
{
    // Tests often run as root, for whom access() allows everything: the
    // permission bits are what the user set, and they decide.
    struct Case {
        const char* name;
        QFile::Permissions bits;
        bool writable;
    };
    const QFile::Permissions r = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    for (const Case& c : {Case{"r--r--r--", r, false}, Case{"r--------", QFile::ReadOwner, false},
                          Case{"rw-r--r--", r | QFile::WriteOwner, true}}) {
        SCOPED_TRACE(c.name);
        Settings s;
        ASSERT_TRUE(QFile::setPermissions(s.path(), c.bits));
        IniFile ini(s.path());
        EXPECT_EQ(ini.write("FWJL", "ZB", "42"), c.writable);
        EXPECT_EQ(ini.write_all({{"FWJL", "FL", "x"}, {"FWJL", "WZ", "y"}}), c.writable);
        if (!c.writable) {
            EXPECT_EQ(s.bytes(), start_bytes);
            EXPECT_EQ(QFile::permissions(s.path()) & (r | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
                      c.bits);
            // Reading still works.
            EXPECT_EQ(ini.read("FWJL", "ZB"), "3");
        } else {
            EXPECT_EQ(ini.read("FWJL", "ZB"), "42");
        }
    }
}

} // namespace
