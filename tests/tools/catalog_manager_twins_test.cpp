// Two catalogs of one name (a notebook written by hand or by another
// program): the catalog manager changes the row the user picked, and only
// that one; the records stay with a name while some catalog has it. A catalog
// changed behind the window is refused with the reason. A log on both tables
// shows which rows each button touched.
#include "catalog_manager_fixture.h"

#include "platform/rich_edit/rich_edit.h"
#include "support/touched_log.h"

using catalog_test::CatalogManagerTest;

namespace {

const QString diary = QStringLiteral("日记");
const QString work = QStringLiteral("工作");
const QString travel = QStringLiteral("旅行");
const QString gone_message = QStringLiteral("所选目录已被修改或删除 请重新选择");

// Rows: 1 日记, 2 工作, 3 旅行, 4 工作. The main window shows 工作's record r2.
class TwinCatalogs : public CatalogManagerTest {
protected:
    void SetUp() override
    {
        seed_catalogs({diary, work, travel, work});
        seed_numbered(diary, 2);
        seed_numbered(work, 3);
        seed_numbered(travel, 1);
        for (const QString& statement : test_support::touched_log(true))
            change_stored(statement);
        start();
        choose_catalog(work);
        choose_record(1);
        open_manager();
    }

    // What was touched since the last call, in order.
    QStringList touched()
    {
        const QString log = stored("select group_concat(what, ',') from (select what from touched order by rowid)");
        change_stored("delete from touched");
        return log.isEmpty() ? QStringList() : log.split(',');
    }
    // Every catalog row as "row|position|name", in row order.
    QStringList catalog_rows()
    {
        return stored("select group_concat(编号 || '|' || 目录位置 || '|' || ifnull(目录名称, '-'), ',') "
                      "from (select * from 目录管理 order by 编号)")
            .split(',');
    }
    QList<long long> list_rows()
    {
        QList<long long> rows;
        for (int i = 0; i < manager().catalog_list->count(); ++i)
            rows << manager().catalog_list->catalog_row(i);
        return rows;
    }
    void expect_no_failure()
    {
        for (const QString& message : answers.messages())
            EXPECT_FALSE(message.contains(QStringLiteral("失败"))) << message.toStdString();
    }
    // The main window shows 工作 (one of the two) with its record r2.
    void expect_main_window_on_work()
    {
        auto& c = window().controls();
        EXPECT_EQ(c.catalog_selector->selected_text(), work);
        EXPECT_EQ(c.record_list->count(), 3);
        EXPECT_EQ(c.record_list->current_index(), 1);
        EXPECT_EQ(editor_text(), QStringLiteral("body 2"));
    }
};

} // namespace

TEST_F(TwinCatalogs, BothAreListedWithTheirRows)
{
    EXPECT_EQ(list_names(), (QStringList{diary, work, travel, work}));
    EXPECT_EQ(list_rows(), (QList<long long>{1, 2, 3, 4}));
    EXPECT_EQ(selector_names(), list_names());
    pick(3);
    EXPECT_EQ(manager().name_field->text(), work);
}

TEST_F(TwinCatalogs, RenamingOneLeavesTheOtherWithTheRecords)
{
    pick(3);
    type_name(QStringLiteral("工作乙"));
    click(manager().rename_button);
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(touched(), QStringList{"catalog 4 4 工作乙"});
    EXPECT_EQ(list_names(), (QStringList{diary, work, travel, QStringLiteral("工作乙")}));
    EXPECT_EQ(manager().catalog_list->current_index(), 3);
    EXPECT_EQ(stored_record_count(work), 3);
    EXPECT_EQ(selector_names(), list_names());
    expect_main_window_on_work();

    // Now the name is one catalog's: a rename takes the records along.
    pick(1);
    type_name(QStringLiteral("工作甲"));
    click(manager().rename_button);
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(touched(), (QStringList{"catalog 2 2 工作甲", "record 3 工作甲", "record 4 工作甲", "record 5 工作甲"}));
    EXPECT_EQ(stored_record_count(QStringLiteral("工作甲")), 3);
    EXPECT_EQ(list_names(), (QStringList{diary, QStringLiteral("工作甲"), travel, QStringLiteral("工作乙")}));
}

TEST_F(TwinCatalogs, RenamingOneToTheOthersNameIsNothingToDo)
{
    // The field shows the picked catalog's own name: unchanged, so silent.
    pick(1);
    click(manager().rename_button);
    // Another stored name is still a clash.
    type_name(travel);
    click(manager().rename_button);
    EXPECT_EQ(answers.messages(), QStringList{QStringLiteral("要修改的名称与其他目录重复")});
    EXPECT_TRUE(touched().isEmpty());
}

