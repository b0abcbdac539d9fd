// Opening the catalog manager from the main window's menu: the save prompt
// first, then the window, modal, until the user closes it.
#include "catalog_manager_fixture.h"

#include "platform/rich_edit/rich_edit.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

using catalog_test::CatalogManagerTest;

namespace {

class OpenCatalogManager : public CatalogManagerTest {
protected:
    void SetUp() override
    {
        seed_catalogs({QStringLiteral("日记"), QStringLiteral("工作")});
        seed_numbered(QStringLiteral("日记"), 2);
        start();
        choose_catalog(QStringLiteral("日记"));
        choose_record(0);
    }

    // Runs the menu item. While the window is open, `inside` runs on it, and
    // then the window is closed as with its close box. Gives whether it opened.
    bool open_from_menu(const std::function<void(tools::CatalogManager&)>& inside = {})
    {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* manager = qobject_cast<tools::CatalogManager*>(QApplication::activeModalWidget());
            if (!manager)
                return;
            opened = true;
            EXPECT_TRUE(manager->isModal());
            if (inside)
                inside(*manager);
            manager->close();
        });
        auto* item = window().controls().act_open_catalog_manager;
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        QTest::qWait(1);   // a timer that found no window has run by now
        return opened;
    }
};

} // namespace

TEST_F(OpenCatalogManager, MenuItemOpensTheWindowWithAllCatalogs)
{
    QStringList shown;
    int current = -2;
    ASSERT_TRUE(open_from_menu([&](tools::CatalogManager& m) {
        for (int i = 0; i < m.catalog_list->count(); ++i)
            shown << m.catalog_list->name(i);
        current = m.catalog_list->current_index();
    }));
    EXPECT_EQ(shown, (QStringList{"日记", "工作"}));
    EXPECT_EQ(current, -1);
    EXPECT_TRUE(answers.messages().isEmpty());
    // Closing changed nothing in the main window.
    EXPECT_EQ(window().controls().catalog_selector->selected_text(), QStringLiteral("日记"));
    EXPECT_EQ(editor_text(), QStringLiteral("body 1"));
}

TEST_F(OpenCatalogManager, ChangesMadeInsideReachTheMainWindow)
{
    ASSERT_TRUE(open_from_menu([&](tools::CatalogManager& m) {
        m.name_field->setText(QStringLiteral("读书"));
        QTest::mouseClick(m.add_button, Qt::LeftButton);
    }));
    EXPECT_EQ(selector_names(), (QStringList{"日记", "工作", "读书"}));
    EXPECT_EQ(window().controls().catalog_selector->selected_text(), QStringLiteral("日记"));
    EXPECT_EQ(window().controls().record_list->current_index(), 0);
}

TEST_F(OpenCatalogManager, UnsavedEditsAreSavedOnYes)
{
    type_text(QStringLiteral(" more"));
    answers.answer_yes_no(true);
    ASSERT_TRUE(open_from_menu());
    EXPECT_EQ(answers.messages(), QStringList{QStringLiteral("当前内容已被修改 是否进行保存")});
    EXPECT_TRUE(content_of(QStringLiteral("日记"), QStringLiteral("r1")).contains(QStringLiteral("more")));
    EXPECT_FALSE(window().editor().modified());
}

TEST_F(OpenCatalogManager, AFailedSaveKeepsTheWindowClosed)
{
    type_text(QStringLiteral(" more"));
    refuse_writes();
    answers.answer_yes_no(true);
    EXPECT_FALSE(open_from_menu());
    EXPECT_EQ(answers.messages(),
              (QStringList{QStringLiteral("当前内容已被修改 是否进行保存"), QStringLiteral("保存失败请检查数据库")}));
    EXPECT_TRUE(window().editor().modified());
    EXPECT_EQ(editor_text(), QStringLiteral("body 1 more"));
}

TEST_F(OpenCatalogManager, NoKeepsTheTextUnmarkedUntilAChangeReloads)
{
    type_text(QStringLiteral(" more"));
    answers.answer_yes_no(false);
    QString text_inside;
    bool modified_inside = true;
    ASSERT_TRUE(open_from_menu([&](tools::CatalogManager& m) {
        text_inside = editor_text();
        modified_inside = window().editor().modified();
        // A move reloads the record the main window shows.
        m.catalog_list->set_current_index(1);
        QTest::mouseClick(m.up_button, Qt::LeftButton);
    }));
    EXPECT_EQ(text_inside, QStringLiteral("body 1 more"));
    EXPECT_FALSE(modified_inside);
    EXPECT_EQ(selector_names(), (QStringList{"工作", "日记"}));
    EXPECT_EQ(window().controls().catalog_selector->selected_text(), QStringLiteral("日记"));
    EXPECT_EQ(editor_text(), QStringLiteral("body 1"));
    EXPECT_FALSE(window().editor().modified());
    EXPECT_EQ(content_of(QStringLiteral("日记"), QStringLiteral("r1")), QStringLiteral("body 1"));
}
