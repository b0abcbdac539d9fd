// The backup window: its look, its default path, the browse dialog, the path
// checks and the backup itself, with the main window left as it was.
#include "backup_fixture.h"

#include "platform/clock/clock.h"
#include "platform/zip/zip_archive.h"
#include "ui/dialog_window.h"
#include "support/test_name.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

using namespace backup_test;

namespace {

TEST_F(BackupTest, WindowHasEveryControlOfItsDesign)
{
    start();
    auto& w = backup_window();
    EXPECT_EQ(w.windowTitle(), "备份");
    EXPECT_EQ(w.size(), ui::dialog_client_size({368, 111}));
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "fixed size";
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);

    EXPECT_EQ(w.path_label->text(), "备份位置：");
    EXPECT_EQ(w.path_label->geometry(), QRect(7, 16, 64, 22));
    EXPECT_EQ(w.path_field->geometry(), QRect(72, 16, 216, 22));
    EXPECT_EQ(w.browse_button->text(), "浏览");
    EXPECT_EQ(w.browse_button->geometry(), QRect(294, 16, 56, 22));
    EXPECT_EQ(w.note->text(), "如果有相同文件名的文件将被掩盖");
    EXPECT_EQ(w.note->geometry(), QRect(8, 46, 184, 22));
    EXPECT_EQ(w.start_button->text(), "开始备份");
    EXPECT_EQ(w.start_button->geometry(), QRect(198, 45, 72, 24));
    EXPECT_EQ(w.cancel_button->text(), "取消");
    EXPECT_EQ(w.cancel_button->geometry(), QRect(278, 45, 72, 24));
    for (QPushButton* b : {w.browse_button, w.start_button, w.cancel_button}) {
        EXPECT_FALSE(b->autoDefault());
        EXPECT_FALSE(b->isDefault());
    }
    // Every text fits its control.
    for (QWidget* c : std::initializer_list<QWidget*>{w.path_label, w.note, w.browse_button, w.start_button,
                                                      w.cancel_button}) {
        const auto* label = qobject_cast<QLabel*>(c);
        const QString text = label ? label->text() : qobject_cast<QPushButton*>(c)->text();
        EXPECT_LE(c->fontMetrics().horizontalAdvance(text), c->width()) << text.toStdString();
    }
}

TEST_F(BackupTest, DefaultPathIsTodaysArchiveInTheBackupFolderWithTheCaretAtItsEnd)
{
    start();
    auto* field = backup_window().path_field;
    const QString expected = folder.path() + "/datab/" + platform::clock::date_text() + ".ewd";
    EXPECT_EQ(field->text(), expected);
    EXPECT_EQ(field->cursorPosition(), expected.size());
    EXPECT_FALSE(field->hasSelectedText());
}

TEST_F(BackupTest, BrowseUsesTheWindowsOwnSaveDialog)
{
    start();
    auto& shared = platform::dialogs::file_dialog();
    shared.title = "另存为";
    shared.file_name = folder.file("exported.rtf");
    shared.filter = "RTF文件(*.rtf)|*.rtf";
    const auto shared_before = shared;

    const QString chosen = folder.file("datab/mine.ewd");
    answers.answer_file(chosen);
    QTest::mouseClick(backup_window().browse_button, Qt::LeftButton);

    ASSERT_EQ(answers.questions().size(), 1);
    const auto asked = answers.questions().at(0);
    EXPECT_EQ(asked.kind, platform::dialogs::ScriptedAnswers::Kind::save_file);
    EXPECT_EQ(asked.file.title, "");
    EXPECT_EQ(asked.file.file_name, "");
    EXPECT_EQ(QDir::cleanPath(asked.file.folder), folder.path() + "/datab");
    EXPECT_EQ(asked.file.filter, "数据库文件(*.ewd)|*.ewd");
    EXPECT_EQ(asked.file.default_suffix, "*.ewd");
    EXPECT_EQ(backup_window().path_field->text(), chosen);
    EXPECT_EQ(backup_window().path_field->cursorPosition(), chosen.size());
    // The main window's shared dialog keeps its own settings.
    EXPECT_EQ(shared.title, shared_before.title);
    EXPECT_EQ(shared.file_name, shared_before.file_name);
    EXPECT_EQ(shared.filter, shared_before.filter);

    // The window's dialog remembers its last choice; a cancel changes nothing.
    answers.answer_file(std::nullopt);
    QTest::mouseClick(backup_window().browse_button, Qt::LeftButton);
    EXPECT_EQ(answers.questions().at(1).file.file_name, chosen);
    EXPECT_EQ(backup_window().path_field->text(), chosen);
}

