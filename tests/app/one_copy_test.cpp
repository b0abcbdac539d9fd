// One copy per program folder, with the built program itself as the later
// copy: a start on a folder whose program runs writes nothing, brings the
// running copy's main window forward (out of floating mode too) and ends; a
// copy that was killed leaves nothing that stops the next start; a copy that
// does not answer is reported.
#include "app/app_fixture.h"
#include "app/one_copy.h"
#include "platform/rich_edit/rich_edit.h"
#include "platform/single_instance/single_instance.h"
#include "shell/floating_icon_window.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <QThread>

using test_support::AppTest;

namespace {

const QString already_running = QStringLiteral("砚舟记事本已经在运行");
constexpr int watchdog_ms = 120000;   // a copy that never ends is a failure, not a hang

class OneCopyPerFolder : public AppTest {
protected:
    OneCopyPerFolder()
    {
        seed_catalogs({"日记"});
        seed_records({{"日记", "1", "A", rtf_of("alpha")}});
        set_setting("FWJL", "FL", "日记");
        set_setting("FWJL", "WZ", "A");
    }

    // The built program copied into the program folder: the folder of the
    // executable is its program folder.
    QString place_program()
    {
        const QString target = folder.file("notebook");
        EXPECT_TRUE(QFile::copy(QStringLiteral(NOTEBOOK_PROGRAM), target));
        EXPECT_TRUE(QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        return target;
    }

    // Every file below the program folder with its bytes.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(folder.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            files.insert(path, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<dir or unreadable>"));
        }
        return files;
    }

    // Starts the program in its folder as a person would.
    void start_copy(QProcess& process)
    {
        process.setProgram(folder.file("notebook"));
        process.setWorkingDirectory(folder.path());
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start();
        ASSERT_TRUE(process.waitForStarted(watchdog_ms));
    }

    // Runs this process's event loop (the first copy answers from it) until
    // the other copy has ended.
    void wait_for_end(QProcess& process)
    {
        QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, watchdog_ms);
    }

    // True once a copy holding the folder answers a request to come forward.
    static bool running_copy_answers(const QString& program_folder, int wait_ms)
    {
        return platform::SingleInstance(app::one_copy_socket_name, program_folder).ask_holder_to_come_forward(wait_ms);
    }

    static void stop(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished(watchdog_ms);
    }
};

