// Picking a catalog and a record, editing, saving and switching.
#include "app/app_fixture.h"
#include "platform/rich_edit/rich_edit.h"

#include <QTest>

using test_support::AppTest;

namespace {

class LoadSave : public AppTest {
protected:
    void SetUp() override
    {
        seed_catalogs({"日记", "工作"});
        seed_records({{"日记", "1", "A", rtf_of("alpha")},
                      {"日记", "2", "B", rtf_of("beta")},
                      {"工作", "1", "T", rtf_of("work")},
                      {"日记", "3", "T", rtf_of("diary")}});
        start();
        choose_catalog("日记");
    }
};

TEST_F(LoadSave, CatalogListsItsRecordsInPositionOrderAndLoadsNothing)
{
    auto* list = window().controls().record_list;
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->title(0), "A");
    EXPECT_EQ(list->title(1), "B");
    EXPECT_EQ(list->title(2), "T");
    EXPECT_EQ(list->current_index(), -1);
    EXPECT_EQ(window().state().current_record_index, -1);
    EXPECT_EQ(editor_text(), "");
}

TEST_F(LoadSave, SelectingARecordLoadsItAndShowsItsTitle)
{
    choose_record(1);
    EXPECT_EQ(editor_text(), "beta");
    EXPECT_FALSE(window().editor().modified());
    EXPECT_EQ(window().state().current_record_index, 1);
    EXPECT_EQ(window().controls().status_bar->text(0), "当前位置：  B");
}

TEST_F(LoadSave, LeavingAnEditedRecordWithYesStoresItAndLoadsTheNext)
{
    choose_record(0);
    const QString before = modified_time_of("日记", "A");
    type_text(" more");
    ASSERT_TRUE(window().editor().modified());
    answers.answer_yes_no(true);
    choose_record(1);

    EXPECT_EQ(answers.messages(), QStringList{"当前内容已被修改 是否进行保存"});
    EXPECT_TRUE(content_of("日记", "A").contains("alpha more"));
    EXPECT_NE(modified_time_of("日记", "A"), before);
    EXPECT_EQ(content_of("日记", "B"), rtf_of("beta"));
    EXPECT_EQ(editor_text(), "beta");
    EXPECT_FALSE(window().editor().modified());
}

TEST_F(LoadSave, LeavingAnEditedRecordWithNoDropsTheEdits)
{
    choose_record(0);
    type_text(" more");
    answers.answer_yes_no(false);
    choose_record(1);
    EXPECT_EQ(content_of("日记", "A"), rtf_of("alpha"));
    EXPECT_EQ(editor_text(), "beta");
}

TEST_F(LoadSave, SavingWritesOnlyTheRecordOfTheCurrentCatalog)
{
    choose_record(2);
    type_text("!");
    EXPECT_TRUE(window().save_record());
    EXPECT_TRUE(content_of("日记", "T").contains("diary!"));
    EXPECT_EQ(content_of("工作", "T"), rtf_of("work"));
    EXPECT_FALSE(window().editor().modified());
    // The stored text loads back as it was typed.
    choose_record(0);
    choose_record(2);
    EXPECT_EQ(editor_text(), "diary!");
}

TEST_F(LoadSave, AFailedSaveOnLeavingKeepsTheEditsAndTheRecord)
{
    choose_record(0);
    type_text(" kept");
    refuse_writes();
    answers.answer_yes_no(true);
    choose_record(1);

    EXPECT_EQ(answers.messages(), (QStringList{"当前内容已被修改 是否进行保存", "保存失败请检查数据库"}));
    EXPECT_EQ(window().controls().record_list->current_index(), 0);
    EXPECT_EQ(window().state().current_record_index, 0);
    EXPECT_EQ(editor_text(), "alpha kept");
    EXPECT_TRUE(window().editor().modified());
    EXPECT_EQ(content_of("日记", "A"), rtf_of("alpha"));
}

TEST_F(LoadSave, ASaveWithNoRecordLoadedIsRefusedAndWritesNothing)
{
    type_text("stray");
    EXPECT_FALSE(window().save_record());
    EXPECT_EQ(answers.messages(), QStringList{"保存失败 请选择一条记录 用来存储"});
    EXPECT_TRUE(window().editor().modified());
    EXPECT_EQ(content_of("日记", "A"), rtf_of("alpha"));
}

TEST_F(LoadSave, ASaveThatChangesNoRowIsAFailure)
{
    choose_record(0);
    type_text("x");
    // Another program removed the row meanwhile.
    platform::Database db;
    ASSERT_TRUE(db.open(folder.file("data/data.mdb"), "torvek5381.."));
    ASSERT_TRUE(db.execute("delete from 文章管理 where 文章标题 = 'A'").ok);
    db.close();
    EXPECT_FALSE(window().save_record());
    EXPECT_EQ(answers.messages(), QStringList{"保存失败请检查数据库"});
    EXPECT_TRUE(window().editor().modified());
}

TEST_F(LoadSave, UndoAfterSwitchingNeverBringsBackTheOtherRecord)
{
    choose_record(0);
    type_text("zz");
    answers.answer_yes_no(false);
    choose_record(1);
    window().editor().undo();
    window().editor().undo();
    EXPECT_EQ(editor_text(), "beta");
}

TEST_F(LoadSave, TheCatalogOfferSavesOnYesAndAFailedSaveKeepsTheListClosed)
{
    choose_record(0);
    type_text("1");
    answers.answer_yes_no(true);
    EXPECT_TRUE(window().offer_save_on_catalog_dropdown());
    EXPECT_TRUE(content_of("日记", "A").contains("alpha1"));
    EXPECT_FALSE(window().editor().modified());

    type_text("2");
    refuse_writes();
    answers.answer_yes_no(true);
    EXPECT_FALSE(window().offer_save_on_catalog_dropdown());
    EXPECT_TRUE(window().editor().modified());
}

TEST_F(LoadSave, TheCatalogOfferWithNoClearsTheFlagAndChoosingEmptiesTheEditor)
{
    choose_record(0);
    type_text("1");
    answers.answer_yes_no(false);
    choose_catalog("工作");
    EXPECT_EQ(editor_text(), "");
    EXPECT_FALSE(window().editor().modified());
    EXPECT_EQ(window().controls().record_list->count(), 1);
    EXPECT_EQ(content_of("日记", "A"), rtf_of("alpha"));
    // Status part 0 keeps the last loaded title.
    EXPECT_EQ(window().controls().status_bar->text(0), "当前位置：  A");
}

} // namespace
