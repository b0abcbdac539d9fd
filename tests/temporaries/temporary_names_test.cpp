// The names of backup and restore temporaries, and the removal of those that
// an interrupted process left: only such names, only files, never those of a
// process that still runs.
#include "platform/atomic_file/process_temporaries.h"
#include "tools/temporary_names.h"
#include "support/qstring_printer.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using tools::backup::TemporaryKind;
using tools::backup::is_temporary_name;
using tools::backup::remove_leftover_temporaries;
using tools::backup::temporary_name;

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
        const QString path = temporary_name(folder.path(), kind);
        const QFileInfo info(path);
        EXPECT_EQ(info.absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        EXPECT_TRUE(info.fileName().startsWith(u'.'));
        EXPECT_FALSE(path.endsWith(QStringLiteral(".ewd")));
        qint64 pid = 0;
        EXPECT_TRUE(is_temporary_name(info.fileName(), &pid)) << path.toStdString();
        EXPECT_EQ(pid, qint64(::getpid()));
        EXPECT_NE(temporary_name(folder.path(), kind), path) << "each name is new";
    }
}

struct NameCase {
    QString name;
    bool ours;
};

// Line breaks, blanks and NUL shown as escapes, so that every case has a name of its own.
std::string shown(const QString& name)
{
    QString text = name;
    text.replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"));
    text.replace(u' ', QStringLiteral("\\x20")).replace(QChar(0), QStringLiteral("\\0"));
    return text.toStdString();
}

void PrintTo(const NameCase& c, std::ostream* out) { *out << shown(c.name); }

class TemporaryNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TemporaryNameTest, IsRecognisedOnlyInItsExactForm)
{
    EXPECT_EQ(is_temporary_name(GetParam().name), GetParam().ours);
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
                      NameCase{name_of("backup", "42").replace("0123", "012"), false},
                      // the whole name and nothing more: no line break or blank after it
                      NameCase{name_of("backup", "300000") + "\n", false},
                      NameCase{name_of("backup", "300000", "-journal") + "\n", false},
                      NameCase{name_of("backup", "300000") + "\r\n", false},
                      NameCase{name_of("backup", "300000") + " ", false},
                      NameCase{"\n" + name_of("backup", "300000"), false},
                      NameCase{name_of("backup", "300000") + "\n" + name_of("backup", "300000"), false},
                      NameCase{name_of("backup", "300000").replace("-0123", "\n-0123"), false},
                      NameCase{name_of("backup", "300000", ".Ab3xZ9\n"), false},
                      NameCase{name_of("backup", "300000", ".Ab3xZ"), false},
                      NameCase{name_of("backup", "300000", "-walx"), false},
                      NameCase{name_of("backup", "300000") + QChar(0), false}),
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

    EXPECT_EQ(remove_leftover_temporaries(folder.path()), leftovers.size());

    QStringList expected = kept_files + QStringList{a_folder, a_link, "outside"};
    expected.sort();
    EXPECT_EQ(listing(folder.path()), expected);
    EXPECT_TRUE(QFileInfo::exists(outside)) << "a link is never followed";
}

TEST(LeftoverRemoval, ANameWithALineBreakAfterATemporarysIsNotOneOfOurs)
{
    test_support::TempFolder folder;
    const QStringList others = {
        name_of("backup", gone_pid) + "\n",
        name_of("restoring", gone_pid, "-journal") + "\n",
        name_of("before-restore", gone_pid) + "\n\n",
        "\n" + name_of("backup", gone_pid),
    };
    for (const QString& name : others)
        touch(folder.file(name));
    touch(folder.file(name_of("backup", gone_pid)));

    EXPECT_EQ(remove_leftover_temporaries(folder.path()), 1);
    QStringList expected = others;
    expected.sort();
    EXPECT_EQ(listing(folder.path()), expected);
}

struct PatternCase {
    QString pattern;
    QString name;
    qint64 owner;
};

void PrintTo(const PatternCase& c, std::ostream* out) { *out << shown(c.pattern) << " / " << shown(c.name); }

class TemporaryOwner : public ::testing::TestWithParam<PatternCase> {};

TEST_P(TemporaryOwner, CountsOnlyAMatchOfTheWholeName)
{
    EXPECT_EQ(platform::temporary_owner(GetParam().name, QRegularExpression(GetParam().pattern)), GetParam().owner);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, TemporaryOwner,
    ::testing::Values(PatternCase{R"(^\.t-(?<pid>\d+)\.tmp$)", ".t-42.tmp", 42},
                      PatternCase{R"(^\.t-(?<pid>\d+)\.tmp$)", ".t-42.tmp\n", 0},   // "$" matches before it
                      PatternCase{R"(\.t-(?<pid>\d+)\.tmp)", "x.t-42.tmp", 0},
                      PatternCase{R"(\.t-(?<pid>\d+)\.tmp)", ".t-42.tmpx", 0},
                      PatternCase{R"(\.t-(?<pid>\d+)\.tmp)", ".t-0.tmp", 0},
                      PatternCase{R"(\.t-(?<pid>\d+)\.tmp)", ".t-2147483648.tmp", 0},
                      PatternCase{R"(\.t-(?<pid>\d+)\.tmp)", ".t-2147483647.tmp", 2147483647},
                      PatternCase{R"(\.t-(\d+)\.tmp)", ".t-42.tmp", 0}),   // no group "pid"
    [](const auto& info) { return std::to_string(info.index); });

TEST(ProcessTemporaries, AFreshNameCarriesTheStemAndThisProcess)
{
    test_support::TempFolder folder;
    const QString path = platform::process_temporary_name(folder.path(), QStringLiteral(".stem"));
    const QString name = QFileInfo(path).fileName();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_EQ(platform::temporary_owner(name, QRegularExpression(R"(\.stem-(?<pid>[0-9]+)-[0-9a-f]{16}\.tmp)")),
              qint64(::getpid()))
        << name.toStdString();
}

TEST(LeftoverRemoval, AMissingFolderRemovesNothing)
{
    test_support::TempFolder folder;
    EXPECT_EQ(remove_leftover_temporaries(folder.file("missing")), 0);
}

} // namespace
