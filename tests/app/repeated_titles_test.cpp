// A catalog that holds two records of one title (a notebook restored from
// elsewhere or edited by hand): each list item stays its own record, and every
// operation on one record writes that record's row alone. A trigger log on the
// table shows which rows each operation touched.
#include "app/app_fixture.h"
#include "platform/rich_edit/rich_edit.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

using test_support::AppTest;

namespace {

class RepeatedTitles : public AppTest {
protected:
    void SetUp() override
    {
        seed_catalogs({"日记", "工作"});
        seed_records({{"日记", "1", "A", rtf_of("alpha")},
                      {"日记", "2", "T", rtf_of("first")},
                      {"工作", "1", "T", rtf_of("work")},
                      {"日记", "3", "T", rtf_of("second")},
                      {"日记", "4", "C", rtf_of("gamma")}});
        first_t = stored("select 编号 from 文章管理 where 文章所属 = '日记' and 文章位置 = '2'");
        second_t = stored("select 编号 from 文章管理 where 文章所属 = '日记' and 文章位置 = '3'");
        c_row = stored("select 编号 from 文章管理 where 文章所属 = '日记' and 文章标题 = 'C'");
        log_record_writes();
        start();
        choose_catalog("日记");
    }

    QString content_of_row(const QString& row)
    {
        return stored("select 文章内容 from 文章管理 where 编号 = ?", {row});
    }
    QString position_of_row(const QString& row)
    {
        return stored("select 文章位置 from 文章管理 where 编号 = ?", {row});
    }

    QString first_t, second_t, c_row;
};

} // namespace

TEST_F(RepeatedTitles, EachItemLoadsItsOwnText)
{
    ASSERT_EQ(record_titles(), (QStringList{"A", "T", "T", "C"}));
    choose_record(1);
    EXPECT_EQ(editor_text(), "first");
    choose_record(2);
    EXPECT_EQ(editor_text(), "second");
    EXPECT_EQ(window().controls().status_bar->text(0), "当前位置：  T");
    choose_record(1);
    EXPECT_EQ(editor_text(), "first");
    EXPECT_TRUE(record_writes().isEmpty());
}

TEST_F(RepeatedTitles, ASaveWritesItsOwnRowOnly)
{
    choose_record(2);
    type_text(" more");
    window().controls().act_save_record_from_file_menu->trigger();
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(record_writes(), QStringList{"update " + second_t});
    EXPECT_TRUE(content_of_row(second_t).contains("second more"));
    EXPECT_EQ(content_of_row(first_t), rtf_of("first"));

    // Leaving an edited record through the save prompt: the same.
    choose_record(1);
    type_text(" too");
    answers.answer_yes_no(true);
    choose_record(2);
    EXPECT_EQ(record_writes(), QStringList{"update " + first_t});
    EXPECT_TRUE(content_of_row(first_t).contains("first too"));
    EXPECT_TRUE(content_of_row(second_t).contains("second more"));
    EXPECT_EQ(editor_text(), "second more");
}

TEST_F(RepeatedTitles, ARenameRenamesItsOwnRowOnly)
{
    choose_record(2);
    rename_in_place(2, "T2");
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(record_writes(), QStringList{"update " + second_t});
    EXPECT_EQ(record_titles(), (QStringList{"A", "T", "T2", "C"}));
    EXPECT_EQ(content_of("日记", "T2"), rtf_of("second"));
    EXPECT_EQ(content_of("日记", "T"), rtf_of("first"));

    // A title the catalog already holds is still refused.
    rename_in_place(2, "T");
    EXPECT_EQ(answers.messages(), QStringList{"要修改的名称与其他记录标题重复"});
    EXPECT_TRUE(record_writes().isEmpty());
    EXPECT_EQ(record_titles(), (QStringList{"A", "T", "T2", "C"}));
}

TEST_F(RepeatedTitles, ADeleteRemovesItsOwnRowOnly)
{
    choose_record(1);
    answers.answer_yes_no(true);
    window().delete_record();
    // The row itself, then the two later records one place down.
    QStringList written = record_writes();
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(written.takeFirst(), "delete " + first_t);
    QStringList moved{"update " + second_t, "update " + c_row};
    moved.sort();
    written.sort();
    EXPECT_EQ(written, moved);
    EXPECT_EQ(record_titles(), (QStringList{"A", "T", "C"}));
    EXPECT_EQ(content_of_row(second_t), rtf_of("second"));
    EXPECT_EQ(position_of_row(second_t), "2");
    // The next record is selected and loaded: the other T.
    EXPECT_EQ(window().controls().record_list->current_index(), 1);
    EXPECT_EQ(editor_text(), "second");
    EXPECT_EQ(stored("select count(*) from 文章管理 where 文章所属 = '工作'"), "1");
}

TEST_F(RepeatedTitles, PropertiesAndMovesNameTheirOwnRow)
{
    choose_record(2);
    window().show_record_properties();
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_TRUE(answers.messages().at(0).contains("记录位置：3")) << answers.messages().at(0).toStdString();
    answers.forget();

    // The second T goes up past the first: both rows change, each once.
    window().move_record_up();
    EXPECT_EQ(record_writes(), (QStringList{"update " + first_t, "update " + second_t}));
    EXPECT_EQ(position_of_row(second_t), "2");
    EXPECT_EQ(position_of_row(first_t), "3");
    EXPECT_EQ(window().controls().record_list->current_index(), 1);
    EXPECT_EQ(editor_text(), "second");
    // The items moved with their rows.
    choose_record(2);
    EXPECT_EQ(editor_text(), "first");
    type_text("!");
    EXPECT_TRUE(window().save_record());
    EXPECT_EQ(record_writes(), QStringList{"update " + first_t});
}

TEST_F(RepeatedTitles, ANewRecordIsItsOwnRow)
{
    window().add_record();
    ASSERT_EQ(record_titles(), (QStringList{"A", "T", "T", "C", "日记5"}));
    type_text("new");
    EXPECT_TRUE(window().save_record());
    const QString new_row = stored("select 编号 from 文章管理 where 文章标题 = '日记5'");
    EXPECT_EQ(record_writes(), QStringList{"update " + new_row});
    EXPECT_TRUE(content_of_row(new_row).contains("new"));
}

TEST_F(RepeatedTitles, TheLastVisitGoesToTheFirstRecordOfItsTitle)
{
    choose_record(2);
    ASSERT_TRUE(close_window());
    window_.reset();
    EXPECT_EQ(setting("FWJL", "WZ"), "T");
    start();
    EXPECT_EQ(window().controls().record_list->current_index(), 1);
    EXPECT_EQ(editor_text(), "first");
}
