// The table of config.ini's keys: every section, stored name and default as
// the file has always held them, and reading and writing the file through it.
#include "platform/gbk/gbk.h"
#include "platform/program_folder/program_folder.h"
#include "store/config.h"
#include "support/qstring_printer.h"
#include "support/temp_folder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

namespace keys = store::settings;
using test_support::TempFolder;

struct Row {
    const char* section;
    const char* key;
    const char* fallback;
};

// Written out by hand: a change of the table that renames a key or moves a
// default shows here.
const Row stored[] = {
    {"PFSZ", "PF", "1"},
    {"PFSZ", "TX", "0"},
    {"PFSZ", "TM", "255"},
    {"KNSZ", "BKBC", "0"},
    {"KNSZ", "PFTB", "0"},
    {"KNSZ", "KJQD", "0"},
    {"KNSZ", "FDTB", ""},
    {"BKKG", "KD", ""},
    {"BKKG", "GD", ""},
    {"FWJL", "FL", ""},
    {"FWJL", "WZ", ""},
    {"FWJL", "ZB", ""},
    {"BJCS", "SFKQBCYS", "0"},
    {"BJCS", "DX", "12"},
    {"BJCS", "ZTMC", "宋体"},
    {"BJCS", "WBYS", "0"},
    {"BJCS", "BJYS", "16777215"},
    {"BJCS", "HG", "0"},
    {"BJCS", "XMSY", "0"},
    {"BJCS", "SHSJ", "10"},
    {"BJCS", "FSHSJ", "0"},
    {"BJCS", "YSJ", "0"},
    {"BJCS", "DQFS", "1"},
    {"SJKSZ", "SJKMM", "torvek5381.."},
};

class SettingsTable : public ::testing::Test {
protected:
    SettingsTable()
    {
        folder.make_program_folders();
        platform::set_program_folder(folder.path());
    }
    QByteArray config_bytes() const { return folder.read("config/config.ini"); }

    TempFolder folder;
};

TEST_F(SettingsTable, HoldsEveryStoredSectionKeyAndDefault)
{
    ASSERT_EQ(std::size(keys::all), std::size(stored));
    std::set<std::pair<QString, QString>> seen;
    for (std::size_t i = 0; i < std::size(stored); ++i) {
        const store::Setting& s = keys::all[i];
        EXPECT_EQ(s.section.toString(), QString::fromUtf8(stored[i].section)) << i;
        EXPECT_EQ(s.key.toString(), QString::fromUtf8(stored[i].key)) << i;
        EXPECT_EQ(s.fallback.toString(), QString::fromUtf8(stored[i].fallback)) << stored[i].key;
        EXPECT_TRUE(seen.insert({s.section.toString(), s.key.toString()}).second) << stored[i].key << " twice";
    }
    // A few of the table's names, as their readers use them.
    EXPECT_EQ(keys::transparency.key, u"TM");
    EXPECT_EQ(keys::floating_picture.key, u"FDTB");
    EXPECT_EQ(keys::last_caret.key, u"ZB");
    EXPECT_EQ(keys::format_first_indent.key, u"SHSJ");
}

TEST_F(SettingsTable, WithoutTheFileEveryKeyGivesItsDefault)
{
    QStringList defaults;
    for (const Row& row : stored)
        defaults << QString::fromUtf8(row.fallback);
    for (std::size_t i = 0; i < std::size(stored); ++i) {
        EXPECT_EQ(store::config_text(keys::all[i]), QString::fromUtf8(stored[i].fallback)) << stored[i].key;
        EXPECT_EQ(store::config_text(keys::all[i], QStringLiteral("own")), QStringLiteral("own")) << stored[i].key;
    }
    EXPECT_EQ(store::config_texts({std::begin(keys::all), std::end(keys::all)}), defaults);
    EXPECT_EQ(store::config_int(keys::transparency), 255);
    EXPECT_EQ(store::config_int(keys::window_width, QStringLiteral("760")), 760);
    EXPECT_EQ(store::config_int(keys::last_caret), 0);
    EXPECT_EQ(store::database_password(), QStringLiteral("torvek5381.."));
    EXPECT_FALSE(QFile::exists(folder.file("config/config.ini"))) << "reading makes no file";
}

// Each key written through the table lands under its section with its stored
// name, byte for byte, and reads back.
TEST_F(SettingsTable, WritesEveryKeyUnderItsSectionByteForByte)
{
    QByteArray expected;
    QByteArray section;
    QStringList values;
    for (std::size_t i = 0; i < std::size(stored); ++i) {
        const QString value = QStringLiteral("值%1").arg(i);
        values << value;
        ASSERT_TRUE(store::write_config(keys::all[i], value)) << stored[i].key;
        if (section != stored[i].section) {
            section = stored[i].section;
            expected += "[" + section + "]\r\n";
        }
        expected += QByteArray(stored[i].key) + "=" + platform::gbk::encode(value) + "\r\n";
    }
    EXPECT_EQ(config_bytes(), expected);

    for (std::size_t i = 0; i < std::size(stored); ++i)
        EXPECT_EQ(store::config_text(keys::all[i]), values[i]) << stored[i].key;
    EXPECT_EQ(store::config_texts({std::begin(keys::all), std::end(keys::all)}), values);
}

// A file written on Windows, with its own letter case and spacing, reads
// through the table; several keys in one write change only their own lines.
TEST_F(SettingsTable, ReadsAWindowsFileAndWritesSeveralKeysInPlace)
{
    folder.write("config/config.ini",
                 platform::gbk::encode(QStringLiteral("[fwjl]\r\nfl = 日记\r\nWz=第一天\r\nzb=12\r\n"
                                                      "[Bjcs]\r\nsfkqbcys=1\r\nDx=20\r\n")));
    EXPECT_EQ(store::config_texts({keys::last_catalog, keys::last_record, keys::last_caret, keys::format_size,
                                      keys::format_font_name}),
              QStringList({"日记", "第一天", "12", "20", "宋体"}));
    EXPECT_EQ(store::config_int(keys::keep_format), 1);
    EXPECT_EQ(store::config_int(keys::last_caret), 12);

    ASSERT_TRUE(store::write_config_all({{keys::last_record, QStringLiteral("周记")}, {keys::last_caret, "3"}}));
    EXPECT_EQ(config_bytes(),
              platform::gbk::encode(QStringLiteral("[fwjl]\r\nfl = 日记\r\nWz=周记\r\nzb=3\r\n"
                                                   "[Bjcs]\r\nsfkqbcys=1\r\nDx=20\r\n")));
    // One refused value keeps every key as it was.
    const QByteArray before = config_bytes();
    EXPECT_FALSE(store::write_config_all({{keys::last_caret, "4"}, {keys::last_record, QStringLiteral("two\nlines")}}));
    EXPECT_EQ(config_bytes(), before);
}

} // namespace
