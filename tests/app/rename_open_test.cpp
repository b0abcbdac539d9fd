// Renaming in place, the properties box, opening a file and the record menu.
#include "app/app_fixture.h"
#include "platform/gbk/gbk.h"
#include "platform/rich_edit/rich_edit.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

using test_support::AppTest;

namespace {

class RenameOpen : public AppTest {
protected:
    void SetUp() override
    {
        seed_catalogs({"日记", "其他"});
        seed_records({{"日记", "1", "日记1", "one"}, {"日记", "2", "日记2", "two"}, {"日记", "3", "Abc", "three"},
                      {"其他", "1", "周报", "x"}});
        start();
        choose_catalog("日记");
    }

};

TEST_F(RenameOpen, RenamingInPlaceStoresTheTitleAndLaterSavesGoThere)
{
    choose_record(1);
    const QString before = modified_time_of("日记", "日记2");
    rename_in_place(1, "周记");
    EXPECT_EQ(window().controls().record_list->title(1), "周记");
    EXPECT_EQ(content_of("日记", "周记"), "two");
    EXPECT_EQ(content_of("日记", "日记2"), "<no row>");
    EXPECT_NE(modified_time_of("日记", "周记"), before);
    type_text("+");
    EXPECT_TRUE(window().save_record());
    EXPECT_TRUE(content_of("日记", "周记").contains("two+"));
}

TEST_F(RenameOpen, RefusedTitlesKeepTheOldOne)
{
    struct Case { QString text; QStringList messages; QString shown; };
    const QList<Case> cases = {
        {"日记1", {"要修改的名称与其他记录标题重复"}, "日记2"},
        {"", {}, "日记2"},
        {"日记2", {}, "日记2"},
    };
    choose_record(1);
    for (const Case& c : cases) {
        answers.forget();
        rename_in_place(1, c.text);
        EXPECT_EQ(answers.messages(), c.messages) << c.text.toStdString();
        EXPECT_EQ(window().controls().record_list->title(1), c.shown) << c.text.toStdString();
        EXPECT_EQ(content_of("日记", "日记2"), "two");
    }
}

TEST_F(RenameOpen, TitlesOfOtherCatalogsAndOtherCaseAreFree)
{
    choose_record(1);
    rename_in_place(1, "周报");
    EXPECT_EQ(window().controls().record_list->title(1), "周报");
    choose_record(0);
    rename_in_place(0, "abc");
    EXPECT_EQ(window().controls().record_list->title(0), "abc");
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(RenameOpen, TheEditedRecordIsRenamedEvenWhenTheSelectionMovedFirst)
{
    choose_record(0);
    auto* list = window().controls().record_list;
    list->begin_edit(0);
    auto* field = list->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setText("首篇");
    // The click on another row moves the selection before the edit ends.
    choose_record(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->title(0), "首篇");
    EXPECT_EQ(content_of("日记", "首篇"), "one");
    EXPECT_EQ(content_of("日记", "Abc"), "three");
}

TEST_F(RenameOpen, ARefusedRenameKeepsTheOldTitle)
{
    choose_record(0);
    refuse_writes();
    rename_in_place(0, "新名");
    EXPECT_EQ(answers.messages(), QStringList{"修改记录名称失败"});
    EXPECT_EQ(window().controls().record_list->title(0), "日记1");
}

TEST_F(RenameOpen, PropertiesShowTheFiveFields)
{
    choose_record(2);
    window().show_record_properties();
    EXPECT_EQ(answers.messages(),
              QStringList{"\r\n\r\n记录位置：3\r\n\r\n记录名称：Abc\r\n\r\n文章所属：日记"
                          "\r\n\r\n建立时间：2026-01-01 00:00:00\r\n\r\n修改时间：2026-01-01 00:00:00"});
}

TEST_F(RenameOpen, TheRecordMenuFollowsTheSelection)
{
    auto& c = window().controls();
    window().update_record_menu();
    for (QAction* a : {c.act_save_record_from_record_menu, c.act_move_record_up, c.act_move_record_down,
                       c.act_toggle_move_panel, c.act_begin_rename_record, c.act_delete_record})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(c.act_add_record_from_record_menu->isEnabled());
    EXPECT_TRUE(c.act_show_record_properties->isEnabled());
    choose_record(0);
    window().update_record_menu();
    EXPECT_TRUE(c.act_delete_record->isEnabled());
    EXPECT_TRUE(c.act_begin_rename_record->isEnabled());
}

TEST_F(RenameOpen, OpeningAFileNeedsASelectedRecord)
{
    window().open_file_into_editor();
    EXPECT_EQ(answers.messages(), QStringList{"请选择一个记录 或 新建记录 以用来存储"});
}

TEST_F(RenameOpen, OpeningRtfOrGbkTextFillsTheEditorButStoresNothingUntilSaved)
{
    folder.write("in.rtf", "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                           "\\f0\\fs18 \\'d6\\'d0\\'ce\\'c4\\par}");
    folder.write("in.txt", platform::gbk::encode(QStringLiteral("纯文本笔记")));
    choose_record(0);

    answers.answer_file(folder.file("in.rtf"));
    window().open_file_into_editor();
    EXPECT_EQ(editor_text(), "中文");
    EXPECT_TRUE(window().editor().modified());
    EXPECT_EQ(content_of("日记", "日记1"), "one");

    answers.answer_file(folder.file("in.txt"));
    window().open_file_into_editor();
    EXPECT_EQ(editor_text(), "纯文本笔记");

    answers.answer_file(std::nullopt);
    window().open_file_into_editor();
    EXPECT_EQ(editor_text(), "纯文本笔记");

    EXPECT_TRUE(window().save_record());
    choose_record(1);
    choose_record(0);
    EXPECT_EQ(editor_text(), "纯文本笔记");
}

} // namespace
