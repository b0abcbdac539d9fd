// Attaching and detaching skin files: what applies, what is refused, and that
// a refused file changes nothing.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/skin_engine/skin_engine.h"
#include "platform/skin_engine/skin_file.h"
#include "skin_engine/skin_test_support.h"
#include "support/temp_folder.h"
#include "support/test_name.h"

namespace {

using namespace platform::skin;
using skin_test::dominant_colour;
using skin_test::drawn;

const QColor dark_blue(0x20, 0x40, 0x60);
const QColor wine(0x60, 0x20, 0x40);

QByteArray button_skin(const char* colour)
{
    return QByteArray("QPushButton { background-color: ") + colour + "; border: none; }\n";
}

// A window with a button whose face shows the skin's button colour.
struct Window {
    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        button = new QPushButton;
        button->setFixedSize(60, 24);
        label = new QLabel(QStringLiteral("标签"));
        layout->addWidget(button);
        layout->addWidget(label);
    }
    QColor button_face() { return dominant_colour(drawn(*button)); }

    QWidget widget;
    QPushButton* button = nullptr;
    QLabel* label = nullptr;
};

class SkinAttach : public skin_test::EngineTest {};

TEST_F(SkinAttach, ValidFileIsAppliedToTheApplication)
{
    Window window;
    const QColor native_face = window.button_face();
    ASSERT_NE(native_face, dark_blue);

    EXPECT_EQ(SkinH_AttachEx(test_support::fixture("skin/effects_and_palette.she"), nullptr), attached);
    EXPECT_TRUE(qApp->styleSheet().contains(u"#204060"));
    EXPECT_EQ(window.button_face(), dark_blue);
    EXPECT_EQ(QApplication::palette().color(QPalette::Link), QColor(0x12, 0x34, 0x56));

    EXPECT_EQ(SkinH_Detach(), 0);
    EXPECT_EQ(window.button_face(), native_face);
}

TEST_F(SkinAttach, PasswordIsNotNeeded)
{
    EXPECT_EQ(SkinH_AttachEx(test_support::fixture("skin/effects_and_palette.she"), "secret"), attached);
}

TEST_F(SkinAttach, FileOfExactlyTheCapIsAccepted)
{
    test_support::TempFolder folder;
    QByteArray text = button_skin("#204060");
    text += "/*" + QByteArray(max_skin_bytes - text.size() - 4, 'x') + "*/";
    ASSERT_EQ(text.size(), max_skin_bytes);
    folder.write("cap.she", text);
    EXPECT_EQ(SkinH_AttachEx(folder.file("cap.she"), nullptr), attached);
}

struct RefusedFile {
    const char* name;
    int result;
};

void PrintTo(const RefusedFile& f, std::ostream* os) { *os << f.name; }

class SkinRefused : public skin_test::EngineTest, public ::testing::WithParamInterface<RefusedFile> {
protected:
    // Makes the file the case names and returns its path.
    QString make(const QString& name)
    {
        if (name == u"missing")
            return folder_.file("missing.she");
        if (name == u"no_path")
            return QString();
        if (name == u"folder") {
            QDir(folder_.path()).mkpath(QStringLiteral("folder.she"));
            return folder_.file("folder.she");
        }
        if (name == u"pipe") {
            const QString path = folder_.file("pipe.she");
            EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            return path;
        }
        if (name == u"empty") {
            folder_.write("empty.she", QByteArray());
            return folder_.file("empty.she");
        }
        if (name == u"oversized") {
            QByteArray text;
            while (text.size() <= max_skin_bytes)
                text += button_skin("#602040");
            folder_.write("big.she", text);
            return folder_.file("big.she");
        }
        if (name == u"one_byte_over_the_cap") {
            QByteArray text = button_skin("#602040");
            text += "/*" + QByteArray(max_skin_bytes - text.size() - 3, 'x') + "*/";
            folder_.write("over.she", text);
            return folder_.file("over.she");
        }
        if (name == u"broken_link") {
            const QString path = folder_.file("link.she");
            EXPECT_TRUE(QFile::link(folder_.file("gone.she"), path));
            return path;
        }
        return test_support::fixture(QStringLiteral("skin/") + name + QStringLiteral(".she"));
    }

    test_support::TempFolder folder_;
};

TEST_P(SkinRefused, ReturnsItsCodeAndTheLookStays)
{
    Window window;
    ASSERT_EQ(SkinH_AttachEx(test_support::fixture("skin/effects_and_palette.she"), nullptr), attached);
    const QString sheet_before = qApp->styleSheet();
    const QPalette palette_before = QApplication::palette();
    ASSERT_EQ(window.button_face(), dark_blue);

    EXPECT_EQ(SkinH_AttachEx(make(QString::fromLatin1(GetParam().name)), nullptr), GetParam().result);

    EXPECT_EQ(qApp->styleSheet(), sheet_before);
    EXPECT_EQ(QApplication::palette(), palette_before);
    EXPECT_EQ(window.button_face(), dark_blue);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SkinRefused,
    ::testing::Values(RefusedFile{"missing", file_missing}, RefusedFile{"no_path", file_missing},
                      RefusedFile{"folder", file_missing}, RefusedFile{"pipe", file_missing},
                      RefusedFile{"broken_link", file_missing}, RefusedFile{"empty", sheet_invalid},
                      RefusedFile{"oversized", file_too_large}, RefusedFile{"one_byte_over_the_cap", file_too_large},
                      RefusedFile{"unbalanced_brace", sheet_invalid}, RefusedFile{"unclosed_comment", sheet_invalid},
                      RefusedFile{"not_utf8", sheet_invalid}),
    named_by_name);

