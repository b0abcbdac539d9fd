// Reading one named entry: only the plain entry named exactly so is ever
// written, only to the file the caller names, and every hostile archive gives
// its own failure with nothing written anywhere.
#include "zip/zip_builder.h"
#include "zip/zip_test_support.h"
#include "support/temp_folder.h"
#include "support/test_name.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using platform::zip::Status;
using namespace zip_test;

namespace {

const QByteArray payload = "SQLite format 3\0 and the rest of a small notebook";
constexpr qint64 ceiling = 1024 * 1024;

RawEntry plain(const QByteArray& name, const QByteArray& data = payload)
{
    RawEntry e;
    e.name = name;
    e.data = data;
    return e;
}

struct Hostile {
    const char* what;
    std::function<QByteArray()> archive;
    Status expected;
};

void PrintTo(const Hostile& c, std::ostream* out) { *out << c.what; }

QByteArray truncated()
{
    const QByteArray whole = build_zip({plain("data.mdb", database_like_bytes(4000))});
    return whole.left(whole.size() * 6 / 10);
}

QByteArray cut_entry_data()
{
    // The end record and the directory survive, the entry's data does not.
    RawEntry e = plain("data.mdb", database_like_bytes(4000));
    e.deflate = true;
    QByteArray whole = build_zip({e});
    const qsizetype directory = whole.indexOf(QByteArray("PK\x01\x02", 4));
    whole.replace(40, directory - 60, QByteArray(directory - 60, '\0'));
    return whole;
}

const Hostile hostile[] = {
    {"not a zip", [] { return QByteArray("just some text, no archive at all\n").repeated(20); }, Status::not_an_archive},
    {"empty file", [] { return QByteArray(); }, Status::not_an_archive},
    {"empty zip", [] { return build_zip({}); }, Status::no_such_entry},
    {"no such entry", [] { return build_zip({plain("other.txt")}); }, Status::no_such_entry},
    {"name differs in case", [] { return build_zip({plain("DATA.MDB")}); }, Status::no_such_entry},
    {"dot dot path", [] { return build_zip({plain("../data.mdb")}); }, Status::no_such_entry},
    {"absolute path", [] { return build_zip({plain("/tmp/data.mdb")}); }, Status::no_such_entry},
    {"in a folder", [] { return build_zip({plain("data/data.mdb")}); }, Status::no_such_entry},
    {"symlink named as asked",
     [] {
         RawEntry e = plain("data.mdb", "/etc/passwd");
         e.unix_mode = 0120777;
         return build_zip({e});
     },
     Status::refused_entry},
    {"folder named as asked",
     [] {
         RawEntry e = plain("data.mdb", {});
         e.unix_mode = 040755;
         return build_zip({e});
     },
     Status::refused_entry},
    {"MS-DOS folder named as asked",
     [] {
         RawEntry e = plain("data.mdb", {});
         e.system = 0;
         e.unix_mode = 0;
         e.dos_attributes = 0x10;
         return build_zip({e});
     },
     Status::refused_entry},
    {"encrypted entry",
     [] {
         RawEntry e = plain("data.mdb", QByteArray(12, 'h') + payload);
         e.flags = 1;
         return build_zip({e});
     },
     Status::refused_entry},
    {"two entries of the name", [] { return build_zip({plain("data.mdb"), plain("data.mdb", "other")}); }, Status::damaged},
    {"truncated archive", truncated, Status::not_an_archive},
    {"entry data cut away", cut_entry_data, Status::damaged},
    {"declared size smaller than the data",
     [] {
         RawEntry e = plain("data.mdb", database_like_bytes(5000));
         e.deflate = true;
         e.declared_size = 1000;
         return build_zip({e});
     },
     Status::damaged},
    {"declared size larger than the data",
     [] {
         RawEntry e = plain("data.mdb", database_like_bytes(5000));
         e.deflate = true;
         e.declared_size = 9000;
         return build_zip({e});
     },
     Status::damaged},
    {"stored entry longer than declared",
     [] {
         RawEntry e = plain("data.mdb", database_like_bytes(5000));
         e.declared_size = 100;
         return build_zip({e});
     },
     Status::damaged},
    {"wrong CRC",
     [] {
         RawEntry e = plain("data.mdb");
         e.crc = crc32_of(payload) ^ 1;
         return build_zip({e});
     },
     Status::damaged},
    {"unknown compression method",
     [] {
         RawEntry e = plain("data.mdb");
         e.method = 99;
         return build_zip({e});
     },
     Status::damaged},
    {"highly compressed entry over the ceiling",
     [] {
         RawEntry e = plain("data.mdb", QByteArray(8 * 1024 * 1024, '\0'));
         e.deflate = true;
         return build_zip({e});
     },
     Status::too_large},
    {"compression bomb declaring a small size",
     [] {
         RawEntry e = plain("data.mdb", QByteArray(64 * 1024 * 1024, '\0'));
         e.deflate = true;
         e.declared_size = 1000;
         e.crc = crc32_of(QByteArray(1000, '\0'));
         return build_zip({e});
     },
     Status::damaged},
};

class HostileArchiveTest : public ::testing::TestWithParam<Hostile> {
protected:
    test_support::TempFolder folder;
};

TEST_P(HostileArchiveTest, GivesItsFailureAndWritesNothing)
{
    QDir(folder.path()).mkpath(QStringLiteral("archives"));
    QDir(folder.path()).mkpath(QStringLiteral("data"));
    const QString archive = folder.file(QStringLiteral("archives/x.ewd"));
    write_file(archive, GetParam().archive());
    const QString target = folder.file(QStringLiteral("data/data.mdb.restore"));
    const bool tmp_had_it = QFileInfo::exists(QStringLiteral("/tmp/data.mdb"));
    const QStringList before = listing(folder.path());

    EXPECT_EQ(platform::zip::unpack_entry(archive, QStringLiteral("data.mdb"), target, ceiling), GetParam().expected);

    EXPECT_EQ(listing(folder.path()), before);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/tmp/data.mdb")), tmp_had_it);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileArchiveTest, ::testing::ValuesIn(hostile), named_by_what);

class UnpackTest : public ::testing::Test {
protected:
    QString archive_of(const QList<RawEntry>& entries)
    {
        const QString path = folder.file(QStringLiteral("x.ewd"));
        write_file(path, build_zip(entries));
        return path;
    }
    QString target() const { return folder.file(QStringLiteral("out.mdb")); }
    test_support::TempFolder folder;
};

TEST_F(UnpackTest, ReadsOnlyTheNamedEntryAmongOthers)
{
    RawEntry packed = plain("data.mdb", database_like_bytes(70000));
    packed.deflate = true;
    const QString archive = archive_of({plain("../data.mdb", "evil"), plain("readme.txt", "hi"), packed,
                                        plain("/tmp/data.mdb", "evil")});
    ASSERT_EQ(platform::zip::unpack_entry(archive, QStringLiteral("data.mdb"), target(), ceiling), Status::ok);
    EXPECT_TRUE(read_file(target()) == packed.data);
    EXPECT_EQ(listing(folder.path()),
              QStringList({"/out.mdb:70000", "/x.ewd:" + QString::number(QFileInfo(archive).size())}));
}

TEST_F(UnpackTest, AnEntryExactlyAtTheCeilingIsRead)
{
    const QString archive = archive_of({plain("data.mdb")});
    EXPECT_EQ(platform::zip::unpack_entry(archive, QStringLiteral("data.mdb"), target(), payload.size() - 1),
              Status::too_large);
    EXPECT_FALSE(QFileInfo::exists(target()));
    EXPECT_EQ(platform::zip::unpack_entry(archive, QStringLiteral("data.mdb"), target(), payload.size()), Status::ok);
    EXPECT_EQ(read_file(target()), payload);
}

TEST_F(UnpackTest, AnExistingTargetIsNeverTouched)
{
    const QString archive = archive_of({plain("data.mdb")});
    write_file(target(), "keep me");
    EXPECT_EQ(platform::zip::unpack_entry(archive, QStringLiteral("data.mdb"), target(), ceiling), Status::cannot_write);
    EXPECT_EQ(read_file(target()), QByteArray("keep me"));
}

TEST_F(UnpackTest, ATargetThatIsALinkIsNotFollowed)
{
    const QString archive = archive_of({plain("data.mdb")});
    const QString elsewhere = folder.file(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::link(elsewhere, target()));
    EXPECT_EQ(platform::zip::unpack_entry(archive, QStringLiteral("data.mdb"), target(), ceiling), Status::cannot_write);
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
}

TEST_F(UnpackTest, MissingArchiveOrFolderCannotBeRead)
{
    EXPECT_EQ(platform::zip::unpack_entry(folder.file("none.ewd"), QStringLiteral("data.mdb"), target(), ceiling),
              Status::cannot_read);
    EXPECT_EQ(platform::zip::unpack_entry(folder.path(), QStringLiteral("data.mdb"), target(), ceiling),
              Status::cannot_read);
    EXPECT_FALSE(QFileInfo::exists(target()));
}

TEST_F(UnpackTest, OnlyAPlainNameMayBeAskedFor)
{
    const QString archive = archive_of({plain("../data.mdb"), plain("a/b")});
    for (const char* name : {"../data.mdb", "a/b", "", ".", "..", "a\\b"})
        EXPECT_EQ(platform::zip::unpack_entry(archive, QString::fromLatin1(name), target(), ceiling),
                  Status::no_such_entry)
            << name;
    EXPECT_FALSE(QFileInfo::exists(target()));
}

TEST_F(UnpackTest, AFullDiskLeavesNoPartialFile)
{
    RawEntry e = plain("data.mdb", database_like_bytes(400000));
    e.deflate = true;
    const QString archive = archive_of({e});
    Status status;
    {
        FileSizeLimit full_disk(64 * 1024);
        status = platform::zip::unpack_entry(archive, QStringLiteral("data.mdb"), target(), ceiling);
    }
    EXPECT_EQ(status, Status::cannot_write);
    EXPECT_FALSE(QFileInfo::exists(target()));
}

} // namespace