TEST_F(OneCopyPerFolder, ASecondStartWritesNothingAndBringsTheFirstOutOfFloatingMode)
{
    set_setting("KNSZ", "PFTB", "1");
    set_setting("KNSZ", "BKBC", "1");
    // The first copy is this process: its window, hidden in floating mode
    // with an edit that is not saved yet.
    start();
    type_text(" edit");
    auto* floating = qobject_cast<shell::FloatingIconWindow*>(window().floating_icon_window());
    ASSERT_NE(floating, nullptr);
    floating->act_hide_main_window->trigger();
    ASSERT_FALSE(window().isVisible());
    app::OneCopy first;
    ASSERT_TRUE(first.claim_program_folder());
    first.serve([this] { return &window(); });

    place_program();
    const QMap<QString, QByteArray> before = snapshot();
    ASSERT_TRUE(before.contains(folder.file("config/config.ini")));
    ASSERT_TRUE(before.contains(folder.file("data/data.mdb")));

    QProcess second;
    start_copy(second);
    wait_for_end(second);
    stop(second);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_TRUE(window().isVisible()) << "the running copy's window came forward, as 显示 brings it";
    EXPECT_EQ(window().state().floating_mode, 1) << "floating mode goes on";
    EXPECT_TRUE(floating->isVisible());
    EXPECT_EQ(editor_text(), "alpha edit");
    EXPECT_TRUE(window().editor().modified());
    const QMap<QString, QByteArray> after = snapshot();
    EXPECT_EQ(after.keys(), before.keys()) << "no file was made or removed";
    EXPECT_TRUE(after == before) << "no byte of the notebook or the settings changed";
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(OneCopyPerFolder, AfterTheFirstCopyWasKilledTheNextStartsNormally)
{
    place_program();
    QProcess first;
    start_copy(first);
    QTRY_VERIFY_WITH_TIMEOUT(running_copy_answers(folder.path(), 200), watchdog_ms);
    const QString socket = platform::SingleInstance(app::one_copy_socket_name, folder.path()).socket_path();
    first.kill();   // SIGKILL: nothing of it is cleaned up by itself
    ASSERT_TRUE(first.waitForFinished(watchdog_ms));
    EXPECT_TRUE(QFileInfo::exists(socket)) << "the killed copy left its socket behind";
    EXPECT_FALSE(running_copy_answers(folder.path(), 200));

    QProcess next;
    start_copy(next);
    QTRY_VERIFY_WITH_TIMEOUT(running_copy_answers(folder.path(), 200) || next.state() == QProcess::NotRunning,
                             watchdog_ms);
    EXPECT_EQ(next.state(), QProcess::Running) << "the next start runs and serves the folder";

    // And a start beside it, both real programs now, ends at once having written nothing.
    const QMap<QString, QByteArray> before = snapshot();
    QProcess third;
    start_copy(third);
    wait_for_end(third);
    EXPECT_EQ(third.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_EQ(next.state(), QProcess::Running);
    const QMap<QString, QByteArray> after = snapshot();
    EXPECT_EQ(after.keys(), before.keys());
    EXPECT_TRUE(after == before);
    stop(third);
    stop(next);
}

TEST_F(OneCopyPerFolder, ACopyThatDoesNotAnswerIsReportedAndTheStartEnds)
{
    // The folder is held, but nothing answers: a copy busy past the wait.
    platform::SingleInstance holder(app::one_copy_socket_name, folder.path());
    ASSERT_EQ(holder.claim(), platform::SingleInstance::Claim::held);
    const QByteArray settings_before = folder.read("config/config.ini");
    app::OneCopy later;
    EXPECT_FALSE(later.claim_program_folder(300));
    EXPECT_EQ(answers.messages(), QStringList{already_running});
    EXPECT_EQ(folder.read("config/config.ini"), settings_before);
}

// A copy that is just ending (its socket already gone, its lock not yet)
// does not turn the next start away.
TEST_F(OneCopyPerFolder, ACopyEndingWhileTheNextStartsLetsItStart)
{
    auto holder = std::make_unique<platform::SingleInstance>(app::one_copy_socket_name, folder.path());
    ASSERT_EQ(holder->claim(), platform::SingleInstance::Claim::held);
    std::unique_ptr<QThread> ending(QThread::create([&holder] {
        QThread::msleep(300);
        holder.reset();
    }));
    ending->start();
    app::OneCopy next;
    EXPECT_TRUE(next.claim_program_folder(20000));
    ending->wait();
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(OneCopyPerFolder, CopiesOnDifferentFoldersAreIndependent)
{
    test_support::TempFolder other_folder;
    platform::SingleInstance elsewhere(app::one_copy_socket_name, other_folder.path());
    ASSERT_EQ(elsewhere.claim(), platform::SingleInstance::Claim::held);
    app::OneCopy here;
    EXPECT_TRUE(here.claim_program_folder(300));
    EXPECT_TRUE(answers.messages().isEmpty());
}

// While the running copy shows a modal window (the login, a question), that
// window comes forward; the main window is left as it is.
TEST_F(OneCopyPerFolder, WhileAModalWindowIsOpenItComesForwardInstead)
{
    set_setting("KNSZ", "PFTB", "1");
    start();
    window().hide_main_window();
    QDialog modal;
    modal.setModal(true);
    modal.show();
    QTRY_VERIFY(QApplication::activeModalWidget() == &modal);
    app::come_forward(&window());
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(modal.isVisible());
    modal.hide();
    app::come_forward(nullptr);   // start-up: no main window yet
    app::come_forward(&window());
    EXPECT_TRUE(window().isVisible());
}

} // namespace
