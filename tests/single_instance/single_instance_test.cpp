// One holder per folder: the lock on the folder (in this process and against
// another process, which the standard flock tool stands in for), what the
// kernel does when the holder dies, and the request to come forward.
#include "platform/single_instance/single_instance.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using platform::SingleInstance;
using test_support::TempFolder;
using Claim = SingleInstance::Claim;

namespace {

const QString program = QStringLiteral("single-instance-test");

QStringList everything_in(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    names.sort();
    return names;
}

// Another process holding the folder the way the program does: the util-linux
// flock tool takes flock() on the directory and keeps it while it sleeps.
class OtherHolder {
public:
    explicit OtherHolder(const QString& folder)
    {
        // -o: the shell it starts does not inherit the lock, so the lock is
        // the flock process's alone.
        process_.start(QStringLiteral("flock"), {QStringLiteral("-n"), QStringLiteral("-o"), folder, QStringLiteral("-c"),
                                                 QStringLiteral("echo held; exec sleep 600")});
        EXPECT_TRUE(process_.waitForStarted(30000));
        EXPECT_TRUE(process_.waitForReadyRead(30000)) << "flock never took the folder";
        EXPECT_EQ(process_.readAllStandardOutput(), QByteArray("held\n"));
    }
    ~OtherHolder() { kill(); }
    // SIGKILL: the process gets no chance to let go of anything itself.
    void kill()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(30000);
    }

private:
    QProcess process_;
};

} // namespace

TEST(SingleInstance, OneHolderPerFolderUntilItGoes)
{
    TempFolder folder;
    auto first = std::make_unique<SingleInstance>(program, folder.path());
    EXPECT_EQ(first->claim(), Claim::held);
    EXPECT_TRUE(first->held());
    EXPECT_EQ(first->claim(), Claim::held) << "claiming again keeps it";

    SingleInstance second(program, folder.path());
    EXPECT_EQ(second.claim(), Claim::held_elsewhere);
    EXPECT_FALSE(second.held());

    first.reset();
    EXPECT_EQ(second.claim(), Claim::held);
}

TEST(SingleInstance, TheSameFolderByAnotherSpellingIsTheSameFolder)
{
    TempFolder base;
    ASSERT_TRUE(QDir(base.path()).mkpath(QStringLiteral("程序 folder")));
    const QString real = base.file(QStringLiteral("程序 folder"));
    ASSERT_TRUE(QFile::link(real, base.file(QStringLiteral("link"))));
    SingleInstance holder(program, real);
    ASSERT_EQ(holder.claim(), Claim::held);
    for (const QString& spelling : {real + QStringLiteral("/"), real + QStringLiteral("/./"),
                                    base.file(QStringLiteral("link")), base.file(QStringLiteral("x/../程序 folder"))}) {
        SingleInstance other(program, spelling);
        EXPECT_EQ(other.socket_path(), holder.socket_path()) << spelling.toStdString();
        EXPECT_EQ(other.claim(), Claim::held_elsewhere) << spelling.toStdString();
    }
}

TEST(SingleInstance, DifferentFoldersAreIndependent)
{
    TempFolder a;
    TempFolder b;
    SingleInstance on_a(program, a.path());
    SingleInstance on_b(program, b.path());
    EXPECT_EQ(on_a.claim(), Claim::held);
    EXPECT_EQ(on_b.claim(), Claim::held);
    EXPECT_NE(on_a.socket_path(), on_b.socket_path());
    int asked_a = 0;
    int asked_b = 0;
    ASSERT_TRUE(on_a.listen([&] { ++asked_a; }));
    ASSERT_TRUE(on_b.listen([&] { ++asked_b; }));
    // The holders answer from this thread's event loop; the asking side
    // blocks, so it runs on a thread of its own.
    bool answered = false;
    std::unique_ptr<QThread> asker(QThread::create([&] {
        answered = SingleInstance(program, b.path()).ask_holder_to_come_forward(20000);
    }));
    asker->start();
    QTRY_VERIFY_WITH_TIMEOUT(asker->isFinished(), 30000);
    EXPECT_TRUE(answered);
    EXPECT_EQ(asked_a, 0);
    EXPECT_EQ(asked_b, 1);
}

