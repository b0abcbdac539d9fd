// The catalog manager's buttons on a real notebook: what each writes, what the
// list then shows and chooses, and where the main window stands afterwards.
#include "catalog_manager_fixture.h"

#include "platform/rich_edit/rich_edit.h"

using catalog_test::CatalogManagerTest;

namespace {

const QString diary = QStringLiteral("日记");
const QString work = QStringLiteral("工作");
const QString travel = QStringLiteral("旅行");

// Three catalogs with records; the main window shows 工作's second record with
// the caret inside it.
class CatalogOps : public CatalogManagerTest {
protected:
    void SetUp() override
    {
        seed_catalogs({diary, work, travel});
        seed_numbered(diary, 2);
        seed_numbered(work, 3);
        seed_numbered(travel, 1);
        start();
        choose_catalog(work);
        choose_record(1);
        window().editor().set_selection(4);
        open_manager();
    }

    // The main window still shows 工作's record r2, at the given index, with
    // the caret back where it was.
    void expect_main_window_on_work(int index)
    {
        auto& c = window().controls();
        EXPECT_EQ(c.catalog_selector->selected_index(), index);
        EXPECT_EQ(c.catalog_selector->selected_text(), work);
        EXPECT_EQ(c.record_list->count(), 3);
        EXPECT_EQ(c.record_list->current_index(), 1);
        EXPECT_EQ(window().state().current_record_index, 1);
        EXPECT_EQ(editor_text(), QStringLiteral("body 2"));
        EXPECT_EQ(window().editor().selection_start(), 4);
        EXPECT_FALSE(window().editor().modified());
    }
    // The main window shows no catalog, no record and an empty editor.
    void expect_main_window_on_nothing()
    {
        auto& c = window().controls();
        EXPECT_EQ(c.catalog_selector->selected_index(), -1);
        EXPECT_EQ(c.record_list->count(), 0);
        EXPECT_EQ(window().state().current_record_index, -1);
        EXPECT_TRUE(editor_text().isEmpty());
        EXPECT_FALSE(window().editor().modified());
    }
    void expect_lists_agree()
    {
        EXPECT_EQ(list_names(), selector_names());
        QStringList expected;
        for (int i = 0; i < list_names().size(); ++i)
            expected << QString::number(i + 1) + QLatin1Char('|') + list_names()[i];
        EXPECT_EQ(stored_catalogs(), expected);
    }
};

} // namespace

TEST_F(CatalogOps, AddPutsTheCatalogAtTheEndAndChoosesIt)
{
    type_name(QStringLiteral("读书 笔记"));
    click(manager().add_button);
    EXPECT_EQ(stored_catalogs(), (QStringList{"1|日记", "2|工作", "3|旅行", "4|读书 笔记"}));
    EXPECT_EQ(list_names(), (QStringList{diary, work, travel, QStringLiteral("读书 笔记")}));
    EXPECT_EQ(manager().catalog_list->current_index(), 3);
    EXPECT_EQ(manager().name_field->text(), QStringLiteral("读书 笔记"));
    expect_lists_agree();
    expect_main_window_on_work(1);
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(resyncs, 1);
}