TEST_F(SkinAttach, UnreadableFileIsRefused)
{
    test_support::TempFolder folder;
    folder.write("locked.she", button_skin("#602040"));
    const QString path = folder.file("locked.she");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files without read permission";
    EXPECT_EQ(SkinH_AttachEx(path, nullptr), file_unreadable);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST_F(SkinAttach, NextSkinLeavesNoRuleOfTheFirst)
{
    test_support::TempFolder folder;
    folder.write("first.she", "/* @palette link: #0a0b0c */\nQPushButton { background-color: #aa0000; border: none; }\n"
                              "QLabel { color: #00aa00; }\n");
    folder.write("second.she", button_skin("#0000aa"));
    const QColor native_label = QLabel().palette().color(QPalette::WindowText);
    const QColor native_link = QApplication::palette().color(QPalette::Link);

    for (bool detach_first : {true, false}) {
        SCOPED_TRACE(detach_first ? "detached first" : "attached over it");
        Window window;
        ASSERT_EQ(SkinH_AttachEx(folder.file("first.she"), nullptr), attached);
        ASSERT_EQ(window.button_face(), QColor(0xaa, 0, 0));
        ASSERT_EQ(window.label->palette().color(QPalette::WindowText), QColor(0, 0xaa, 0));
        if (detach_first)
            SkinH_Detach();
        ASSERT_EQ(SkinH_AttachEx(folder.file("second.she"), nullptr), attached);

        EXPECT_FALSE(qApp->styleSheet().contains(u"#aa0000"));
        EXPECT_FALSE(qApp->styleSheet().contains(u"#00aa00"));
        EXPECT_EQ(window.button_face(), QColor(0, 0, 0xaa));
        EXPECT_EQ(window.label->palette().color(QPalette::WindowText), native_label);
        EXPECT_EQ(QApplication::palette().color(QPalette::Link), native_link);
        SkinH_Detach();
    }
}

TEST_F(SkinAttach, DetachGivesBackTheApplicationsOwnSheet)
{
    const QString own = QStringLiteral("QToolTip { color: #010203; }");
    qApp->setStyleSheet(own);
    ASSERT_EQ(SkinH_AttachEx(test_support::fixture("skin/effects_and_palette.she"), nullptr), attached);
    EXPECT_TRUE(qApp->styleSheet().startsWith(own));
    EXPECT_TRUE(qApp->styleSheet().contains(u"#204060"));
    SkinH_Detach();
    EXPECT_EQ(qApp->styleSheet(), own);
    qApp->setStyleSheet(QString());
}

TEST_F(SkinAttach, DetachWithoutSkinChangesNothing)
{
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(SkinH_Detach(), 0);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(QApplication::palette(), palette);
}

TEST_F(SkinAttach, EffectsSwitchShowsAndHidesTheEffectsSection)
{
    Window window;
    ASSERT_EQ(SkinH_AttachEx(test_support::fixture("skin/effects_and_palette.she"), nullptr), attached);
    EXPECT_EQ(window.button_face(), dark_blue);
    EXPECT_FALSE(qApp->styleSheet().contains(u"#602040"));

    EXPECT_EQ(SkinH_SetAero(1), 0);
    EXPECT_EQ(window.button_face(), wine);
    EXPECT_EQ(SkinH_SetAero(1), 0);
    EXPECT_EQ(window.button_face(), wine);

    EXPECT_EQ(SkinH_SetAero(0), 0);
    EXPECT_EQ(window.button_face(), dark_blue);
    EXPECT_FALSE(qApp->styleSheet().contains(u"#602040"));
}

TEST_F(SkinAttach, EffectsSwitchIsKeptAcrossAttaches)
{
    Window window;
    SkinH_SetAero(1);
    EXPECT_TRUE(qApp->styleSheet().isEmpty()) << "no skin: the switch alone draws nothing";
    ASSERT_EQ(SkinH_AttachEx(test_support::fixture("skin/effects_and_palette.she"), nullptr), attached);
    EXPECT_EQ(window.button_face(), wine);
    SkinH_Detach();
    ASSERT_EQ(SkinH_AttachEx(test_support::fixture("skin/effects_and_palette.she"), nullptr), attached);
    EXPECT_EQ(window.button_face(), wine);
}

} // namespace
