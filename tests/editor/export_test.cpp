// 文件相关 > 另存为...: the editor's content to a file, whole or not at all.
#include "editor/editor_fixture.h"
#include "editor/export_content.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using editor_test::EditorWindowTest;

namespace {

class Export : public EditorWindowTest {
protected:
    void SetUp() override
    {
        open_notes({editor_test::note(QStringLiteral("\\'d6\\'d0\\'ce\\'c4 {\\b bold} {\\cf1 red}"))});
        choose_record(0);
    }
    QAction* item() { return window().controls().act_export_content; }
};

TEST_F(Export, AnEditedUnsavedNoteIsWrittenAsItsSaveWouldStoreIt)
{
    editor().moveCursor(QTextCursor::End);
    commit_text(" 新增");
    const QString target = folder.file(QStringLiteral("导出/笔记.rtf"));
    folder.write(QStringLiteral("导出/placeholder"), "");
    const QString stored_before = content_of("笔记", "n1");
    answers.answer_file(target);
    ASSERT_TRUE(item()->isEnabled());
    item()->trigger();

    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_TRUE(editor().modified());
    EXPECT_EQ(content_of("笔记", "n1"), stored_before);
    const QByteArray written = folder.read(QStringLiteral("导出/笔记.rtf"));

    ASSERT_TRUE(window().save_record());
    EXPECT_EQ(written, content_of("笔记", "n1").toLatin1());
    // read back, it is the edited note
    platform::RichEdit reread;
    reread.set_content(QString::fromLatin1(written));
    EXPECT_EQ(reread.toPlainText(), QStringLiteral("中文 bold red 新增"));
    EXPECT_EQ(editor_test::format_at(reread, 3).style, platform::style_bold);
    EXPECT_EQ(editor_test::format_at(reread, 8).colour, 0x0000FFu);
}

TEST_F(Export, TheDialogAsksForZrwAsRtfOrAnyFile)
{
    answers.answer_file(std::nullopt);
    item()->trigger();
    ASSERT_EQ(answers.questions().size(), 1);
    const auto asked = answers.questions().first();
    EXPECT_EQ(asked.kind, platform::dialogs::ScriptedAnswers::Kind::save_file);
    EXPECT_EQ(asked.file.file_name, "ZRW");
    EXPECT_EQ(asked.file.filter, "丰富文本(*.RTF)|*.RTF|所有文件|*.*");
    EXPECT_EQ(asked.file.default_suffix, "rtf");
}

TEST_F(Export, CancellingWritesNothingAndShowsNothing)
{
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    answers.answer_file(std::nullopt);
    item()->trigger();
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_FALSE(editor().modified());
}

TEST_F(Export, ReplacesAnOldFileWhole)
{
    folder.write(QStringLiteral("old.rtf"), QByteArray(100000, 'x'));
    answers.answer_file(folder.file(QStringLiteral("old.rtf")));
    item()->trigger();
    EXPECT_EQ(folder.read(QStringLiteral("old.rtf")), editor().content_bytes());
}

TEST_F(Export, AFolderThatCannotBeWrittenLeavesNoFileAndSaysSo)
{
    // "plain" is a file, so nothing can be made below it
    folder.write(QStringLiteral("plain"), "not a folder");
    const QString target = folder.file(QStringLiteral("plain/笔记.rtf"));
    answers.answer_file(target);
    item()->trigger();
    EXPECT_EQ(answers.messages(), QStringList{editor::export_failed});
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(folder.read(QStringLiteral("plain")), "not a folder");
    EXPECT_FALSE(editor().modified());
}

} // namespace
