// Who may read the settings file: it can hold the notebook's key, so a new one
// is its owner's alone; one the user made keeps the mode the user gave it.
#include "platform/atomic_file/atomic_file.h"
#include "platform/ini/ini_file.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using platform::IniFile;
using test_support::TempFolder;

mode_t mode_of(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 07777;
    return info.st_mode & 07777;
}

// The test's own umask would not make a new file 0600 by itself.
struct OpenUmask {
    OpenUmask() : old(::umask(022)) {}
    ~OpenUmask() { ::umask(old); }
    mode_t old;
};

TEST(IniFileMode, ANewSettingsFileIsForItsOwnerOnly)
{
    OpenUmask umask;
    TempFolder dir;
    QDir().mkpath(dir.file("config"));
    const QString path = dir.file("config/config.ini");
    IniFile ini(path);
    ASSERT_TRUE(ini.write("SJKSZ", "SJKMM", "a key"));
    EXPECT_EQ(mode_of(path), mode_t(0600));
    EXPECT_EQ(ini.read("SJKSZ", "SJKMM"), "a key");
    // Written again, it stays so.
    ASSERT_TRUE(ini.write("FWJL", "ZB", "3"));
    EXPECT_EQ(mode_of(path), mode_t(0600));
    EXPECT_EQ(QDir(dir.file("config")).entryList(QDir::Files | QDir::Hidden), QStringList{"config.ini"});
}

TEST(IniFileMode, AnExistingSettingsFileKeepsItsMode)
{
    OpenUmask umask;
    for (const mode_t mode : {mode_t(0644), mode_t(0640), mode_t(0600), mode_t(0664)}) {
        SCOPED_TRACE(mode);
        TempFolder dir;
        dir.write("config/config.ini", "[FWJL]\r\nZB=1\r\n");
        const QString path = dir.file("config/config.ini");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        IniFile ini(path);
        ASSERT_TRUE(ini.write("FWJL", "ZB", "2"));
        EXPECT_EQ(mode_of(path), mode);
        EXPECT_EQ(ini.read("FWJL", "ZB"), "2");
    }
}

TEST(AtomicFile, ALinkedFileIsReplacedAndTheLinkStays)
{
    OpenUmask umask;
    TempFolder dir;
    dir.write("real/settings.ini", "old");
    const QString real = dir.file("real/settings.ini");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    const QString link = dir.file("link.ini");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(platform::write_file_atomically(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(dir.read("real/settings.ini"), "new");
    EXPECT_EQ(mode_of(real), mode_t(0640));
    EXPECT_EQ(QDir(dir.file("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"});
}

TEST(AtomicFile, AFolderInPlaceOfTheFileIsAFailure)
{
    TempFolder dir;
    QDir().mkpath(dir.file("taken"));
    EXPECT_FALSE(platform::write_file_atomically(dir.file("taken"), "x"));
    EXPECT_FALSE(platform::write_file_atomically(dir.file("missing/file"), "x"));
    EXPECT_TRUE(QFileInfo(dir.file("taken")).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

} // namespace
