// The shared file dialog: settings carry over between callers, a choice
// writes back the path and its folder, a cancel changes nothing; and the
// Windows filter and extension forms reach Qt's dialog correctly.
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/file_filter.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

using platform::dialogs::ScriptedAnswers;
namespace dialogs = platform::dialogs;

namespace {

void reset_settings() { dialogs::file_dialog() = dialogs::FileDialogSettings{}; }

} // namespace

TEST(FileDialog, SettingsCarryOverBetweenCallers)
{
    reset_settings();
    ScriptedAnswers answers;
    answers.answer_file(QStringLiteral("/home/me/datab/备份.ewd"));
    answers.answer_file(std::nullopt);

    auto& settings = dialogs::file_dialog();
    // the first caller sets filter, folder, suffix and title
    settings.filter = QStringLiteral("数据库文件(*.ewd)|*.ewd");
    settings.folder = QStringLiteral("/home/me/datab/");
    settings.default_suffix = QStringLiteral("*.ewd");
    settings.title = QStringLiteral("选择");
    ASSERT_TRUE(dialogs::show_open_file(nullptr));
    EXPECT_EQ(settings.file_name, QStringLiteral("/home/me/datab/备份.ewd"));
    EXPECT_EQ(settings.folder, QStringLiteral("/home/me/datab"));

    // the next caller sets only the filter: title and file name stay
    settings.filter = QStringLiteral("皮肤文件(.she)|*.she");
    EXPECT_FALSE(dialogs::show_save_file(nullptr));
    const auto asked = answers.questions();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].kind, ScriptedAnswers::Kind::save_file);
    EXPECT_EQ(asked[1].text, QStringLiteral("选择"));
    EXPECT_EQ(asked[1].file.file_name, QStringLiteral("/home/me/datab/备份.ewd"));
    EXPECT_EQ(asked[1].file.default_suffix, QStringLiteral("*.ewd"));
    // a cancel changes no setting
    EXPECT_EQ(settings.file_name, QStringLiteral("/home/me/datab/备份.ewd"));
    EXPECT_EQ(settings.folder, QStringLiteral("/home/me/datab"));
    reset_settings();
}

