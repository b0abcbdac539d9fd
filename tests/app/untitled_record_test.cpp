// A record whose title holds no value (a notebook written by hand or by
// another program): it is listed as an empty title and shows, saves, renames,
// moves and deletes like any other, each time writing its own row alone. A
// record whose title is the empty text stays a record of its own beside it.
// A trigger log on the table shows which rows each operation touched.
#include "app/app_fixture.h"
#include "platform/rich_edit/rich_edit.h"

#include <QAction>

using test_support::AppTest;

namespace {

class UntitledRecord : public AppTest {
protected:
    void SetUp() override
    {
        seed_catalogs({"日记", "工作"});
        seed_records({{"日记", "1", "A", rtf_of("alpha")},
                      {"工作", "1", "W", rtf_of("work")},
                      {"日记", "3", "B", rtf_of("beta")},
                      {"日记", "4", "", rtf_of("empty title")}});
        change_stored("insert into 文章管理(文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间) "
                      "values('日记', '2', ?, NULL, '2026-01-01 00:00:00', '2026-01-01 00:00:00')",
                      {rtf_of("no title")});
        a_row = row_of("A");
        b_row = row_of("B");
        empty_row = stored("select 编号 from 文章管理 where 文章标题 = ''");
        untitled_row = stored("select 编号 from 文章管理 where 文章标题 is null");
        log_record_writes();
        start();
        choose_catalog("日记");
    }

    QString row_of(const QString& title)
    {
        return stored("select 编号 from 文章管理 where 文章所属 = '日记' and 文章标题 = ?", {title});
    }
    QString column_of_row(const char* column, const QString& row)
    {
        return stored(QStringLiteral("select ifnull(%1, '<null>') from 文章管理 where 编号 = ?")
                          .arg(QString::fromUtf8(column)),
                      {row});
    }
    // No operation reported a failure.
    void expect_no_failure()
    {
        EXPECT_TRUE(answers.messages().filter(QStringLiteral("失败")).isEmpty()) << answers.messages().join('\n').toStdString();
    }

    QString a_row, b_row, empty_row, untitled_row;
};

} // namespace

TEST_F(UntitledRecord, ShowsItsTextAndItsProperties)
{
    ASSERT_EQ(record_titles(), (QStringList{"A", "", "B", ""}));
    choose_record(1);
    EXPECT_EQ(editor_text(), "no title");
    choose_record(3);
    EXPECT_EQ(editor_text(), "empty title");
    choose_record(1);
    EXPECT_EQ(editor_text(), "no title");
    window().show_record_properties();
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_TRUE(answers.messages().at(0).contains("记录位置：2")) << answers.messages().at(0).toStdString();
    EXPECT_TRUE(answers.messages().at(0).contains("建立时间：2026-01-01 00:00:00"));
    EXPECT_TRUE(record_writes().isEmpty());
}

TEST_F(UntitledRecord, ASaveWritesItsRowOnly)
{
    choose_record(1);
    type_text(" kept");
    window().controls().act_save_record_from_file_menu->trigger();
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_FALSE(window().editor().modified());
    EXPECT_EQ(record_writes(), QStringList{"update " + untitled_row});
    EXPECT_TRUE(column_of_row("文章内容", untitled_row).contains("no title kept"));
    EXPECT_EQ(column_of_row("文章标题", untitled_row), "<null>");
    EXPECT_EQ(column_of_row("文章内容", empty_row), rtf_of("empty title"));

    // Leaving it through the save prompt: the same.
    type_text("!");
    answers.answer_yes_no(true);
    choose_record(2);
    EXPECT_EQ(record_writes(), QStringList{"update " + untitled_row});
    EXPECT_TRUE(column_of_row("文章内容", untitled_row).contains("no title kept!"));
    expect_no_failure();
}

TEST_F(UntitledRecord, ARenameGivesItATitle)
{
    choose_record(1);
    rename_in_place(1, "有题");
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(record_writes(), QStringList{"update " + untitled_row});
    EXPECT_EQ(record_titles(), (QStringList{"A", "有题", "B", ""}));
    EXPECT_EQ(column_of_row("文章标题", untitled_row), "有题");
    EXPECT_EQ(column_of_row("文章标题", empty_row), "");
    // Under its title it is found like any record.
    choose_record(0);
    choose_record(1);
    EXPECT_EQ(editor_text(), "no title");
    type_text("?");
    EXPECT_TRUE(window().save_record());
    EXPECT_EQ(record_writes(), QStringList{"update " + untitled_row});
}

TEST_F(UntitledRecord, ItAndItsNeighboursMove)
{
    // Up past A: both rows change, each once.
    choose_record(1);
    window().move_record_up();
    expect_no_failure();
    EXPECT_EQ(record_writes(), (QStringList{"update " + a_row, "update " + untitled_row}));
    EXPECT_EQ(record_titles(), (QStringList{"", "A", "B", ""}));
    EXPECT_EQ(column_of_row("文章位置", untitled_row), "1");
    EXPECT_EQ(column_of_row("文章位置", a_row), "2");
    EXPECT_EQ(window().controls().record_list->current_index(), 0);
    EXPECT_EQ(editor_text(), "no title");

    // Its neighbour moves past it.
    choose_record(1);
    window().move_record_up();
    expect_no_failure();
    EXPECT_EQ(record_writes(), (QStringList{"update " + untitled_row, "update " + a_row}));
    EXPECT_EQ(record_titles(), (QStringList{"A", "", "B", ""}));
    EXPECT_EQ(editor_text(), "alpha");

    // Down past B, then past the record of the empty title.
    choose_record(1);
    window().move_record_down();
    window().move_record_down();
    expect_no_failure();
    EXPECT_EQ(record_writes(), (QStringList{"update " + b_row, "update " + untitled_row, "update " + empty_row,
                                     "update " + untitled_row}));
    EXPECT_EQ(window().controls().record_list->current_index(), 3);
    EXPECT_EQ(editor_text(), "no title");
    EXPECT_EQ(column_of_row("文章位置", untitled_row), "4");
    EXPECT_EQ(column_of_row("文章位置", empty_row), "3");
    choose_record(2);
    EXPECT_EQ(editor_text(), "empty title");
}

TEST_F(UntitledRecord, ADeleteRemovesItsRowOnly)
{
    choose_record(1);
    answers.answer_yes_no(true);
    window().delete_record();
    expect_no_failure();
    // The row itself, then the two later records one place down.
    QStringList written = record_writes();
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(written.takeFirst(), "delete " + untitled_row);
    QStringList moved{"update " + b_row, "update " + empty_row};
    moved.sort();
    written.sort();
    EXPECT_EQ(written, moved);
    EXPECT_EQ(record_titles(), (QStringList{"A", "B", ""}));
    EXPECT_EQ(stored("select count(*) from 文章管理 where 文章标题 is null"), "0");
    EXPECT_EQ(column_of_row("文章位置", empty_row), "3");
    EXPECT_EQ(window().controls().record_list->current_index(), 1);
    EXPECT_EQ(editor_text(), "beta");

    // The record of the empty title goes the same way.
    choose_record(2);
    answers.answer_yes_no(true);
    window().delete_record();
    expect_no_failure();
    EXPECT_EQ(record_writes(), QStringList{"delete " + empty_row});
    EXPECT_EQ(record_titles(), (QStringList{"A", "B"}));
    EXPECT_EQ(stored("select count(*) from 文章管理"), "3");
}