TEST_F(BackupTest, BackupWritesOneEntryEqualToTheNotebookAndKeepsTheEdits)
{
    start_editing();
    const View before = view();
    const QString archive = folder.file("datab/" + platform::clock::date_text() + ".ewd");
    QTest::mouseClick(backup_window().start_button, Qt::LeftButton);

    EXPECT_EQ(answers.messages(), QStringList{"备份成功"});
    const auto entries = zip_test::list_entries(zip_test::read_file(archive));
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1);
    EXPECT_EQ(entries->at(0).name, QByteArray("data.mdb"));
    const QString out = folder.file("unpacked");
    ASSERT_EQ(platform::zip::unpack_entry(archive, "data.mdb", out, 1 << 30), platform::zip::Status::ok);
    EXPECT_TRUE(zip_test::read_file(out) == database_bytes());

    // The unsaved edits are not in the backup and stay in the editor.
    EXPECT_FALSE(zip_test::read_file(out).contains("unsaved"));
    EXPECT_EQ(view(), before);
    EXPECT_TRUE(window().database().is_open());
    EXPECT_TRUE(save_works());
}

TEST_F(BackupTest, ASecondBackupTheSameDayReplacesTheFirstWithoutAQuestion)
{
    start();
    const QString archive = backup_window().path_field->text();
    QTest::mouseClick(backup_window().start_button, Qt::LeftButton);
    const QByteArray first = zip_test::read_file(archive);
    ASSERT_TRUE(save_works());
    QTest::mouseClick(backup_window().start_button, Qt::LeftButton);
    EXPECT_EQ(answers.messages(), QStringList{"备份成功"});
    EXPECT_NE(zip_test::read_file(archive), first);
    EXPECT_EQ(QDir(folder.file("datab")).entryList(QDir::Files), QStringList{QFileInfo(archive).fileName()});
}

struct PathCase {
    const char* what;
    QString typed;          // relative to the program folder
    QString message;
    QString written;        // the file that appears, or empty
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.what; }

class BackupPathTest : public BackupTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(BackupPathTest, ChecksThePathAsTyped)
{
    start_editing();
    const View before = view();
    const QByteArray notebook = database_bytes();
    QDir(folder.path()).mkpath("datab/folder.ewd");
    ASSERT_TRUE(QFile::link(database(), folder.file("datab/link.ewd")));
    const QStringList files_before = zip_test::listing(folder.path());

    const QString typed = GetParam().typed;
    back_up_to(typed.isEmpty() ? QString() : folder.file(typed));

    EXPECT_EQ(answers.messages(), QStringList{GetParam().message});
    QStringList expected = files_before;
    if (!GetParam().written.isEmpty()) {
        ASSERT_TRUE(QFileInfo::exists(folder.file(GetParam().written)));
        expected << "/" + GetParam().written + ":" + QString::number(QFileInfo(folder.file(GetParam().written)).size());
        expected.sort();
    }
    EXPECT_EQ(zip_test::listing(folder.path()), expected) << "nothing else written, no folder made";
    EXPECT_TRUE(database_bytes() == notebook);
    EXPECT_EQ(view(), before);
    EXPECT_TRUE(window().database().is_open());
    EXPECT_TRUE(save_works());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupPathTest,
    ::testing::Values(PathCase{"empty", "", "请输入要备份的位置", ""},
                      PathCase{"capital extension", "datab/x.EWD", "备份位置输入错误 请进行检查", ""},
                      PathCase{"no extension", "datab/x.zip", "备份位置输入错误 请进行检查", ""},
                      PathCase{"extension inside the name", "datab/x.ewd.bak", "备份成功", "datab/x.ewd.bak"},
                      PathCase{"missing folder", "datab/no/such/x.ewd", "备份失败", ""},
                      PathCase{"a folder", "datab/folder.ewd", "备份失败", ""},
                      PathCase{"the notebook itself", "datab/folder.ewd/../../data/data.mdb", "备份失败", ""},
                      PathCase{"a link to the notebook", "datab/link.ewd", "备份失败", ""}),
    named_by_what);

