// Writing settings: one value changes, every other byte stays, and a failed
// write never damages the file that was there.
#include "platform/gbk/gbk.h"
#include "platform/ini/ini_file.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using platform::IniFile;
using test_support::TempFolder;

QByteArray fixture_bytes(const QString& name)
{
    QFile file(test_support::fixture("ini/" + name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray gbk(const QString& text)
{
    return platform::gbk::encode(text);
}

// A copy of a fixture in a temporary folder, to be written to.
struct IniCopy {
    explicit IniCopy(const QString& fixture) : original(fixture_bytes(fixture))
    {
        dir.write("config/config.ini", original);
    }
    QString path() const { return dir.file("config/config.ini"); }
    QByteArray bytes() const { return dir.read("config/config.ini"); }
    QStringList folder() const { return QDir(dir.file("config")).entryList(QDir::Files | QDir::Hidden); }

    TempFolder dir;
    QByteArray original;
};

TEST(IniWrite, CreatesAMissingFileWithCrlfLines)
{
    TempFolder dir;
    dir.make_program_folders();
    IniFile ini(dir.file("config/config.ini"));
    ASSERT_TRUE(ini.write("BKKG", "KD", "800"));
    ASSERT_TRUE(ini.write("BKKG", "GD", "600"));
    ASSERT_TRUE(ini.write("FWJL", "FL", QStringLiteral("日记")));
    EXPECT_EQ(dir.read("config/config.ini"),
              gbk(QStringLiteral("[BKKG]\r\nKD=800\r\nGD=600\r\n[FWJL]\r\nFL=日记\r\n")));
}

TEST(IniWrite, MissingFolderIsAFailure)
{
    TempFolder dir;
    IniFile ini(dir.file("config/config.ini"));
    EXPECT_FALSE(ini.write("BKKG", "KD", "800"));
    EXPECT_FALSE(QFileInfo::exists(dir.file("config")));
}

struct EditCase {
    const char* section;
    const char* key;
    const char* value;
    const char* old_text; // what the file said (UTF-8 here, GBK in the file)
    const char* new_text; // what it says afterwards
};

TEST(IniWrite, ChangesOnlyWhatItMust)
{
    const EditCase cases[] = {
        // an existing value is replaced in place, the name's case and spacing kept
        {"BKKG", "GD", "700", "  gD =  600  \r\n", "  gD =  700\r\n"},
        {"bkkg", "kd", "1024", "Kd=800\r\n", "Kd=1024\r\n"},
        {"FWJL", "FL", "新", "FL=日记\r\n", "FL=新\r\n"},   // the first FL, not fl=
        {"FWJL", "WZ", "", "WZ=第一天 = 晴; 有风\r\n", "WZ=\r\n"},
        // a missing key goes after the last key of its section
        {"FWJL", "NEW", "值", "fl=不应读到\r\n", "fl=不应读到\r\nNEW=值\r\n"},
        {"pfsz", "XX", "x", "TM=200\r\n", "TM=200\r\nXX=x\r\n"}, // the first [PFSZ]
        {"BKKG", "这一行", "有值", "  gD =  600  \r\n", "  gD =  600  \r\n这一行=有值\r\n"},
    };
    for (const EditCase& c : cases) {
        IniCopy copy("windows.ini");
        IniFile ini(copy.path());
        const QByteArray old_line = gbk(QString::fromUtf8(c.old_text));
        ASSERT_EQ(copy.original.count(old_line), 1) << c.old_text;
        ASSERT_TRUE(ini.write(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value)));
        QByteArray expected = copy.original;
        expected.replace(old_line, gbk(QString::fromUtf8(c.new_text)));
        EXPECT_EQ(copy.bytes(), expected) << c.section << "/" << c.key;
        EXPECT_EQ(ini.read(QString::fromUtf8(c.section), QString::fromUtf8(c.key), "fb"), QString::fromUtf8(c.value));
    }
}

TEST(IniWrite, AppendsAMissingSectionAtTheEnd)
{
    IniCopy copy("windows.ini");
    IniFile ini(copy.path());
    ASSERT_TRUE(ini.write("BJCS", "ZT", QStringLiteral("宋体")));
    EXPECT_EQ(copy.bytes(), copy.original + gbk(QStringLiteral("[BJCS]\r\nZT=宋体\r\n")));
}

struct LayoutCase {
    QByteArray before;
    const char* section;
    const char* key;
    QByteArray after;
};

TEST(IniWrite, KeepsTheLineEndsThatAreThere)
{
    const LayoutCase cases[] = {
        {"[A]\nX=1\n", "A", "X", "[A]\nX=9\n"},
        {"[A]\nX=1\n", "A", "Y", "[A]\nX=1\nY=9\r\n"},
        {"[A]\r\nX=1", "A", "Y", "[A]\r\nX=1\r\nY=9\r\n"},         // last line had no line end
        {"[A]\r\nX=1", "B", "Y", "[A]\r\nX=1\r\n[B]\r\nY=9\r\n"},
        {"[A]", "A", "Y", "[A]\r\nY=9\r\n"},
        {"[A]\r\n\r\n[B]\r\n", "A", "Y", "[A]\r\nY=9\r\n\r\n[B]\r\n"},
        {"; only a comment\r\n", "A", "Y", "; only a comment\r\n[A]\r\nY=9\r\n"},
        {"", "A", "Y", "[A]\r\nY=9\r\n"},
    };
    for (const LayoutCase& c : cases) {
        TempFolder dir;
        dir.write("a.ini", c.before);
        IniFile ini(dir.file("a.ini"));
        ASSERT_TRUE(ini.write(c.section, c.key, "9"));
        EXPECT_EQ(dir.read("a.ini"), c.after) << c.before.toStdString();
    }
}

TEST(IniWrite, ChineseValuesRoundTrip)
{
    const char* values[] = {
        "日记", "第一天 = 晴; 有风", "€100", "D:\\图片\\猫.jpg", "", "a=b=c", "；全角分号", "ⅰ·—é", "宋体",
    };
    TempFolder dir;
    IniFile ini(dir.file("config.ini"));
    for (const char* value : values) {
        ASSERT_TRUE(ini.write("FWJL", "WZ", QString::fromUtf8(value))) << value;
        EXPECT_EQ(ini.read("FWJL", "WZ", "fb"), QString::fromUtf8(value));
    }
    ASSERT_TRUE(ini.write(QStringLiteral("目录"), QStringLiteral("名称"), QStringLiteral("值")));
    EXPECT_EQ(ini.read(QStringLiteral("目录"), QStringLiteral("名称")), QStringLiteral("值"));
}

struct RefusedCase {
    QString section;
    QString key;
    QString value;
};

TEST(IniWrite, RefusesWhatCannotBeStoredAndLeavesTheFileAlone)
{
    const RefusedCase cases[] = {
        {"FWJL", "WZ", "line\nbreak"},
        {"FWJL", "WZ", "line\rbreak"},
        {"FWJL", "WZ", "line\r\nbreak"},
        {"FWJL", "WZ", QStringLiteral("emoji 😀")},
        {"FWJL", "WZ", QStringLiteral("한국어")},
        {"FWJL", "WZ", QString("nul") + QChar(u'\0')},
        {"FWJL", "W=Z", "1"},
        {"FWJL", "W\nZ", "1"},
        {"FWJL", "", "1"},
        {"FWJL", "  ", "1"},
        {"FWJL", "[WZ", "1"},
        {"FWJL", ";WZ", "1"},
        {"FWJL", QStringLiteral("键😀"), "1"},
        {"FW]JL", "WZ", "1"},
        {"FW\nJL", "WZ", "1"},
        {"", "WZ", "1"},
        {QStringLiteral("节😀"), "WZ", "1"},
    };
    for (const RefusedCase& c : cases) {
        IniCopy copy("windows.ini");
        IniFile ini(copy.path());
        EXPECT_FALSE(ini.write(c.section, c.key, c.value)) << c.section.toStdString() << "/" << c.key.toStdString();
        EXPECT_EQ(copy.bytes(), copy.original);
        EXPECT_EQ(copy.folder(), QStringList{"config.ini"});

        TempFolder empty;
        EXPECT_FALSE(IniFile(empty.file("new.ini")).write(c.section, c.key, c.value));
        EXPECT_FALSE(QFileInfo::exists(empty.file("new.ini")));
    }
}

TEST(IniWrite, KeepsDamagedLinesByteForByte)
{
    IniCopy copy("damaged.ini");
    IniFile ini(copy.path());
    ASSERT_TRUE(ini.write("FWJL", "ZB", "8"));
    QByteArray expected = copy.original;
    expected.replace("ZB=7\r\n", "ZB=8\r\n");
    EXPECT_EQ(copy.bytes(), expected);

    ASSERT_TRUE(ini.write("BKKG", "NEW", "1"));
    expected.replace("GD=569\r\n\xff\xfe=\x80\r\n", "GD=569\r\n\xff\xfe=\x80\r\nNEW=1\r\n");
    EXPECT_EQ(copy.bytes(), expected);

    ASSERT_TRUE(ini.write("KNSZ", "PFTB", "1")); // the file ends with a lone lead byte
    EXPECT_EQ(copy.bytes(), expected + "\r\n[KNSZ]\r\nPFTB=1\r\n");
    EXPECT_EQ(ini.read("KNSZ", "PFTB"), "1");
}

TEST(IniWrite, RefusesToGrowPastTheSizeLimit)
{
    TempFolder dir;
    const QByteArray big = "[A]\r\n" + QByteArray(IniFile::max_size - 20, ';') + "\r\n";
    dir.write("a.ini", big);
    IniFile ini(dir.file("a.ini"));
    EXPECT_FALSE(ini.write("A", "K", QString(40, u'x')));
    EXPECT_EQ(dir.read("a.ini"), big);

    dir.write("huge.ini", big + QByteArray(100, ';'));
    EXPECT_FALSE(IniFile(dir.file("huge.ini")).write("A", "K", "1"));
    EXPECT_EQ(dir.read("huge.ini"), big + QByteArray(100, ';'));
}

TEST(IniWrite, KeepsTheFilePermissions)
{
    IniCopy copy("windows.ini");
    QFile::setPermissions(copy.path(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(IniFile(copy.path()).write("BKKG", "KD", "1"));
    const QFile::Permissions unix_bits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(copy.path()) & unix_bits, QFile::ReadOwner | QFile::WriteOwner);
}

// What a crash between writing the temporary and renaming it leaves: a stray
// temporary beside the settings file. The settings file is untouched by it,
// and later writes go on as normal.
TEST(IniWrite, StrayTemporaryFromACrashLeavesTheFileWhole)
{
    IniCopy copy("windows.ini");
    copy.dir.write("config/config.ini.Ab12Cd", copy.original.left(40));
    IniFile ini(copy.path());
    EXPECT_EQ(ini.read("FWJL", "FL"), QStringLiteral("日记"));
    ASSERT_TRUE(ini.write("FWJL", "ZB", "99"));
    QByteArray expected = copy.original;
    expected.replace("ZB=12\r\n", "ZB=99\r\n");
    EXPECT_EQ(copy.bytes(), expected);
    EXPECT_EQ(copy.dir.read("config/config.ini.Ab12Cd"), copy.original.left(40));
}

TEST(IniWrite, FolderInPlaceOfTheFileIsAFailure)
{
    TempFolder dir;
    dir.write("config.ini/keep.txt", "kept");
    IniFile ini(dir.file("config.ini"));
    EXPECT_FALSE(ini.write("BKKG", "KD", "1"));
    EXPECT_TRUE(QFileInfo(dir.file("config.ini")).isDir());
    EXPECT_EQ(dir.read("config.ini/keep.txt"), "kept");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"config.ini"});
}

// The disk fills up while the new file is written: a file-size limit makes the
// write of the temporary fail half-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

TEST(IniWrite, DiskFullWhileWritingLeavesTheOldFile)
{
    // A small file goes through the write buffer, a big one straight out.
    for (const int length : {4000, 40000}) {
        IniCopy copy("windows.ini");
        IniFile ini(copy.path());
        bool written = true;
        {
            FileSizeLimit limit(copy.original.size() + 16);
            written = ini.write("FWJL", "WZ", QString(length, u'长'));
        }
        EXPECT_FALSE(written) << length;
        EXPECT_EQ(copy.bytes(), copy.original);
        EXPECT_EQ(copy.folder(), QStringList{"config.ini"}); // no temporary left behind
    }
}

TEST(IniWrite, ReadOnlyFolderIsAFailure)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    IniCopy copy("windows.ini");
    const QString folder = copy.dir.file("config");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const bool written = IniFile(copy.path()).write("BKKG", "KD", "1");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(written);
    EXPECT_EQ(copy.bytes(), copy.original);
    EXPECT_EQ(copy.folder(), QStringList{"config.ini"});
}

} // namespace
