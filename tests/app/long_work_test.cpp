// Work that may take longer than a moment shows that the program is busy: the
// busy cursor while it runs, and for the first build of a notebook's indexes
// a small window of the program's own.
#include "app/app_fixture.h"
#include "support/progress_watch.h"

#include "store/notebook.h"
#include "tools/catalog_list.h"
#include "tools/catalog_manager.h"
#include "ui/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

using test_support::busy_cursor_shown;
using test_support::ProgressWatch;

class LongWork : public test_support::AppTest {
protected:
    void seed_many(int n)
    {
        seed_catalogs({QStringLiteral("日记")});
        QList<test_support::SeedRecord> records;
        for (int i = 1; i <= n; ++i)
            records.append({QStringLiteral("日记"), QString::number(i), QStringLiteral("r%1").arg(i),
                            QString(300, QLatin1Char('x'))});
        seed_records(records);
    }
    int index_count()
    {
        return stored(QStringLiteral("select count(*) from sqlite_master where type = 'index'")).toInt();
    }
};

} // namespace

TEST_F(LongWork, TheFirstIndexBuildShowsTheProgressWindowAndTheBusyCursor)
{
    seed_many(3000);
    // As a notebook of an older version or another program comes.
    for (const char* index : {"文章管理_所属_标题_位置", "目录管理_名称_位置", "文章管理_标题_时间"})
        change_stored(QStringLiteral("drop index %1").arg(QString::fromUtf8(index)));
    ASSERT_EQ(index_count(), 0);

    ProgressWatch watch;
    start();
    EXPECT_EQ(watch.shown, 1);
    EXPECT_TRUE(watch.busy_while_shown);
    EXPECT_EQ(watch.text, QStringLiteral("正在整理记事本 首次打开需要片刻 请稍候"));
    EXPECT_EQ(index_count(), 3);
    EXPECT_FALSE(busy_cursor_shown()) << "the cursor comes back";
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<ui::ProgressWindow*>(widget) && widget->isVisible());
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(window().controls().catalog_selector->count(), 1);
}

TEST_F(LongWork, ANotebookWithItsIndexesShowsNoProgressWindow)
{
    seed_many(10);
    ProgressWatch watch;
    start();
    EXPECT_EQ(watch.shown, 0);
    EXPECT_EQ(index_count(), 3);
}

TEST_F(LongWork, DeletingARecordRunsUnderTheBusyCursor)
{
    seed_many(2000);
    start();
    choose_catalog(QStringLiteral("日记"));
    choose_record(0);
    // Sample the cursor at every step of every statement: the 1,999 updates
    // that renumber the later records each run under it.
    int busy_statement_steps = 0;
    window().database().set_progress([&] { busy_statement_steps += busy_cursor_shown() ? 1 : 0; }, 1);
    answers.answer_yes_no(true);
    window().delete_record();
    window().database().set_progress({});
    EXPECT_GE(busy_statement_steps, 1999);
    EXPECT_FALSE(busy_cursor_shown());
    EXPECT_EQ(stored_positions(QStringLiteral("日记")).first(), QStringLiteral("r2@1"));
    EXPECT_EQ(stored_positions(QStringLiteral("日记")).size(), 1999);
}

TEST_F(LongWork, DeletingAndRenamingACatalogRunUnderTheBusyCursor)
{
    seed_many(500);
    seed_catalogs({QStringLiteral("工作")});
    start();
    tools::CatalogManager manager(window().database(), [this] { window().resync_main_window(); }, &window());
    struct Step {
        const char* what;
        std::function<void()> run;
        QStringList catalogs_after;
    };
    const Step steps[] = {
        {"rename", [&] {
             manager.catalog_list->set_current_index(0);
             manager.name_field->setText(QStringLiteral("日志"));
             manager.rename_catalog();
         }, {QStringLiteral("日志"), QStringLiteral("工作")}},
        {"delete", [&] {
             manager.catalog_list->set_current_index(0);
             answers.answer_yes_no(true);
             manager.delete_catalog();
         }, {QStringLiteral("工作")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Quick checks before the change may run without it; the change of
        // the 500 records' rows runs under it.
        int busy_steps = 0;
        window().database().set_progress([&] { busy_steps += busy_cursor_shown() ? 1 : 0; }, 1);
        step.run();
        window().database().set_progress({});
        EXPECT_GT(busy_steps, 500);
        EXPECT_FALSE(busy_cursor_shown());
        QStringList catalogs;
        for (int i = 0; i < manager.catalog_list->count(); ++i)
            catalogs << manager.catalog_list->name(i);
        EXPECT_EQ(catalogs, step.catalogs_after);
    }
    EXPECT_EQ(stored(QStringLiteral("select count(*) from 文章管理")), QStringLiteral("0"));
}