TEST_F(BackupTest, ARelativePathLiesInTheProgramFolder)
{
    start();
    back_up_to("datab/relative.ewd");
    EXPECT_EQ(answers.messages(), QStringList{"备份成功"});
    EXPECT_TRUE(QFileInfo::exists(folder.file("datab/relative.ewd")));
}

TEST_F(BackupTest, AFullDiskFailsAndLeavesThePreviousArchive)
{
    start_editing();
    const View before = view();
    const QString archive = backup_window().path_field->text();
    zip_test::write_file(archive, "yesterday's archive");
    {
        zip_test::FileSizeLimit full_disk(64);
        QTest::mouseClick(backup_window().start_button, Qt::LeftButton);
    }
    EXPECT_EQ(answers.messages(), QStringList{"备份失败"});
    EXPECT_EQ(zip_test::read_file(archive), QByteArray("yesterday's archive"));
    EXPECT_EQ(QDir(folder.file("datab")).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(archive).fileName()});
    EXPECT_EQ(view(), before);
    EXPECT_TRUE(save_works());
}

TEST_F(BackupTest, AMissingNotebookFailsAfterTheReopenHasSpoken)
{
    start_editing();
    const View before = view();
    ASSERT_TRUE(QFile::remove(database()));
    back_up_to(folder.file("datab/x.ewd"));
    // The backup's failure names its cause: the notebook does not open.
    EXPECT_EQ(answers.messages(), (QStringList{"数据库打开失败 请检查数据库", "备份失败 数据库打开失败 请检查数据库"}));
    EXPECT_FALSE(QFileInfo::exists(folder.file("datab/x.ewd")));
    EXPECT_EQ(view(), before);
}

TEST_F(BackupTest, TheWindowStaysOpenUntilCancelledAndEscDoesNotCloseIt)
{
    start();
    auto& w = backup_window();
    w.show();
    QTest::mouseClick(w.start_button, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(w.cancel_button, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(BackupTest, TheMenuItemOpensTheWindowModallyAndAsksNoSavePrompt)
{
    start_editing();
    const View before = view();
    QAction* item = window().controls().act_open_backup_window;
    ASSERT_TRUE(item->isEnabled());
    QString title;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<tools::BackupWindow*>(QApplication::activeModalWidget());
        if (!shown)
            return;
        title = shown->windowTitle();
        modal = shown->isModal();
        QTest::mouseClick(shown->cancel_button, Qt::LeftButton);
    });
    item->trigger();
    EXPECT_EQ(title, "备份");
    EXPECT_TRUE(modal);
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(view(), before);
}

TEST_F(BackupTest, ABackupThatOpensANotebookClosedAtStartUpRunsTheLoginGate)
{
    // The notebook cannot be opened at start-up ...
    const QByteArray good = database_bytes();
    zip_test::write_file(database(), "not yet a notebook");
    start();
    EXPECT_EQ(answers.messages(), QStringList{"数据库打开失败 请检查数据库"});
    EXPECT_FALSE(window().database().is_open());
    answers.forget();
    // ... and is good again when the backup reopens it; a cancelled login then
    // ends the program without a word about the backup.
    zip_test::write_file(database(), good);
    window().state().login_passed = 0;   // as the login dialog's cancel leaves it
    back_up_to(folder.file("datab/x.ewd"));
    EXPECT_TRUE(window().database().is_open());
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(backup_window().last_outcome(), tools::backup::Outcome::program_ends);
}

} // namespace
