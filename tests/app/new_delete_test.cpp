// New records at the end of a catalog, and deleting records.
#include "app/app_fixture.h"
#include "platform/rich_edit/rich_edit.h"

using test_support::AppTest;

namespace {

class NewDelete : public AppTest {
protected:
    void seed_five()
    {
        seed_catalogs({"日记"});
        seed_numbered("日记", 5);
        start();
        choose_catalog("日记");
    }
};

TEST_F(NewDelete, AddingToAnEmptyCatalogMakesRecordOneAndSelectsIt)
{
    seed_catalogs({"日记"});
    start();
    choose_catalog("日记");
    window().add_record();
    auto* list = window().controls().record_list;
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->title(0), "日记1");
    EXPECT_EQ(list->current_index(), 0);
    EXPECT_EQ(window().state().current_record_index, 0);
    EXPECT_EQ(editor_text(), "");
    EXPECT_EQ(stored_positions("日记"), QStringList{"日记1@1"});
    EXPECT_EQ(stored("select count(*) from 文章管理 where 文章内容 is null"), "1");
    EXPECT_NE(stored("select 建立时间 from 文章管理"), "");
    EXPECT_NE(stored("select 修改时间 from 文章管理"), "");
    EXPECT_EQ(window().controls().status_bar->text(0), "当前位置：  日记1");
}

TEST_F(NewDelete, AddingWithoutACatalogIsRefused)
{
    start();
    window().add_record();
    EXPECT_EQ(answers.messages(), QStringList{"请选择一个分类之后再进行新建"});
}

TEST_F(NewDelete, ATakenTitleIsReportedAndNothingIsInserted)
{
    seed_catalogs({"日记", "其他"});
    seed_records({{"日记", "1", "日记1", ""}, {"日记", "2", "日记3", ""}, {"其他", "1", "日记3", ""}});
    start();
    choose_catalog("日记");
    window().add_record();
    EXPECT_EQ(answers.messages(), QStringList{"要建立的名称重复 日记3 请修改现有记录名称 在重试"});
    EXPECT_EQ(window().controls().record_list->count(), 2);
    EXPECT_EQ(stored("select count(*) from 文章管理"), "3");
}

TEST_F(NewDelete, AddingAsksAboutEditsOnceAndNotAgain)
{
    seed_catalogs({"日记"});
    seed_records({{"日记", "1", "日记1", "old"}});
    start();
    choose_catalog("日记");
    choose_record(0);
    type_text(" new");
    answers.answer_yes_no(false);
    window().add_record();
    EXPECT_EQ(answers.messages(), QStringList{"当前内容已被修改 是否进行保存"});
    EXPECT_EQ(window().controls().record_list->current_index(), 1);
    EXPECT_EQ(content_of("日记", "日记1"), "old");
}

TEST_F(NewDelete, EditsThatCannotBeSavedStopTheNewRecord)
{
    seed_catalogs({"日记"});
    seed_records({{"日记", "1", "日记1", "old"}});
    start();
    choose_catalog("日记");
    choose_record(0);
    type_text(" kept");
    refuse_writes();
    answers.answer_yes_no(true);
    window().add_record();
    EXPECT_EQ(answers.messages(), (QStringList{"当前内容已被修改 是否进行保存", "保存失败请检查数据库"}));
    EXPECT_EQ(window().controls().record_list->count(), 1);
    EXPECT_EQ(editor_text(), "old kept");
    EXPECT_TRUE(window().editor().modified());
}

TEST_F(NewDelete, ARefusedInsertAddsNoItem)
{
    seed_catalogs({"日记"});
    start();
    choose_catalog("日记");
    refuse_writes();
    window().add_record();
    EXPECT_EQ(answers.messages(), QStringList{"新建记录失败请检查数据库"});
    EXPECT_EQ(window().controls().record_list->count(), 0);
}

TEST_F(NewDelete, DeletingTheMiddleRecordClosesTheGapAndLoadsTheNext)
{
    seed_five();
    choose_record(2);
    type_text(" unsaved");
    answers.answer_yes_no(true);
    window().delete_record();
    EXPECT_EQ(answers.messages(), QStringList{"如果删除本数据将不可恢复 是否继续删除"});
    EXPECT_EQ(stored_positions("日记"), (QStringList{"r1@1", "r2@2", "r4@3", "r5@4"}));
    auto* list = window().controls().record_list;
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->current_index(), 2);
    EXPECT_EQ(editor_text(), "body 4");
    EXPECT_FALSE(window().editor().modified());
}

TEST_F(NewDelete, DeletingTheLastSelectsTheNewLast)
{
    seed_five();
    choose_record(4);
    answers.answer_yes_no(true);
    window().delete_record();
    EXPECT_EQ(window().controls().record_list->current_index(), 3);
    EXPECT_EQ(editor_text(), "body 4");
}

TEST_F(NewDelete, DeletingTheOnlyRecordEmptiesEverything)
{
    seed_catalogs({"日记"});
    seed_records({{"日记", "1", "solo", "text"}});
    start();
    choose_catalog("日记");
    choose_record(0);
    answers.answer_yes_no(true);
    window().delete_record();
    EXPECT_EQ(window().controls().record_list->count(), 0);
    EXPECT_EQ(window().state().current_record_index, -1);
    EXPECT_EQ(editor_text(), "");
    EXPECT_EQ(window().controls().status_bar->text(0), "当前位置：  ");
}

TEST_F(NewDelete, DeletingWithNoOrAFailureChangesNothing)
{
    seed_five();
    choose_record(1);
    answers.answer_yes_no(false);
    window().delete_record();
    refuse_writes();
    answers.answer_yes_no(true);
    window().delete_record();
    EXPECT_EQ(answers.messages().last(), "删除记录失败请检查数据库");
    EXPECT_EQ(window().controls().record_list->count(), 5);
    EXPECT_EQ(window().controls().record_list->current_index(), 1);
    EXPECT_EQ(editor_text(), "body 2");
    EXPECT_EQ(stored_positions("日记").size(), 5);
}

} // namespace
