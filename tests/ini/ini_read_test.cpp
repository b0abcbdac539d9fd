// Reading settings the way Windows reads a profile file.
#include "platform/gbk/gbk.h"
#include "platform/ini/ini_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using platform::IniFile;
using test_support::TempFolder;

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

// tests/fixtures/ini/windows.ini is GBK with CRLF line ends, as a Windows
// program writes it.
const ReadCase windows_cases[] = {
    {"PFSZ", "PF", "3"},                      // the first [PFSZ] wins over [pfsz]
    {"pfsz", "pf", "3"},
    {"BKKG", "KD", "800"},                    // file says [bkkg] and Kd=
    {"BKKG", "GD", "600"},                    // "  gD =  600  "
    {"FWJL", "FL", "日记"},                   // the first FL wins over fl=
    {"FWJL", "WZ", "第一天 = 晴; 有风"},      // inner '=' and ';' are kept
    {"KNSZ", "FDTB", "D:\\图片\\猫.jpg"},
    {" KNSZ ", " BKBC ", "1"},
    {"PFSZ", "XX", "fallback"},               // only in the second [pfsz]
    {"BKKG", "这一行没有等号", "fallback"},   // a line without '=' is no key
    {"FWJL", "PF", "fallback"},               // keys of other sections do not count
    {"NONE", "PF", "fallback"},
    {"", "PF", "fallback"},
    {"PFSZ", "", "fallback"},
};

TEST(IniRead, ReadsAFileWrittenOnWindows)
{
    const IniFile ini(test_support::fixture("ini/windows.ini"));
    for (const ReadCase& c : windows_cases) {
        EXPECT_EQ(ini.read(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("fallback")),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    }
}

// Several keys from one reading of the file follow the same rules, each
// missing one at its own fallback, in the order asked.
TEST(IniRead, SeveralKeysAtOnceReadAsEachAlone)
{
    const IniFile ini(test_support::fixture("ini/windows.ini"));
    QList<IniFile::Entry> keys;
    for (const ReadCase& c : windows_cases)
        keys.append({QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("fallback")});
    keys.append({QStringLiteral("NONE"), QStringLiteral("PF"), QStringLiteral("its own")});
    const QStringList values = ini.read_all(keys);
    ASSERT_EQ(values.size(), keys.size());
    for (std::size_t i = 0; i < std::size(windows_cases); ++i)
        EXPECT_EQ(values[i], QString::fromUtf8(windows_cases[i].expected)) << windows_cases[i].section << "/" << windows_cases[i].key;
    EXPECT_EQ(values.last(), "its own");

    TempFolder dir;
    EXPECT_EQ(IniFile(dir.file("none.ini")).read_all({{"BKKG", "KD", "760"}, {"FWJL", "FL", ""}}),
              QStringList({"760", ""}));
    EXPECT_TRUE(IniFile(dir.file("none.ini")).read_all({}).isEmpty());
}

TEST(IniRead, MissingFileGivesTheFallback)
{
    TempFolder dir;
    const IniFile ini(dir.file("config/config.ini"));
    EXPECT_EQ(ini.path(), dir.file("config/config.ini"));
    EXPECT_EQ(ini.read("BKKG", "KD", "760"), "760");
    EXPECT_EQ(ini.read("BKKG", "KD"), QString());
}

TEST(IniRead, LineRules)
{
    TempFolder dir;
    dir.write("a.ini", platform::gbk::encode(QStringLiteral(
                           "KD=before any section\n"
                           "[ BKKG ]\n"
                           ";GD=commented\n"
                           "  ; TM=commented too\n"
                           "EMPTY=\n"
                           "\tTAB\t=\tx\t\n"
                           "[Α]\n"              // Greek capital alpha
                           "KD=alpha\n"
                           "[FWJL] trailing text\n"
                           "FL=kept")));      // last line without a line end
    const IniFile ini(dir.file("a.ini"));
    EXPECT_EQ(ini.read("BKKG", "KD", "fb"), "fb");
    EXPECT_EQ(ini.read("bkkg", "GD", "fb"), "fb");
    EXPECT_EQ(ini.read("BKKG", "TM", "fb"), "fb");
    EXPECT_EQ(ini.read("BKKG", "EMPTY", "fb"), "");  // present but empty is not missing
    EXPECT_EQ(ini.read("BKKG", "tab", "fb"), "x");
    EXPECT_EQ(ini.read(QStringLiteral("Α"), "KD", "fb"), "alpha");
    EXPECT_EQ(ini.read(QStringLiteral("α"), "KD", "fb"), "fb"); // only ASCII letters ignore case
    EXPECT_EQ(ini.read("FWJL", "FL", "fb"), "kept");
}

TEST(IniRead, DamagedBytesNeverHideOtherKeys)
{
    const QString bad(QChar(0xFFFD));
    const IniFile ini(test_support::fixture("ini/damaged.ini"));
    EXPECT_EQ(ini.read("BKKG", "KD", "fb"), bad);
    EXPECT_EQ(ini.read("BKKG", "GD", "fb"), "569");
    EXPECT_EQ(ini.read("FWJL", "FL", "fb"), QStringLiteral("日记") + bad);
    EXPECT_EQ(ini.read("FWJL", "WZ", "fb"), QStringLiteral("第") + bad + QChar(0x7f));
    EXPECT_EQ(ini.read("FWJL", "ZB", "fb"), "7");
}

TEST(IniRead, OversizedFileReadsAsEmpty)
{
    TempFolder dir;
    const QByteArray tail = "[BKKG]\r\nKD=1\r\n";
    const QByteArray fits = QByteArray(IniFile::max_size - tail.size() - 2, ';') + "\r\n" + tail;
    ASSERT_EQ(fits.size(), IniFile::max_size);
    dir.write("fits.ini", fits);
    dir.write("huge.ini", fits + "x");
    EXPECT_EQ(IniFile(dir.file("fits.ini")).read("BKKG", "KD", "fb"), "1");
    EXPECT_EQ(IniFile(dir.file("huge.ini")).read("BKKG", "KD", "fb"), "fb");
}

TEST(IniRead, AFolderInPlaceOfTheFileGivesTheFallback)
{
    TempFolder dir;
    dir.write("config.ini/inner.txt", "KD=1");
    EXPECT_EQ(IniFile(dir.file("config.ini")).read("BKKG", "KD", "fb"), "fb");
}

TEST(IniRead, EveryReadLooksAtTheFile)
{
    TempFolder dir;
    const IniFile ini(dir.file("a.ini"));
    dir.write("a.ini", "[A]\r\nK=1\r\n");
    EXPECT_EQ(ini.read("A", "K"), "1");
    dir.write("a.ini", "[A]\r\nK=2\r\n");
    EXPECT_EQ(ini.read("A", "K"), "2");
}

} // namespace
