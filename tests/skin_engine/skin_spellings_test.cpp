// Every way a skin can spell a picture for Qt's style-sheet parser: escapes,
// letter case, quotes, blanks, comments and widget properties. A named pipe
// stands behind each one; attaching the skin and drawing the widgets it
// reaches never opens the pipe (which would block the program for good).
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/skin_engine/skin_engine.h"
#include "platform/skin_engine/skin_file.h"
#include "skin_engine/skin_test_support.h"
#include "support/pipe_watch.h"
#include "support/temp_folder.h"

namespace {

using namespace platform::skin;
using test_support::PipeWatch;

struct Spelling {
    const char* name;
    const char* sheet;    // %1 stands for the pipe's path
    bool qt_reads_it;     // whether Qt alone, given this sheet, opens the pipe
};

void PrintTo(const Spelling& s, std::ostream* out) { *out << s.name; }

const Spelling spellings[] = {
    {"plain", "QLabel { background-image: url(%1); }", true},
    {"upper_case", "QLabel { background-image: URL(%1); }", false},
    {"escaped_u", "QLabel { background-image: \\75rl(%1); }", true},
    {"escaped_r", "QLabel { background-image: u\\72l(%1); }", true},
    {"escaped_six_digits", "QLabel { background-image: \\000075rl(%1); }", true},
    {"escaped_upper_case", "QLabel { background-image: \\55RL(%1); }", false},
    {"escape_with_blank", "QLabel { background-image: \\75 rl(%1); }", false},
    {"escaped_letter", "QLabel { background-image: u\\rl(%1); }", true},
    {"escaped_comment_end", "/* \\2a/ QLabel { image: url(%1); } /* */ QPushButton { color: red; }", true},
    {"double_quotes", "QLabel { background-image: url(\"%1\"); }", true},
    {"single_quotes", "QLabel { background-image: url('%1'); }", true},
    {"blanks_before", "QLabel { background-image: url(  \t%1); }", true},
    {"blanks_around", "QLabel { background-image: url( %1 ); }", false},
    {"comment_before", "QLabel { background-image: url(/**/%1); }", true},
    {"image", "QLabel { image: url(%1); }", true},
    {"border_image", "QPushButton { border-image: url(%1) 0 0 0 0 stretch; }", true},
    {"property_pixmap", "QLabel { qproperty-pixmap: url(%1); }", true},
    {"property_style_sheet", "QLabel { qproperty-styleSheet: \"QLabel { image: url(%1) }\"; }", true},
    {"property_style_sheet_quoted", "QLabel { qproperty-styleSheet: \"QLabel { image: url('%1') }\"; }", true},
    {"property_rich_text", "QLabel { qproperty-text: \"<img src='%1'>\"; }", true},
    {"property_upper_case", "QLabel { QPROPERTY-text: '<img src=%1>'; }", true},
    {"property_html", "QTextEdit { qproperty-html: \"<img src='%1'>\"; }", true},
};

class SkinSpellings : public skin_test::EngineTest, public ::testing::WithParamInterface<Spelling> {
protected:
    void SetUp() override
    {
        skin_test::EngineTest::SetUp();
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    }
    void TearDown() override
    {
        qApp->setStyleSheet(QString());
        skin_test::EngineTest::TearDown();
    }

    QString sheet() const { return QString::fromUtf8(GetParam().sheet).arg(pipe); }

    // Shows a label, a button and a text field, each drawn once.
    static void draw_widgets()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("label")));
        layout->addWidget(new QPushButton(QStringLiteral("button")));
        layout->addWidget(new QTextEdit);
        window.show();
        QApplication::processEvents();
        window.grab();
    }

    test_support::TempFolder folder;
    const QString pipe = folder.file("pipe.png");
};

TEST_P(SkinSpellings, NeverOpenTheFileBehindThem)
{
    folder.write("skin.she", sheet().toUtf8());
    PipeWatch watch(pipe);
    const int result = SkinH_AttachEx(folder.file("skin.she"), nullptr);
    EXPECT_TRUE(result == attached || result == sheet_invalid) << result;
    draw_widgets();
    EXPECT_FALSE(watch.opened) << "the pipe was opened";
    EXPECT_FALSE(qApp->styleSheet().contains(pipe));
}

// The table is worth its keep: given to Qt without the check, the spellings
// so marked do reach the pipe.
TEST_P(SkinSpellings, AreReadByQtAsMarked)
{
    PipeWatch watch(pipe);
    qApp->setStyleSheet(sheet());
    draw_widgets();
    qApp->setStyleSheet(QString());
    EXPECT_EQ(bool(watch.opened), GetParam().qt_reads_it);
}

INSTANTIATE_TEST_SUITE_P(Sheets, SkinSpellings, ::testing::ValuesIn(spellings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
