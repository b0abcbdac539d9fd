// A settings file saved by an editor on Windows may start with a UTF-8 byte
// order mark: the first section reads as any other, a write changes it in
// place (never a second copy at the end) and leaves the mark out. A file over
// the size cap is told apart from a missing one, and never touched.
#include "platform/gbk/gbk.h"
#include "platform/ini/ini_file.h"
#include "support/qstring_printer.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using platform::IniFile;
using test_support::TempFolder;

const QByteArray mark = QByteArrayLiteral("\xEF\xBB\xBF");

struct MarkCase {
    const char* name;
    QByteArray bytes;
    const char* section;
    const char* key;
    QString expected;
};

void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

class ByteOrderMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ByteOrderMark, IsSkippedOnlyBeforeTheFirstLine)
{
    TempFolder dir;
    dir.write("config.ini", GetParam().bytes);
    EXPECT_EQ(IniFile(dir.file("config.ini")).read(GetParam().section, GetParam().key, "fb"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ByteOrderMark,
    ::testing::Values(
        MarkCase{"first_section", mark + "[SJKSZ]\r\nSJKMM=another key\r\n[FWJL]\r\nFL=a\r\n", "SJKSZ", "SJKMM", "another key"},
        MarkCase{"later_section", mark + "[SJKSZ]\r\nSJKMM=k\r\n[FWJL]\r\nFL=a\r\n", "FWJL", "FL", "a"},
        MarkCase{"lower_case_and_lf", mark + "[sjksz]\nsjkmm = k \n", "SJKSZ", "SJKMM", "k"},
        MarkCase{"blank_line_first", mark + "\r\n[A]\r\nK=1\r\n", "A", "K", "1"},
        MarkCase{"gbk_value", mark + "[FWJL]\r\nFL=" + platform::gbk::encode(QStringLiteral("日记")) + "\r\n", "FWJL", "FL",
                 QStringLiteral("日记")},
        MarkCase{"only_the_mark", mark, "A", "K", "fb"},
        // Only one mark, and only at the very start, is the editor's.
        MarkCase{"two_marks", mark + mark + "[A]\r\nK=1\r\n", "A", "K", "fb"},
        MarkCase{"mark_on_a_later_line", "[A]\r\n" + mark + "K=1\r\n", "A", "K", "fb"},
        MarkCase{"half_a_mark", "\xEF\xBB[A]\r\nK=1\r\n", "A", "K", "fb"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteOrderMarkWrite, TheFirstSectionChangesInPlaceAndTheMarkGoes)
{
    TempFolder dir;
    dir.write("config.ini", mark + "[FWJL]\r\nFL=a\r\nWZ=b\r\n\r\n[PFSZ]\r\nPF=3\r\n");
    IniFile ini(dir.file("config.ini"));
    ASSERT_TRUE(ini.write("FWJL", "FL", "c"));
    EXPECT_EQ(dir.read("config.ini"), "[FWJL]\r\nFL=c\r\nWZ=b\r\n\r\n[PFSZ]\r\nPF=3\r\n");
    ASSERT_TRUE(ini.write_all({{"FWJL", "ZB", "7"}, {"PFSZ", "PF", "2"}}));
    EXPECT_EQ(dir.read("config.ini"), "[FWJL]\r\nFL=c\r\nWZ=b\r\nZB=7\r\n\r\n[PFSZ]\r\nPF=2\r\n");
}

TEST(ByteOrderMarkWrite, AWriteOfWhatIsThereLeavesTheFileAsItIs)
{
    TempFolder dir;
    const QByteArray bytes = mark + "[SJKSZ]\r\nSJKMM=k\r\n";
    dir.write("config.ini", bytes);
    EXPECT_TRUE(IniFile(dir.file("config.ini")).write("sjksz", "SJKMM", "k"));
    EXPECT_EQ(dir.read("config.ini"), bytes);
}

TEST(IniSizeCap, TellsAFileOverTheCapFromAnyOther)
{
    TempFolder dir;
    const QByteArray fits = QByteArray(IniFile::max_size - 2, ';') + "\r\n";
    dir.write("fits.ini", fits);
    dir.write("over.ini", fits + "x");
    dir.write("folder.ini/inner", "x");
    dir.write("marked.ini", mark + fits.mid(3));
    EXPECT_FALSE(IniFile(dir.file("fits.ini")).too_large());
    EXPECT_FALSE(IniFile(dir.file("marked.ini")).too_large());
    EXPECT_TRUE(IniFile(dir.file("over.ini")).too_large());
    EXPECT_FALSE(IniFile(dir.file("missing.ini")).too_large());
    EXPECT_FALSE(IniFile(dir.file("folder.ini")).too_large());

    IniFile over(dir.file("over.ini"));
    EXPECT_EQ(over.read("A", "K", "fb"), "fb");
    EXPECT_FALSE(over.write("A", "K", "1"));
    EXPECT_EQ(dir.read("over.ini"), fits + "x");
}

} // namespace
