// Start-up with the stored settings, the restore of the last visit, and shutdown.
#include "app/app_fixture.h"
#include "platform/rich_edit/rich_edit.h"
#include "platform/skin_engine/skin_engine.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

using test_support::AppTest;

namespace {

class Startup : public AppTest {
protected:
    void seed_diary()
    {
        seed_catalogs({"日记", "工作"});
        seed_records({{"日记", "1", "日记1", rtf_of("one")},
                      {"日记", "2", "日记2", rtf_of("two")},
                      {"日记", "3", "日记3", rtf_of("hello world")},
                      {"工作", "1", "日记3", rtf_of("other catalog")}});
    }
};

TEST_F(Startup, WithNoSettingsTheDesignLookAndNothingRestored)
{
    seed_diary();
    start();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().outer_width(), 760);
    EXPECT_EQ(window().outer_height(), 569);
    EXPECT_EQ(window().client_width(), 753);
    EXPECT_EQ(window().client_height(), 515);
    EXPECT_DOUBLE_EQ(window().windowOpacity(), 1.0);
    EXPECT_TRUE(qApp->styleSheet().size() > 0) << "built-in skin 1 attached";
    EXPECT_EQ(window().controls().catalog_selector->count(), 2);
    EXPECT_EQ(window().controls().catalog_selector->selected_index(), -1);
    EXPECT_EQ(window().controls().record_list->count(), 0);
    EXPECT_EQ(window().state().current_record_index, -1);
    EXPECT_EQ(window().editor().selection_start(), 0);
    EXPECT_EQ(window().controls().status_bar->text(0), "当前位置：  ");
    EXPECT_TRUE(window().controls().status_bar->text(3).startsWith("当前日期：   20"));
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(Startup, TheLastVisitComesBack)
{
    seed_diary();
    set_setting("FWJL", "FL", "日记");
    set_setting("FWJL", "WZ", "日记3");
    set_setting("FWJL", "ZB", "5");
    start();
    auto& c = window().controls();
    EXPECT_EQ(c.catalog_selector->selected_text(), "日记");
    ASSERT_EQ(c.record_list->current_index(), 2);
    EXPECT_EQ(editor_text(), "hello world");
    EXPECT_EQ(window().editor().selection_start(), 5);
    EXPECT_EQ(window().state().current_record_index, 2);
    EXPECT_EQ(c.status_bar->text(0), "当前位置：  日记3");
    EXPECT_FALSE(window().editor().modified());
}

TEST_F(Startup, ALastVisitOfAMissingRecordSelectsOnlyTheCatalog)
{
    seed_diary();
    set_setting("FWJL", "FL", "日记");
    set_setting("FWJL", "WZ", "gone");
    start();
    EXPECT_EQ(window().controls().catalog_selector->selected_text(), "日记");
    EXPECT_EQ(window().controls().record_list->count(), 3);
    EXPECT_EQ(window().controls().record_list->current_index(), -1);
    EXPECT_EQ(window().state().current_record_index, -1);
}

TEST_F(Startup, AMissingCustomSkinFallsBackToSkinTwo)
{
    set_setting("PFSZ", "PF", folder.file("skin/s/missing.she"));
    start();
    EXPECT_EQ(setting("PFSZ", "PF"), "2");
}

TEST_F(Startup, AnUnknownSkinNumberChangesNothingElse)
{
    set_setting("PFSZ", "PF", "7");
    start();
    EXPECT_EQ(setting("PFSZ", "PF"), "7");
    EXPECT_TRUE(window().isVisible());
}

TEST_F(Startup, TransparencyComesFromTheStoredSetting)
{
    struct Case { const char* tm; double opacity; };
    for (const Case& c : {Case{"255", 1.0}, Case{"0", 1.0}, Case{"55", 200 / 255.0}, Case{"200", 55 / 255.0}, Case{"300", 55 / 255.0}}) {
        set_setting("PFSZ", "TM", c.tm);
        start();
        EXPECT_NEAR(window().windowOpacity(), c.opacity, 0.01) << c.tm;
        window_.reset();
    }
}

TEST_F(Startup, ASavedWindowSizeIsUsedOnlyWhenItMakesSense)
{
    struct Case { const char* kd; const char* gd; int width; int height; };
    for (const Case& c : {Case{"700", "500", 700, 500}, Case{"0", "500", 760, 569},
                          Case{"-5", "-5", 760, 569}, Case{"99999", "500", 760, 569}}) {
        set_setting("KNSZ", "BKBC", "1");
        set_setting("BKKG", "KD", c.kd);
        set_setting("BKKG", "GD", c.gd);
        start();
        EXPECT_EQ(window().outer_width(), c.width) << c.kd;
        EXPECT_EQ(window().outer_height(), c.height) << c.gd;
        window_.reset();
    }
}

TEST_F(Startup, ClosingStoresTheLastVisitOffersToSaveAndClosesTheDatabase)
{
    seed_diary();
    set_setting("FWJL", "FL", "日记");
    set_setting("FWJL", "WZ", "日记2");
    start();
    type_text("!");
    window().editor().set_selection(2);
    answers.answer_yes_no(true);
    EXPECT_TRUE(close_window());
    EXPECT_EQ(answers.messages(), QStringList{"当前内容已被修改 是否进行保存"});
    EXPECT_TRUE(content_of("日记", "日记2").contains("two!"));
    EXPECT_EQ(setting("FWJL", "FL"), "日记");
    EXPECT_EQ(setting("FWJL", "WZ"), "日记2");
    EXPECT_EQ(setting("FWJL", "ZB"), "2");
    EXPECT_FALSE(window().database().is_open());
}

TEST_F(Startup, AClosingThatCannotSaveKeepsTheWindowAndTheEdits)
{
    seed_diary();
    set_setting("FWJL", "FL", "日记");
    set_setting("FWJL", "WZ", "日记1");
    start();
    type_text("?");
    refuse_writes();
    answers.answer_yes_no(true);
    EXPECT_FALSE(close_window());
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().editor().modified());
    EXPECT_EQ(editor_text(), "one?");
    // Answering 否 the next time lets the program end.
    answers.answer_yes_no(false);
    EXPECT_TRUE(close_window());
}

