// The names of backup and restore temporaries, and the removal of those that
// an interrupted process left: only such names, only files, never those of a
// process that still runs.
#include "platform/atomic_file/temporary_names.h"
#include "support/qstring_printer.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using platform::TemporaryKind;

// A process id that no process has (above any pid_max of Linux).
const QString gone_pid = QStringLiteral("999999999");
const QString hex = QStringLiteral("0123456789abcdef");

QString name_of(const QString& tag, const QString& pid, const QString& tail = QString())
{
    return QStringLiteral(".yanzhou-%1-%2-%3.tmp%4").arg(tag, pid, hex, tail);
}

QStringList listing(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

TEST(TemporaryNames, AFreshNameIsHiddenInItsFolderCarriesThisProcessAndIsRecognised)
{
    test_support::TempFolder folder;
    for (const TemporaryKind kind :
         {TemporaryKind::partial_archive, TemporaryKind::unpacked_notebook, TemporaryKind::kept_notebook}) {
        const QString path = platform::temporary_name(folder.path(), kind);
        const QFileInfo info(path);
        EXPECT_EQ(info.absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        EXPECT_TRUE(info.fileName().startsWith(u'.'));
        EXPECT_FALSE(path.endsWith(QStringLiteral(".ewd")));
        qint64 pid = 0;
        EXPECT_TRUE(platform::is_temporary_name(info.fileName(), &pid)) << path.toStdString();
        EXPECT_EQ(pid, qint64(::getpid()));
        EXPECT_NE(platform::temporary_name(folder.path(), kind), path) << "each name is new";
    }
}

struct NameCase {
    QString name;
    bool ours;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name.toStdString(); }

class TemporaryNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TemporaryNameTest, IsRecognisedOnlyInItsExactForm)
{
    EXPECT_EQ(platform::is_temporary_name(GetParam().name), GetParam().ours);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TemporaryNameTest,
    ::testing::Values(NameCase{name_of("backup", "42"), true}, NameCase{name_of("restoring", "42"), true},
                      NameCase{name_of("before-restore", "42"), true},
                      NameCase{name_of("restoring", "42", "-journal"), true},
                      NameCase{name_of("restoring", "42", "-wal"), true},
                      NameCase{name_of("restoring", "42", "-shm"), true},
                      NameCase{name_of("backup", "42", ".Ab3xZ9"), true},   // the archiver's own temporary
                      NameCase{"data.mdb", false}, NameCase{"2026-12-15.ewd", false},
                      NameCase{".2026-12-15.ewd.part-Ab3xZ9", false}, NameCase{"data.mdb.restoring-1x2y3z", false},
                      NameCase{"data.mdb.before-restore-1x2y3z", false}, NameCase{"notes.tmp", false},
                      NameCase{name_of("backup", "0"), false}, NameCase{name_of("backup", "042"), false},
                      NameCase{name_of("backup", "12345678901"), false}, NameCase{name_of("other", "42"), false},
                      NameCase{name_of("backup", "42").mid(1), false},
                      NameCase{name_of("backup", "42", ".ewd"), false},
                      NameCase{name_of("backup", "42", "-journal.bak"), false},
                      NameCase{name_of("backup", "42").replace("abcdef", "ABCDEF"), false},
                      NameCase{name_of("backup", "42").replace("0123", "012"), false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(LeftoverRemoval, RemovesOnlyTheFilesOfProcessesThatAreGone)
{
    test_support::TempFolder folder;
    const QString mine = QString::number(::getpid());
    const QString running = QString::number(::getppid());
    const QStringList leftovers = {
        name_of("backup", gone_pid),
        name_of("backup", gone_pid, ".Q1w2E3"),
        name_of("restoring", gone_pid),
        name_of("restoring", gone_pid, "-journal"),
        name_of("before-restore", gone_pid),
        name_of("before-restore", mine),
    };
    const QStringList kept_files = {
        name_of("restoring", running),   // another instance at work
        "data.mdb", "2026-12-15.ewd", "notes.tmp", ".2026-12-15.ewd.part-Ab3xZ9", "data.mdb.before-restore-1x2y3z",
    };
    for (const QString& name : leftovers + kept_files)
        touch(folder.file(name));
    const QString a_folder = name_of("backup", gone_pid, ".F0lder");
    ASSERT_TRUE(QDir(folder.path()).mkdir(a_folder));
    const QString a_link = name_of("restoring", gone_pid, "-wal");
    const QString outside = folder.file("outside/target");
    ASSERT_TRUE(QDir(folder.path()).mkdir("outside"));
    touch(outside);
    ASSERT_TRUE(QFile::link(outside, folder.file(a_link)));

    EXPECT_EQ(platform::remove_leftover_temporaries(folder.path()), leftovers.size());

    QStringList expected = kept_files + QStringList{a_folder, a_link, "outside"};
    expected.sort();
    EXPECT_EQ(listing(folder.path()), expected);
    EXPECT_TRUE(QFileInfo::exists(outside)) << "a link is never followed";
}

TEST(LeftoverRemoval, AMissingFolderRemovesNothing)
{
    test_support::TempFolder folder;
    EXPECT_EQ(platform::remove_leftover_temporaries(folder.file("missing")), 0);
}

} // namespace