TEST_F(TwinCatalogs, DeletingOneKeepsTheRecordsOfTheOther)
{
    pick(1);
    answers.answer_yes_no(true);
    click(manager().delete_button);
    EXPECT_EQ(answers.messages(), QStringList{QStringLiteral("如果继续删除 本目录下的 数据将全部删除 是否继续")});
    EXPECT_EQ(touched(), (QStringList{"catalog 2 deleted", "catalog 3 2 旅行", "catalog 4 3 工作"}));
    EXPECT_EQ(catalog_rows(), (QStringList{"1|1|日记", "3|2|旅行", "4|3|工作"}));
    EXPECT_EQ(list_names(), (QStringList{diary, travel, work}));
    EXPECT_EQ(manager().catalog_list->current_index(), 1);
    EXPECT_EQ(manager().name_field->text(), travel);
    EXPECT_EQ(stored_record_count(work), 3);
    EXPECT_EQ(selector_names(), list_names());
    // The main window's catalog is still there under its name.
    expect_main_window_on_work();

    // The last of the name takes the records with it.
    answers.forget();
    pick(2);
    answers.answer_yes_no(true);
    click(manager().delete_button);
    expect_no_failure();
    EXPECT_EQ(touched(), (QStringList{"catalog 4 deleted", "record 3 deleted", "record 4 deleted", "record 5 deleted"}));
    EXPECT_EQ(list_names(), (QStringList{diary, travel}));
    EXPECT_EQ(stored_record_count(work), 0);
    EXPECT_EQ(window().controls().catalog_selector->selected_index(), -1);
}

TEST_F(TwinCatalogs, MovesSwapThePickedRows)
{
    struct Case {
        int pick;
        bool up;
        QStringList touched;
        QStringList names;
        int current;
    };
    const Case cases[] = {
        // The second 工作 up past 旅行.
        {3, true, {"catalog 3 4 旅行", "catalog 4 3 工作"}, {diary, work, work, travel}, 2},
        // The two of one name past each other.
        {2, true, {"catalog 2 3 工作", "catalog 4 2 工作"}, {diary, work, work, travel}, 1},
        // A catalog beside them.
        {0, false, {"catalog 4 1 工作", "catalog 1 2 日记"}, {work, diary, work, travel}, 1},
        {3, true, {"catalog 2 4 工作", "catalog 3 3 旅行"}, {work, diary, travel, work}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        pick(c.pick);
        click(c.up ? manager().up_button : manager().down_button);
        expect_no_failure();
        EXPECT_EQ(touched(), c.touched);
        EXPECT_EQ(list_names(), c.names);
        EXPECT_EQ(manager().catalog_list->current_index(), c.current);
        EXPECT_EQ(selector_names(), list_names());
        QStringList positions;
        for (int i = 0; i < list_names().size(); ++i)
            positions << QString::number(i + 1) + QLatin1Char('|') + list_names()[i];
        EXPECT_EQ(stored_catalogs(), positions);
    }
    EXPECT_EQ(list_rows(), (QList<long long>{4, 1, 3, 2}));
}

TEST_F(TwinCatalogs, ACatalogChangedBehindTheWindowIsRefusedWithTheReason)
{
    struct Case {
        const char* what;
        const char* behind;   // another program's change after the list was filled
        int pick;
        std::function<void()> act;
        QStringList listed;   // what both windows list afterwards
    };
    const Case cases[] = {
        {"delete a catalog deleted meanwhile", "delete from 目录管理 where 编号 = 4", 3,
         [this] { answers.answer_yes_no(true); click(manager().delete_button); }, {diary, work, travel}},
        {"rename a catalog renamed meanwhile", "update 目录管理 set 目录名称 = '工作2' where 编号 = 2", 1,
         [this] { type_name(QStringLiteral("新名")); click(manager().rename_button); },
         {diary, QStringLiteral("工作2"), travel, work}},
        // Three rows left, so the one stored at 4 is no longer listed.
        {"move a catalog up past one deleted meanwhile", "delete from 目录管理 where 编号 = 3", 3,
         [this] { click(manager().up_button); }, {diary, work}},
        {"move a catalog down that was renamed meanwhile", "update 目录管理 set 目录名称 = '日志' where 编号 = 1", 0,
         [this] { click(manager().down_button); }, {QStringLiteral("日志"), work, travel, work}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager().fill_catalog_list();
        answers.forget();
        resyncs = 0;
        change_stored(QString::fromUtf8(c.behind));
        touched();
        const QStringList rows = catalog_rows();
        const QString records = stored("select group_concat(编号 || 文章所属, ',') from 文章管理");
        pick(c.pick);
        c.act();
        ASSERT_FALSE(answers.messages().isEmpty());
        EXPECT_EQ(answers.messages().last(), gone_message);
        EXPECT_TRUE(touched().isEmpty());
        EXPECT_EQ(catalog_rows(), rows);
        EXPECT_EQ(stored("select group_concat(编号 || 文章所属, ',') from 文章管理"), records);
        // Both windows now show what the notebook holds, nothing picked.
        EXPECT_EQ(list_names(), c.listed);
        EXPECT_EQ(selector_names(), c.listed);
        EXPECT_EQ(manager().catalog_list->current_index(), -1);
        EXPECT_EQ(resyncs, 1);
        // Put the catalogs back as they were for the next case.
        change_stored("delete from 目录管理");
        change_stored("insert into 目录管理(编号, 目录位置, 目录名称) values(1, '1', '日记'), (2, '2', '工作'), "
                      "(3, '3', '旅行'), (4, '4', '工作')");
        touched();
    }
}