TEST_F(Startup, ALastVisitTheSettingsFileCannotHoldIsNotStored)
{
    seed_catalogs({"日记"});
    seed_records({{"日记", "1", "emoji 😀", rtf_of("xyz")}, {"日记", "2", "plain", rtf_of("abcdef")}});
    set_setting("FWJL", "FL", "日记");
    set_setting("FWJL", "WZ", "plain");
    set_setting("FWJL", "ZB", "4");
    const QByteArray before = folder.read("config/config.ini");
    start();
    choose_record(0);
    window().editor().set_selection(2);
    EXPECT_TRUE(close_window());
    // Stored whole or not at all: the earlier visit stays, caret included.
    EXPECT_EQ(folder.read("config/config.ini"), before);
    window_.reset();
    start();
    EXPECT_EQ(window().controls().record_list->current_index(), 1);
    EXPECT_EQ(window().editor().selection_start(), 4);
}

TEST_F(Startup, AFullRoundTripFindsThePlaceAgain)
{
    seed_diary();
    set_setting("KNSZ", "BKBC", "1");
    start();
    choose_catalog("日记");
    choose_record(2);
    window().editor().set_selection(4);
    window().set_outer_size(700, 480);
    EXPECT_TRUE(close_window());
    window_.reset();

    start();
    EXPECT_EQ(window().controls().catalog_selector->selected_text(), "日记");
    EXPECT_EQ(window().controls().record_list->current_index(), 2);
    EXPECT_EQ(window().editor().selection_start(), 4);
    EXPECT_EQ(window().outer_width(), 700);
    EXPECT_EQ(window().outer_height(), 480);
    EXPECT_EQ(editor_text(), "hello world");
}

TEST_F(Startup, AnUnopenableNotebookIsReportedAndTheWindowStaysUsable)
{
    folder.write("data/data.mdb", "this is not a database");
    start();
    EXPECT_EQ(answers.messages(), QStringList{"数据库打开失败 请检查数据库"});
    EXPECT_EQ(window().controls().catalog_selector->count(), 0);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(close_window());
}

} // namespace
