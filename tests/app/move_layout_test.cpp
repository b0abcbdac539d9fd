// Moving records, the move panel, and the layout of the main window.
#include "app/app_fixture.h"
#include "platform/rich_edit/rich_edit.h"

#include <QTest>

using test_support::AppTest;

namespace {

class MoveLayout : public AppTest {
protected:
    void SetUp() override
    {
        seed_catalogs({"日记"});
        seed_numbered("日记", 5);
        start();
        choose_catalog("日记");
    }
    QStringList stored_order()
    {
        QStringList titles;
        for (const QString& entry : stored_positions("日记"))
            titles << entry.section('@', 0, 0);
        return titles;
    }
    QStringList shown_order()
    {
        QStringList out;
        auto* list = window().controls().record_list;
        for (int i = 0; i < list->count(); ++i)
            out << list->title(i);
        return out;
    }
};

TEST_F(MoveLayout, MovingUpSwapsWithTheRecordAbove)
{
    choose_record(2);
    window().move_record_up();
    const QStringList expected{"r1", "r3", "r2", "r4", "r5"};
    EXPECT_EQ(stored_order(), expected);
    EXPECT_EQ(shown_order(), expected);
    EXPECT_EQ(window().controls().record_list->current_index(), 1);
    EXPECT_EQ(window().state().current_record_index, 1);
    EXPECT_EQ(editor_text(), "body 3");
}

TEST_F(MoveLayout, TheEndsDoNotMoveAndAskNothing)
{
    choose_record(0);
    type_text("x");
    window().move_record_up();
    answers.answer_yes_no(false);
    choose_record(4);  // asks about the edit
    answers.forget();
    type_text("y");
    window().move_record_down();
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(stored_order(), (QStringList{"r1", "r2", "r3", "r4", "r5"}));
}

TEST_F(MoveLayout, AnEditIsSavedBeforeTheMoveOrDroppedOnNo)
{
    choose_record(1);
    type_text(" saved");
    answers.answer_yes_no(true);
    window().move_record_down();
    EXPECT_TRUE(content_of("日记", "r2").contains("body 2 saved"));
    EXPECT_EQ(editor_text(), "body 2 saved");

    type_text(" dropped");
    answers.answer_yes_no(false);
    window().move_record_down();
    EXPECT_EQ(editor_text(), "body 2 saved");
    EXPECT_EQ(shown_order(), (QStringList{"r1", "r3", "r4", "r2", "r5"}));
}

TEST_F(MoveLayout, AFailedMoveChangesNothing)
{
    choose_record(2);
    refuse_writes();
    window().move_record_up();
    EXPECT_EQ(answers.messages(), QStringList{"移动记录失败请检查数据库"});
    EXPECT_EQ(shown_order(), (QStringList{"r1", "r2", "r3", "r4", "r5"}));
    EXPECT_EQ(window().controls().record_list->current_index(), 2);
    EXPECT_EQ(editor_text(), "body 3");
}

TEST_F(MoveLayout, HoldingTheDownButtonWalksTheRecordUntilReleased)
{
    auto& c = window().controls();
    window().toggle_move_panel();
    ASSERT_TRUE(c.move_panel->isVisible());
    choose_record(0);
    QTest::mousePress(c.move_down_button, Qt::LeftButton);
    QTest::qWait(200);
    QTest::mouseRelease(c.move_down_button, Qt::LeftButton);
    const int reached = c.record_list->current_index();
    EXPECT_GE(reached, 2);
    QTest::qWait(250);
    EXPECT_EQ(c.record_list->current_index(), reached) << "no move after the release";
    EXPECT_EQ(c.record_list->title(reached), "r1");
    EXPECT_EQ(stored_order().indexOf("r1"), reached);
}

TEST_F(MoveLayout, HoldingStopsAtTheEndOfTheList)
{
    auto& c = window().controls();
    window().toggle_move_panel();
    choose_record(3);
    QTest::mousePress(c.move_down_button, Qt::LeftButton);
    QTest::qWait(400);
    EXPECT_EQ(c.record_list->current_index(), 4);
    QTest::mouseRelease(c.move_down_button, Qt::LeftButton);
    EXPECT_EQ(stored_order(), (QStringList{"r1", "r2", "r3", "r5", "r4"}));
}

TEST_F(MoveLayout, TheMovePanelTogglesAndTheListGivesRoom)
{
    auto& c = window().controls();
    const int height = c.record_list->height();
    window().toggle_move_panel();
    EXPECT_TRUE(c.move_panel->isVisible());
    EXPECT_EQ(c.record_list->height(), height - 32);
    window().toggle_move_panel();
    EXPECT_FALSE(c.move_panel->isVisible());
    EXPECT_EQ(c.record_list->height(), height);
}

TEST_F(MoveLayout, TheLayoutFollowsTheClientSize)
{
    auto& c = window().controls();
    auto* editor = &window().editor();
    for (const QSize client : {QSize(1000, 700), QSize(753, 515), QSize(400, 300)}) {
        window().toggle_move_panel();  // a resize hides an open panel
        window().set_outer_size(client.width() + 7, client.height() + 54);
        QCoreApplication::processEvents();
        const int cw = window().client_width(), ch = window().client_height();
        ASSERT_EQ(cw, client.width());
        ASSERT_EQ(ch, client.height());
        EXPECT_FALSE(c.move_panel->isVisible());
        EXPECT_EQ(c.tab_container->size(), QSize(cw - 2, ch - 52));
        EXPECT_EQ(editor->width(), cw - c.record_list->width() - 26);
        EXPECT_EQ(editor->height(), c.tab_container->height() - 18);
        EXPECT_EQ(c.splitter->x(), editor->x() + editor->width() - 2);
        EXPECT_EQ(c.splitter->height(), editor->height());
        EXPECT_EQ(c.catalog_selector->x(), c.splitter->x() + c.splitter->width());
        EXPECT_EQ(c.record_list->x(), c.catalog_selector->x());
        EXPECT_EQ(c.record_list->height(), editor->height() - 25);
        EXPECT_EQ(c.move_panel->x(), c.record_list->x());
        EXPECT_EQ(c.move_panel->y(), ch - 93);
        EXPECT_EQ(c.status_bar->y(), ch - 20);
        EXPECT_EQ(c.status_bar->width(), cw);
        for (int part = 0; part < 4; ++part)
            EXPECT_EQ(c.status_bar->part_width(part), cw / 4);
    }
}

TEST_F(MoveLayout, TheDesignClientGivesTheDesignGeometry)
{
    auto& c = window().controls();
    window().set_outer_size(760, 569);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.tab_container->size(), QSize(751, 463));
    EXPECT_EQ(window().editor().geometry(), QRect(9, 10, 567, 445));
    EXPECT_EQ(c.splitter->x(), 574);
    EXPECT_EQ(c.catalog_selector->x(), 584);
    EXPECT_EQ(c.record_list->geometry(), QRect(584, 35, 160, 420));
    EXPECT_EQ(c.status_bar->geometry(), QRect(0, 495, 753, 20));
}

TEST_F(MoveLayout, DraggingTheSplitterMovesTheBoundary)
{
    auto& c = window().controls();
    window().set_outer_size(760, 569);
    QCoreApplication::processEvents();
    const int editor_width = window().editor().width();
    const int old_x = c.splitter->x();
    emit c.splitter->moved(old_x, old_x + 50);
    const int cw = window().client_width();
    EXPECT_EQ(window().editor().width(), editor_width + 50);
    EXPECT_EQ(c.splitter->x(), old_x + 50);
    EXPECT_EQ(c.record_list->x(), old_x + 60);
    EXPECT_EQ(c.record_list->width(), cw - (old_x + 50) - 20);
    EXPECT_EQ(c.catalog_selector->x(), c.record_list->x());
    EXPECT_EQ(c.catalog_selector->width(), c.record_list->width());

    // Dragged far past either side, both the editor and the column stay visible.
    emit c.splitter->moved(c.splitter->x(), -500);
    EXPECT_GT(window().editor().width(), 0);
    emit c.splitter->moved(c.splitter->x(), 5000);
    EXPECT_GT(c.record_list->width(), 0);
}

} // namespace