TEST(SingleInstance, AHolderInAnotherProcessAndItsDeath)
{
    TempFolder folder;
    auto other = std::make_unique<OtherHolder>(folder.path());
    SingleInstance mine(program, folder.path());
    EXPECT_EQ(mine.claim(), Claim::held_elsewhere);
    other->kill();
    EXPECT_EQ(mine.claim(), Claim::held) << "the kernel let go of the killed holder's lock";
}

// A program started by the holder (a browser for a help page, say) must not
// keep the folder held once the holder has gone.
TEST(SingleInstance, AProgramStartedByTheHolderDoesNotInheritTheLock)
{
    TempFolder folder;
    auto holder = std::make_unique<SingleInstance>(program, folder.path());
    ASSERT_EQ(holder->claim(), Claim::held);
    QProcess started;
    started.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(started.waitForStarted(30000));
    holder.reset();
    EXPECT_EQ(SingleInstance(program, folder.path()).claim(), Claim::held);
    started.kill();
    started.waitForFinished(30000);
}

TEST(SingleInstance, TheFolderGetsNoFileAndMayBeReadOnly)
{
    TempFolder base;
    ASSERT_TRUE(QDir(base.path()).mkpath(QStringLiteral("app/data")));
    const QString folder = base.file(QStringLiteral("app"));
    base.write(QStringLiteral("app/data/data.mdb"), "notes");
    const QStringList before = everything_in(folder);
    ASSERT_TRUE(QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        SingleInstance holder(program, folder);
        EXPECT_EQ(holder.claim(), Claim::held);
        EXPECT_TRUE(holder.listen([] {}));
        EXPECT_FALSE(holder.socket_path().startsWith(folder));
        EXPECT_EQ(SingleInstance(program, folder).claim(), Claim::held_elsewhere);
        EXPECT_EQ(everything_in(folder), before);
    }
    ASSERT_TRUE(QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(everything_in(folder), before);
}

TEST(SingleInstance, AMissingFolderCannotBeHeld)
{
    TempFolder base;
    EXPECT_EQ(SingleInstance(program, base.file(QStringLiteral("gone"))).claim(), Claim::unavailable);
    base.write(QStringLiteral("a file"), "x");
    EXPECT_EQ(SingleInstance(program, base.file(QStringLiteral("a file"))).claim(), Claim::unavailable);
}

TEST(SingleInstance, ARequestRunsTheHoldersStepAndIsAnswered)
{
    TempFolder folder;
    SingleInstance holder(program, folder.path());
    ASSERT_EQ(holder.claim(), Claim::held);
    int asked = 0;
    ASSERT_TRUE(holder.listen([&] { ++asked; }));
    EXPECT_TRUE(QFileInfo::exists(holder.socket_path()));

    // The request is answered from the holder's event loop; the asking side
    // blocks, so it runs on a thread of its own here.
    for (int round = 1; round <= 3; ++round) {
        bool answered = false;
        std::unique_ptr<QThread> asker(QThread::create([&] {
            answered = SingleInstance(program, folder.path()).ask_holder_to_come_forward(20000);
        }));
        asker->start();
        QTRY_VERIFY_WITH_TIMEOUT(asker->isFinished(), 30000);
        EXPECT_TRUE(answered) << round;
        EXPECT_EQ(asked, round);
    }
}

TEST(SingleInstance, NoAnswerWhereNoOneListens)
{
    TempFolder folder;
    SingleInstance holder(program, folder.path());
    ASSERT_EQ(holder.claim(), Claim::held);   // held, but not listening
    EXPECT_FALSE(SingleInstance(program, folder.path()).ask_holder_to_come_forward(300));
}

TEST(SingleInstance, ASocketLeftByAKilledHolderIsTakenOver)
{
    TempFolder folder;
    SingleInstance holder(program, folder.path());
    // What a killed holder leaves where its socket was (the program's own
    // test kills a real copy).
    QFile leftover(holder.socket_path());
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    ASSERT_EQ(holder.claim(), Claim::held);
    int asked = 0;
    ASSERT_TRUE(holder.listen([&] { ++asked; }));
    bool answered = false;
    std::unique_ptr<QThread> asker(QThread::create([&] {
        answered = SingleInstance(program, folder.path()).ask_holder_to_come_forward(20000);
    }));
    asker->start();
    QTRY_VERIFY_WITH_TIMEOUT(asker->isFinished(), 30000);
    EXPECT_TRUE(answered);
    EXPECT_EQ(asked, 1);
}
