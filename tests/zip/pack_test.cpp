// Packing one file into a new archive: the archive is standard, holds exactly
// the one entry, and a failure leaves the target folder as it was.
#include "zip/zip_builder.h"
#include "zip/zip_test_support.h"
#include "support/temp_folder.h"
#include "support/test_name.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using platform::zip::Status;
using namespace zip_test;

namespace {

class PackTest : public ::testing::Test {
protected:
    PackTest()
    {
        QDir(folder.path()).mkpath(QStringLiteral("data"));
        QDir(folder.path()).mkpath(QStringLiteral("datab"));
    }
    QString data() const { return folder.file(QStringLiteral("data/data.mdb")); }
    QString backup(const QString& name = QStringLiteral("2026-12-14.ewd")) const
    {
        return folder.file(QStringLiteral("datab/") + name);
    }
    test_support::TempFolder folder;
};

TEST_F(PackTest, DatabaseSizedFileRoundTripsAsTheOnlyEntry)
{
    const QByteArray bytes = database_like_bytes(12 * 1024 * 1024 + 77);
    write_file(data(), bytes);

    ASSERT_EQ(platform::zip::pack_file(data(), backup(), QStringLiteral("data.mdb")), Status::ok);

    const auto entries = list_entries(read_file(backup()));
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1);
    EXPECT_EQ(entries->at(0).name, QByteArray("data.mdb"));
    EXPECT_EQ(entries->at(0).size, quint32(bytes.size()));
    EXPECT_EQ(entries->at(0).crc, crc32_of(bytes));
    EXPECT_EQ(entries->at(0).method, 8) << "the archiver's default compression";
    EXPECT_LT(entries->at(0).compressed_size, quint32(bytes.size()));

    const QString out = folder.file(QStringLiteral("data/restored"));
    ASSERT_EQ(platform::zip::unpack_entry(backup(), QStringLiteral("data.mdb"), out, bytes.size()), Status::ok);
    EXPECT_TRUE(read_file(out) == bytes);
    // Nothing but the archive and the two files.
    QStringList expected{"/data:dir", "/data/data.mdb:" + QString::number(bytes.size()),
                         "/data/restored:" + QString::number(bytes.size()), "/datab:dir",
                         "/datab/2026-12-14.ewd:" + QString::number(QFileInfo(backup()).size())};
    expected.sort();
    EXPECT_EQ(listing(folder.path()), expected);
}

TEST_F(PackTest, AnotherZipToolReadsTheArchive)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty())
        GTEST_SKIP() << "no unzip on this machine";
    write_file(data(), database_like_bytes(300000));
    ASSERT_EQ(platform::zip::pack_file(data(), backup(), QStringLiteral("data.mdb")), Status::ok);
    QProcess p;
    p.start(unzip, {QStringLiteral("-t"), backup()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    p.start(unzip, {QStringLiteral("-Z1"), backup()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray("data.mdb\n"));
}

TEST_F(PackTest, AnEmptyFilePacksAndUnpacks)
{
    write_file(data(), {});
    ASSERT_EQ(platform::zip::pack_file(data(), backup(), QStringLiteral("data.mdb")), Status::ok);
    const QString out = folder.file(QStringLiteral("out"));
    ASSERT_EQ(platform::zip::unpack_entry(backup(), QStringLiteral("data.mdb"), out, 0), Status::ok);
    EXPECT_TRUE(QFileInfo::exists(out));
    EXPECT_EQ(QFileInfo(out).size(), 0);
}

TEST_F(PackTest, AnExistingArchiveIsReplaced)
{
    write_file(backup(), "an older backup of the same day");
    write_file(data(), "new bytes");
    ASSERT_EQ(platform::zip::pack_file(data(), backup(), QStringLiteral("data.mdb")), Status::ok);
    const auto entries = list_entries(read_file(backup()));
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1);
    EXPECT_EQ(entries->at(0).crc, crc32_of("new bytes"));
}

TEST_F(PackTest, NonAsciiPathsWork)
{
    const QString source = folder.file(QStringLiteral("data/笔记 本.mdb"));
    write_file(source, "内容");
    const QString target = folder.file(QStringLiteral("datab/备份 一.ewd"));
    ASSERT_EQ(platform::zip::pack_file(source, target, QStringLiteral("data.mdb")), Status::ok);
    const QString out = folder.file(QStringLiteral("data/还原"));
    ASSERT_EQ(platform::zip::unpack_entry(target, QStringLiteral("data.mdb"), out, 100), Status::ok);
    EXPECT_EQ(read_file(out), QByteArray("内容"));
}

// Each failure leaves every folder as it was: no archive, no temporary, no
// folder made, and a previous archive untouched.
struct PackFailure {
    const char* what;
    Status expected;
};

void PrintTo(const PackFailure& c, std::ostream* out) { *out << c.what; }

class PackFailureTest : public PackTest, public ::testing::WithParamInterface<PackFailure> {};

TEST_P(PackFailureTest, LeavesEverythingAsItWas)
{
    const QByteArray previous = "the previous archive";
    write_file(data(), database_like_bytes(256 * 1024));
    write_file(backup(), previous);
    QDir(folder.path()).mkpath(QStringLiteral("datab/a-folder.ewd"));

    const std::string what = GetParam().what;
    QString source = data();
    QString target = backup();
    QString entry = QStringLiteral("data.mdb");
    std::unique_ptr<FileSizeLimit> full_disk;
    if (what == "missing source")
        source = folder.file(QStringLiteral("data/nothing.mdb"));
    else if (what == "source is a folder")
        source = folder.file(QStringLiteral("datab"));
    else if (what == "missing target folder")
        target = folder.file(QStringLiteral("datab/no/such/folder/x.ewd"));
    else if (what == "target is a folder")
        target = folder.file(QStringLiteral("datab/a-folder.ewd"));
    else if (what == "target is the source")
        target = data();
    else if (what == "target is the source by another path")
        target = folder.file(QStringLiteral("datab/../data/./data.mdb"));
    else if (what == "entry name with a folder")
        entry = QStringLiteral("../data.mdb");
    else if (what == "full disk")
        full_disk = std::make_unique<FileSizeLimit>(16 * 1024);

    const QStringList before = listing(folder.path());
    const QByteArray data_before = read_file(data());
    EXPECT_EQ(platform::zip::pack_file(source, target, entry), GetParam().expected);
    full_disk.reset();

    EXPECT_EQ(listing(folder.path()), before);
    EXPECT_TRUE(read_file(data()) == data_before);
    EXPECT_EQ(read_file(backup()), previous);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackFailureTest,
    ::testing::Values(PackFailure{"missing source", Status::cannot_read},
                      PackFailure{"source is a folder", Status::cannot_read},
                      PackFailure{"missing target folder", Status::cannot_write},
                      PackFailure{"target is a folder", Status::cannot_write},
                      PackFailure{"target is the source", Status::cannot_write},
                      PackFailure{"target is the source by another path", Status::cannot_write},
                      PackFailure{"entry name with a folder", Status::cannot_write},
                      PackFailure{"full disk", Status::cannot_write}),
    named_by_what);

} // namespace
