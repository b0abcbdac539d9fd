// A stored skin that names a pipe, a folder and a missing file as pictures:
// the program starts with the rest of the skin applied, and nothing ever
// opens the pipe (which would block the start for good).
#include "app/app_fixture.h"
#include "support/pipe_watch.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>

#include <sys/stat.h>

using test_support::AppTest;
using test_support::PipeWatch;

namespace {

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

namespace {

// A stored skin that spells a pipe for Qt's parser in ways a plain reading
// would miss: start-up reaches the running window, and nothing opens the pipe.
// A skin with an escape is not used (the fall-back to skin 2 stores "2"); one
// that hides the pipe in a widget property's style sheet attaches without it.
TEST_F(StartupSkinPictures, ASkinSpellingAPipeByEscapesOrPropertiesNeverStopsTheStart)
{
    const QString pipe = folder.file("skin/s/pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    struct Case {
        const char* sheet;
        const char* stored_after;   // "" for the skin's own path
    };
    const Case cases[] = {
        {"QMainWindow, QListView { background-image: \\75rl(%1); }", "2"},
        {"QMainWindow, QListView { background-image: u\\72l(\"%1\"); }", "2"},
        {"QLabel, QListView { qproperty-styleSheet: \"QListView { image: url(%1) }\"; color: #123456; }", ""},
    };
    for (const Case& c : cases) {
        const QString skin = folder.file("skin/s/spelled.she");
        folder.write("skin/s/spelled.she", QString::fromUtf8(c.sheet).arg(pipe).toUtf8());
        set_setting("PFSZ", "PF", skin);
        {
            PipeWatch watch(pipe);
            start();
            window().grab();
            QTest::qWait(20);
            EXPECT_FALSE(watch.opened) << "the pipe was opened: " << c.sheet;
        }
        EXPECT_TRUE(window().isVisible());
        EXPECT_EQ(setting("PFSZ", "PF"), *c.stored_after ? QString::fromUtf8(c.stored_after) : skin) << c.sheet;
        EXPECT_FALSE(qApp->styleSheet().contains(pipe));
        window_.reset();
    }
}

} // namespace