TEST(FileFilter, WindowsFormsBecomeQtForms)
{
    struct Case {
        const char* windows;
        const char* qt;
    } cases[] = {
        {"丰富文本(*.RTF)|*.RTF|所有文件|*.*", "丰富文本(*.RTF) (*.RTF);;所有文件 (*)"},
        {"数据库文件(*.ewd)|*.ewd", "数据库文件(*.ewd) (*.ewd)"},
        {"皮肤文件(.she)|*.she", "皮肤文件(.she) (*.she)"},
        {"图片|*.jpg;*.bmp", "图片 (*.jpg *.bmp)"},
        {"没有模式|", "没有模式 (*)"},
        {"Text (*.txt);;All (*)", "Text (*.txt);;All (*)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dialogs::qt_name_filter(QString::fromUtf8(c.windows)), QString::fromUtf8(c.qt)) << c.windows;
}

TEST(FileFilter, DefaultSuffixForms)
{
    const std::pair<const char*, const char*> cases[] = {
        {"*.txt", "txt"}, {".ewd", "ewd"}, {"rtf", "rtf"}, {"", ""}, {"*.*", ""}, {"*", ""}, {"a/b", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(dialogs::clean_suffix(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(FileDialog, RealDialogGetsTheSettingsAndReportsTheChoice)
{
    reset_settings();
    test_support::TempFolder temp;
    auto& settings = dialogs::file_dialog();
    settings.filter = QStringLiteral("丰富文本(*.RTF)|*.RTF|所有文件|*.*");
    settings.folder = temp.path();
    settings.default_suffix = QStringLiteral("*.txt");
    const QString target = temp.file(QStringLiteral("导出"));

    QString title;
    QStringList filters;
    QString suffix;
    bool save_mode = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        save_mode = dialog->acceptMode() == QFileDialog::AcceptSave;
        dialog->selectFile(target);
        static_cast<QDialog*>(dialog)->accept();   // QFileDialog::accept, which checks the name
    });
    ASSERT_TRUE(dialogs::show_save_file(nullptr));
    EXPECT_EQ(title, QStringLiteral("另存为"));
    EXPECT_EQ(filters, (QStringList{QStringLiteral("丰富文本(*.RTF) (*.RTF)"), QStringLiteral("所有文件 (*)")}));
    EXPECT_EQ(suffix, QStringLiteral("txt"));
    EXPECT_TRUE(save_mode);
    EXPECT_EQ(settings.file_name, target + QStringLiteral(".txt"));
    EXPECT_EQ(settings.folder, temp.path());

    // cancelled: nothing changes
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    EXPECT_FALSE(dialogs::show_open_file(nullptr));
    EXPECT_EQ(settings.file_name, target + QStringLiteral(".txt"));
    reset_settings();
}

// Each file type shows its description as the caller wrote it, its pattern
// once; a title that no caller set is the mode's own.
TEST(FileDialog, EachTypeShowsItsPatternOnceAndAnUnsetTitleIsTheModesOwn)
{
    reset_settings();
    test_support::TempFolder temp;
    struct Case {
        const char* filter;
        QStringList shown;
    } cases[] = {
        {"数据库文件(*.ewd)|*.ewd", {"数据库文件(*.ewd)"}},
        {"丰富文本(*.RTF)|*.RTF|所有文件|*.*", {"丰富文本(*.RTF)", "所有文件"}},
        {"皮肤文件(.she)|*.she", {"皮肤文件(.she)"}},
    };
    for (const Case& c : cases) {
        for (const bool save : {false, true}) {
            auto& settings = dialogs::file_dialog();
            settings.filter = QString::fromUtf8(c.filter);
            settings.folder = temp.path();
            QStringList shown;
            QString title;
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                title = dialog->windowTitle();
                if (const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                    for (int i = 0; i < types->count(); ++i)
                        shown << types->itemText(i);
                dialog->reject();
            });
            EXPECT_FALSE(save ? dialogs::show_save_file(nullptr) : dialogs::show_open_file(nullptr));
            EXPECT_EQ(shown, c.shown) << c.filter;
            EXPECT_EQ(title, save ? QStringLiteral("另存为") : QStringLiteral("打开"));
            EXPECT_EQ(dialogs::file_dialog_title(settings, save), title);
        }
    }
    reset_settings();
}

// The stand-in records the title the dialog would show.
TEST(FileDialog, TheStandInRecordsTheTitleShown)
{
    reset_settings();
    ScriptedAnswers answers;
    answers.answer_file(std::nullopt);
    answers.answer_file(std::nullopt);
    answers.answer_file(std::nullopt);
    EXPECT_FALSE(dialogs::show_save_file(nullptr));
    EXPECT_FALSE(dialogs::show_open_file(nullptr));
    dialogs::file_dialog().title = QStringLiteral("选择");
    EXPECT_FALSE(dialogs::show_save_file(nullptr));
    const auto asked = answers.questions();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0].text, QStringLiteral("另存为"));
    EXPECT_EQ(asked[1].text, QStringLiteral("打开"));
    EXPECT_EQ(asked[2].text, QStringLiteral("选择"));
    EXPECT_EQ(asked[0].file.title, QString());   // the settings themselves stay unset
    reset_settings();
}

// A window's own settings are used and updated; the shared ones stay.
TEST(FileDialog, OwnSettingsLeaveTheSharedOnesAlone)
{
    reset_settings();
    auto& shared = dialogs::file_dialog();
    shared.title = QStringLiteral("选择");
    shared.file_name = QStringLiteral("/a/b.ewd");
    ScriptedAnswers answers;
    answers.answer_file(QStringLiteral("/c/d.jpg"));
    dialogs::FileDialogSettings own;
    own.filter = QStringLiteral("图片|*.jpg");
    EXPECT_TRUE(dialogs::show_open_file(nullptr, own));
    EXPECT_EQ(answers.questions().at(0).text, QStringLiteral("打开"));
    EXPECT_EQ(own.file_name, QStringLiteral("/c/d.jpg"));
    EXPECT_EQ(own.folder, QStringLiteral("/c"));
    EXPECT_EQ(shared.file_name, QStringLiteral("/a/b.ewd"));
    EXPECT_EQ(shared.title, QStringLiteral("选择"));
    reset_settings();
}
