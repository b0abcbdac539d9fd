// Before each backup and restore, what interrupted ones left goes (only while
// the notebook is open); a restore's own files carry the program's temporary
// names; an archive that claims to unpack far beyond its size is refused
// before anything is written; and a restore shows that it works.
#include "backup_fixture.h"
#include "app/leftover_files.h"
#include "support/progress_watch.h"

#include "tools/backup_files.h"
#include "tools/backup_restore.h"
#include "tools/temporary_names.h"
#include "ui/progress_window.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QThread>

using namespace backup_test;
using test_support::existing;
using test_support::leftover_paths;
using test_support::look_alike_paths;
using test_support::busy_cursor_shown;
using test_support::ProgressWatch;

namespace {

QStringList data_files(const test_support::TempFolder& folder)
{
    return QDir(folder.file("data")).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

TEST_F(BackupTest, ABackupFirstRemovesWhatInterruptedOnesLeft)
{
    start();
    test_support::place_leftovers(folder, database_bytes());

    back_up_to(folder.file("datab/now.ewd"));

    EXPECT_EQ(answers.messages(), QStringList{"备份成功"});
    EXPECT_EQ(existing(folder, leftover_paths()), QStringList{});
    EXPECT_EQ(existing(folder, look_alike_paths()), look_alike_paths());
}

TEST_F(BackupTest, ARestoreFirstRemovesWhatInterruptedOnesLeft)
{
    start();
    back_up_to(folder.file("datab/good.ewd"));
    answers.forget();
    test_support::place_leftovers(folder, database_bytes());

    restore_from(folder.file("datab/good.ewd"));

    EXPECT_EQ(answers.messages().last(), "还原成功");
    EXPECT_EQ(existing(folder, leftover_paths()), QStringList{});
    EXPECT_EQ(existing(folder, look_alike_paths()), look_alike_paths());
}

TEST_F(BackupTest, ARestoreOverANotebookThatDidNotOpenKeepsWhatOthersLeft)
{
    QString archive;
    ASSERT_NO_FATAL_FAILURE(archive_notebook_then_damage_it(&archive));
    test_support::place_leftovers(folder, "an older notebook");
    start();
    ASSERT_FALSE(window().database().is_open());
    answers.forget();

    restore_from(archive);

    EXPECT_EQ(answers.messages().last(), "还原成功");
    EXPECT_EQ(existing(folder, leftover_paths()), leftover_paths());
    EXPECT_TRUE(folder.read(leftover_paths().last()) == "an older notebook");
}

TEST_F(BackupTest, WhileARestoreWorksItsOnlyNewFileCarriesATemporaryName)
{
    start();
    back_up_to(folder.file("datab/good.ewd"));
    QList<QStringList> seen;
    const auto restored = tools::backup::unpack_and_prove(host(), folder.file("datab/good.ewd"), [&] {
        if (seen.isEmpty())
            seen.append(data_files(folder));
    });
    ASSERT_NE(restored, nullptr);
    ASSERT_EQ(seen.size(), 1);
    ASSERT_EQ(seen.first().size(), 2) << seen.first().join(' ').toStdString();
    EXPECT_EQ(seen.first().at(1), "data.mdb");
    qint64 pid = 0;
    EXPECT_TRUE(tools::backup::is_temporary_name(seen.first().at(0), &pid)) << seen.first().at(0).toStdString();
    EXPECT_EQ(pid, qint64(QCoreApplication::applicationPid()));
    EXPECT_TRUE(QFileInfo(restored->path()).fileName() == seen.first().at(0));
}

TEST(SaneUnpackedSize, AnyArchiveMayHoldALittleBeyondThatOnlyAFewTimesItsSize)
{
    constexpr qint64 mib = 1024 * 1024;
    const std::pair<qint64, qint64> cases[] = {
        {0, 64 * mib},           {1, 64 * mib},           {2 * mib, 64 * mib}, {4 * mib, 64 * mib},
        {10 * mib, 160 * mib},   {1024 * mib, 16384 * mib}, {4096 * mib, 65536 * mib},
        {1LL << 50, 65536 * mib}, {-5, 64 * mib},
    };
    for (const auto& [archive, sane] : cases)
        EXPECT_EQ(tools::backup::sane_unpacked_size(archive), sane) << archive;
}

TEST_F(BackupTest, AnArchiveThatInflatesFarBeyondItsSizeIsRefusedBeforeAnythingIsWritten)
{
    start_editing();
    const View before = view();
    const QByteArray notebook = database_bytes();
    // An honest entry: 96 MiB of zeros in an archive of about 100 KiB.
    const QString bomb = archive_holding(QByteArray(96 * 1024 * 1024, '\0'), "bomb.ewd");
    ASSERT_LT(QFileInfo(bomb).size(), 1024 * 1024);
    const QStringList data_before = data_files(folder);

    int pieces = 0;
    EXPECT_EQ(tools::backup::unpack_and_prove(host(), bomb, [&] { ++pieces; }), nullptr);
    EXPECT_EQ(pieces, 0) << "not one piece unpacked";

    restore_from(bomb);
    EXPECT_EQ(answers.messages().last(), "还原失败");
    EXPECT_EQ(data_files(folder), data_before);
    EXPECT_TRUE(database_bytes() == notebook);
    EXPECT_EQ(view(), before);
}

// The main window's host, whose proof of an unpacked notebook is slow and
// which notes whether the busy cursor showed meanwhile.
class SlowProofHost : public app::MainWindowBackupHost {
public:
    using MainWindowBackupHost::MainWindowBackupHost;
    bool open_with_notebook_password(platform::Database& db, const QString& path) const override
    {
        busy_while_proving.append(busy_cursor_shown());
        QThread::msleep(ui::ProgressWindow::show_after_ms + 100);
        return MainWindowBackupHost::open_with_notebook_password(db, path);
    }
    mutable QList<bool> busy_while_proving;
};

TEST_F(BackupTest, ARestoreThatLastsShowsTheBusyCursorAndTheProgressWindowUntilTheProofIsDone)
{
    // Enough records that the integrity check runs long enough to tick.
    QList<test_support::SeedRecord> records;
    for (int i = 1; i <= 3000; ++i)
        records.append({"工作", QString::number(i + 1), QStringLiteral("w%1").arg(i), QString(300, 'x')});
    seed_records(records);
    start();
    back_up_to(folder.file("datab/good.ewd"));
    answers.forget();

    SlowProofHost slow(window());
    ProgressWatch watch;
    answers.answer_yes_no(true);
    answers.answer_file(folder.file("datab/good.ewd"));
    EXPECT_EQ(tools::restore_backup(&window(), slow), tools::backup::Outcome::succeeded);

    EXPECT_EQ(answers.messages().last(), "还原成功");
    EXPECT_EQ(slow.busy_while_proving, (QList<bool>{true, false})) << "busy while proving, no more once it reopens";
    EXPECT_EQ(watch.shown, 1);
    EXPECT_EQ(watch.text, "正在还原数据 请稍候");
    EXPECT_FALSE(busy_cursor_shown()) << "the cursor comes back";
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<ui::ProgressWindow*>(widget) && widget->isVisible());
}

} // namespace