TEST_F(CatalogOps, AddComparesNamesByteForByte)
{
    struct Case {
        const char* name;
        bool duplicate;
    };
    const Case cases[] = {{"工作", true}, {"工作 ", false}, {" 工作", false}, {"Work", false}, {"work", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.forget();
        const QStringList before = stored_catalogs();
        type_name(QString::fromUtf8(c.name));
        click(manager().add_button);
        if (c.duplicate) {
            EXPECT_EQ(answers.messages(), QStringList{QStringLiteral("输入的目录已存在")});
            EXPECT_EQ(stored_catalogs(), before);
        } else {
            EXPECT_TRUE(answers.messages().isEmpty());
            EXPECT_EQ(stored_catalogs().last(), QString::number(before.size() + 1) + "|" + QString::fromUtf8(c.name));
        }
        // The field keeps the typed text either way.
        EXPECT_EQ(manager().name_field->text(), QString::fromUtf8(c.name));
    }
    expect_lists_agree();
}

TEST_F(CatalogOps, AddWithAnEmptyFieldDoesNothing)
{
    type_name(QString());
    click(manager().add_button);
    EXPECT_EQ(stored_catalogs(), (QStringList{"1|日记", "2|工作", "3|旅行"}));
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(CatalogOps, DeleteAsksFirst)
{
    pick(1);
    answers.answer_yes_no(false);
    click(manager().delete_button);
    EXPECT_EQ(answers.messages(), QStringList{QStringLiteral("如果继续删除 本目录下的 数据将全部删除 是否继续")});
    EXPECT_EQ(stored_catalogs(), (QStringList{"1|日记", "2|工作", "3|旅行"}));
    EXPECT_EQ(stored_record_count(work), 3);
    expect_main_window_on_work(1);
}

TEST_F(CatalogOps, DeleteTakesTheRecordsAndChoosesTheNextCatalog)
{
    pick(0);
    answers.answer_yes_no(true);
    click(manager().delete_button);
    EXPECT_EQ(stored_catalogs(), (QStringList{"1|工作", "2|旅行"}));
    EXPECT_EQ(stored_record_count(diary), 0);
    EXPECT_EQ(stored_record_count(work), 3);
    EXPECT_EQ(stored_record_count(travel), 1);
    EXPECT_EQ(manager().catalog_list->current_index(), 0);
    EXPECT_EQ(manager().name_field->text(), work);
    expect_lists_agree();
    // The main window's catalog moved up one place and stays shown.
    expect_main_window_on_work(0);
}

TEST_F(CatalogOps, DeleteFindsTheCatalogByNameWhateverItsPositionDigits)
{
    // Written by another program as "02": the catalog still goes, and the
    // one after it closes the gap.
    change_stored(QStringLiteral("update 目录管理 set 目录位置 = '02' where 目录名称 = ?"), {work});
    manager().fill_catalog_list();
    ASSERT_EQ(list_names(), (QStringList{diary, work, travel}));
    pick(1);
    answers.answer_yes_no(true);
    click(manager().delete_button);
    EXPECT_EQ(answers.messages(), QStringList{QStringLiteral("如果继续删除 本目录下的 数据将全部删除 是否继续")});
    EXPECT_EQ(stored_catalogs(), (QStringList{"1|日记", "2|旅行"}));
    EXPECT_EQ(stored_record_count(work), 0);
    EXPECT_EQ(manager().name_field->text(), travel);
    expect_lists_agree();
}

TEST_F(CatalogOps, DeletingTheLastChoosesTheNewLast)
{
    pick(2);
    answers.answer_yes_no(true);
    click(manager().delete_button);
    EXPECT_EQ(list_names(), (QStringList{diary, work}));
    EXPECT_EQ(manager().catalog_list->current_index(), 1);
    EXPECT_EQ(manager().name_field->text(), work);
    expect_main_window_on_work(1);
}

TEST_F(CatalogOps, DeletingTheShownCatalogLeavesTheMainWindowOnNothing)
{
    pick(1);
    answers.answer_yes_no(true);
    click(manager().delete_button);
    EXPECT_EQ(stored_record_count(work), 0);
    EXPECT_EQ(manager().name_field->text(), travel);
    expect_lists_agree();
    expect_main_window_on_nothing();
}

TEST_F(CatalogOps, DeletingEveryCatalogEmptiesTheField)
{
    for (int left = 3; left > 0; --left) {
        pick(0);
        answers.answer_yes_no(true);
        click(manager().delete_button);
        EXPECT_EQ(manager().catalog_list->count(), left - 1);
    }
    EXPECT_EQ(manager().catalog_list->current_index(), -1);
    EXPECT_TRUE(manager().name_field->text().isEmpty());
    EXPECT_TRUE(stored_catalogs().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("select count(*) from 文章管理")), QStringLiteral("0"));
    EXPECT_TRUE(selector_names().isEmpty());
    expect_main_window_on_nothing();
}

TEST_F(CatalogOps, RenameTakesTheRecordsAlong)
{
    pick(0);
    type_name(QStringLiteral("日志"));
    click(manager().rename_button);
    EXPECT_EQ(stored_catalogs(), (QStringList{"1|日志", "2|工作", "3|旅行"}));
    EXPECT_EQ(stored_record_count(QStringLiteral("日志")), 2);
    EXPECT_EQ(stored_record_count(diary), 0);
    EXPECT_EQ(manager().catalog_list->current_index(), 0);
    EXPECT_EQ(manager().name_field->text(), QStringLiteral("日志"));
    expect_lists_agree();
    expect_main_window_on_work(1);
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(CatalogOps, RenamingTheShownCatalogLeavesTheMainWindowOnNothing)
{
    pick(1);
    type_name(QStringLiteral("工作 2026"));
    click(manager().rename_button);
    expect_main_window_on_nothing();
    // Under its new name it can be chosen again, with all its records.
    choose_catalog(QStringLiteral("工作 2026"));
    EXPECT_EQ(window().controls().record_list->count(), 3);
    choose_record(2);
    EXPECT_EQ(editor_text(), QStringLiteral("body 3"));
}

TEST_F(CatalogOps, RenameThatChangesNothingOrClashes)
{
    struct Case {
        const char* name;
        const char* message;   // nullptr: silent
    };
    const Case cases[] = {
        {"工作", nullptr},                          // unchanged
        {"", nullptr},                              // an empty name is never given
        {"旅行", "要修改的名称与其他目录重复"},
        {"日记", "要修改的名称与其他目录重复"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.forget();
        pick(1);
        type_name(QString::fromUtf8(c.name));
        click(manager().rename_button);
        if (c.message)
            EXPECT_EQ(answers.messages(), QStringList{QString::fromUtf8(c.message)});
        else
            EXPECT_TRUE(answers.messages().isEmpty());
        EXPECT_EQ(stored_catalogs(), (QStringList{"1|日记", "2|工作", "3|旅行"}));
        EXPECT_EQ(manager().name_field->text(), QString::fromUtf8(c.name));
        expect_main_window_on_work(1);
    }
}

TEST_F(CatalogOps, RenameComparesByteForByte)
{
    pick(1);
    type_name(QStringLiteral("旅行 "));
    click(manager().rename_button);
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(stored_catalogs(), (QStringList{"1|日记", "2|旅行 ", "3|旅行"}));
    EXPECT_EQ(stored_record_count(QStringLiteral("旅行 ")), 3);
    EXPECT_EQ(stored_record_count(travel), 1);
}

TEST_F(CatalogOps, MovesSwapNeighboursAndFollowTheCatalog)
{
    pick(1);
    click(manager().up_button);
    EXPECT_EQ(stored_catalogs(), (QStringList{"1|工作", "2|日记", "3|旅行"}));
    EXPECT_EQ(manager().catalog_list->current_index(), 0);
    EXPECT_EQ(manager().name_field->text(), work);
    expect_lists_agree();
    expect_main_window_on_work(0);

    click(manager().down_button);
    click(manager().down_button);
    EXPECT_EQ(stored_catalogs(), (QStringList{"1|日记", "2|旅行", "3|工作"}));
    EXPECT_EQ(manager().catalog_list->current_index(), 2);
    expect_lists_agree();
    expect_main_window_on_work(2);

    // Moving another catalog past it moves the main window's catalog too.
    pick(0);
    click(manager().down_button);
    EXPECT_EQ(list_names(), (QStringList{travel, diary, work}));
    expect_main_window_on_work(2);
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(CatalogOps, ButtonsWithNothingToDoDoNothing)
{
    const QStringList before = stored_catalogs();
    // No current item: neither a question nor a change.
    type_name(QStringLiteral("x"));
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(manager().delete_button),
                               static_cast<QAbstractButton*>(manager().rename_button),
                               static_cast<QAbstractButton*>(manager().up_button),
                               static_cast<QAbstractButton*>(manager().down_button)})
        click(b);
    pick(0);
    click(manager().up_button);
    pick(2);
    click(manager().down_button);

    EXPECT_EQ(stored_catalogs(), before);
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(resyncs, 0);
    expect_main_window_on_work(1);
}

TEST_F(CatalogOps, FailedStatementsAreReportedAndChangeNothing)
{
    struct Case {
        const char* what;
        QString refused;   // the trigger's event and table
        std::function<void()> act;
        QString message;
    };
    const Case cases[] = {
        {"add", QStringLiteral("insert on 目录管理"),
         [this] { type_name(QStringLiteral("新目录")); click(manager().add_button); },
         QStringLiteral("添加目录失败请检查数据库")},
        {"delete", QStringLiteral("delete on 文章管理"),
         [this] { pick(0); answers.answer_yes_no(true); click(manager().delete_button); },
         QStringLiteral("删除目录失败请检查数据库")},
        {"rename", QStringLiteral("update of 文章所属 on 文章管理"),
         [this] { pick(0); type_name(QStringLiteral("日志")); click(manager().rename_button); },
         QStringLiteral("修改目录名称失败请检查数据库")},
        // The first update goes through, the second is refused.
        {"move", QStringLiteral("update of 目录位置 on 目录管理 when old.目录名称 = '工作'"),
         [this] { pick(1); click(manager().down_button); },
         QStringLiteral("移动目录失败请检查数据库")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case refuses its own statement, and only that one: the trigger
        // of a case is dropped before the next.
        platform::Database db;
        ASSERT_TRUE(db.open(folder.file("data/data.mdb"), QStringLiteral("torvek5381..")));
        const QString trigger = QStringLiteral("refuse_case_%1").arg(++n);
        ASSERT_TRUE(db.execute(QStringLiteral("create trigger %1 before %2 begin select raise(abort, 'refused'); end")
                                   .arg(trigger, c.refused))
                        .ok);
        manager().catalog_list->set_current_index(-1);
        answers.forget();
        const QStringList catalogs = stored_catalogs();
        const QString records = stored(QStringLiteral("select group_concat(文章所属 || '/' || 文章标题) from 文章管理"));

        c.act();
        ASSERT_FALSE(answers.messages().isEmpty());
        EXPECT_EQ(answers.messages().last(), c.message);
        EXPECT_EQ(stored_catalogs(), catalogs);
        EXPECT_EQ(stored(QStringLiteral("select group_concat(文章所属 || '/' || 文章标题) from 文章管理")), records);
        EXPECT_EQ(list_names(), (QStringList{diary, work, travel}));
        EXPECT_EQ(resyncs, 0);
        expect_main_window_on_work(1);
        ASSERT_TRUE(db.execute(QStringLiteral("drop trigger ") + trigger).ok);
    }
}

TEST_F(CatalogOps, PositionsStayWholeThroughAnySequence)
{
    const auto add = [this](const QString& name) { type_name(name); click(manager().add_button); };
    add(QStringLiteral("a"));
    add(QStringLiteral("b"));
    pick(4);
    click(manager().up_button);
    click(manager().up_button);
    pick(0);
    answers.answer_yes_no(true);
    click(manager().delete_button);
    add(QStringLiteral("c"));
    pick(3);
    click(manager().down_button);
    pick(2);
    answers.answer_yes_no(true);
    click(manager().delete_button);
    pick(0);
    type_name(QStringLiteral("工作室"));
    click(manager().rename_button);
    EXPECT_EQ(list_names(), (QStringList{QStringLiteral("工作室"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}));
    expect_lists_agree();
    EXPECT_TRUE(answers.messages().filter(QStringLiteral("失败")).isEmpty());
}

TEST_F(CatalogOps, ValuesAreStoredAsTyped)
{
    const QString odd = QStringLiteral("x'); delete from 文章管理; --");
    type_name(odd);
    click(manager().add_button);
    EXPECT_EQ(stored_catalogs().last(), QStringLiteral("4|") + odd);
    pick(3);
    answers.answer_yes_no(true);
    click(manager().delete_button);
    EXPECT_EQ(stored(QStringLiteral("select count(*) from 文章管理")), QStringLiteral("6"));
}
