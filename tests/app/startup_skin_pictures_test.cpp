// A stored skin that names a pipe, a folder and a missing file as pictures:
// the program starts with the rest of the skin applied, and nothing ever
// opens the pipe (which would block the start for good).
#include "app/app_fixture.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using test_support::AppTest;

namespace {

// While it lives, lets go of anyone who opens the pipe for reading (by
// opening it for writing and closing it again) and notes that it happened.
class PipeWatch {
public:
    explicit PipeWatch(const QString& pipe) : path_(QFile::encodeName(pipe))
    {
        thread_ = std::thread([this] {
            while (!stop_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~PipeWatch()
    {
        stop_ = true;
        thread_.join();
    }
    std::atomic<bool> opened{false};

private:
    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class StartupSkinPictures : public AppTest {};

TEST_F(StartupSkinPictures, APipeAFolderAndAMissingFileAreLeftOutAndTheRestApplies)
{
    const QString pipe = folder.file("skin/s/pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    folder.write("skin/s/folder.png/inside", "x");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString good = folder.file("skin/s/good.png");
    ASSERT_TRUE(picture.save(good));
    const QString skin = folder.file("skin/s/pictures.she");
    folder.write("skin/s/pictures.she", "QMainWindow, QMenuBar, QStatusBar, QComboBox, QListView { background-image: url(\"" + pipe.toUtf8() + "\"); }\n"
                                        "QMenuBar { background-image: url(\"" + folder.file("skin/s/folder.png").toUtf8()
                                            + "\"); }\n"
                                              "QComboBox { background-image: url(\""
                                            + folder.file("skin/s/missing.png").toUtf8()
                                            + "\"); color: #123456; }\n"
                                              "QListView { background-image: url(\""
                                            + good.toUtf8() + "\"); }\n");
    set_setting("PFSZ", "PF", skin);

    {
        PipeWatch watch(pipe);
        start();
        window().grab();
        QTest::qWait(20);
        EXPECT_FALSE(watch.opened) << "the pipe was opened";
    }
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(setting("PFSZ", "PF"), skin) << "the skin attached: no fall-back";
    const QString sheet = qApp->styleSheet();
    EXPECT_TRUE(sheet.contains("#123456"));
    EXPECT_TRUE(sheet.contains(good));
    EXPECT_FALSE(sheet.contains("pipe.png"));
    EXPECT_FALSE(sheet.contains("folder.png"));
    EXPECT_FALSE(sheet.contains("missing.png"));
}

} // namespace
