// Leaving an edited record by every way there is - the mouse, each key that
// moves in the record list, another catalog, a new record, closing - with
// each outcome of the save question: saved, declined, and a save that really
// fails (the record's row removed by another connection). The question is
// asked once; after a failed save the user stays on the edited record, the
// list shows it and the edits stay marked as modified.
#include "app/app_fixture.h"
#include "app/mainroad_helpers.h"
#include "platform/rich_edit/rich_edit.h"

#include <QAction>
#include <QLineEdit>

using mainroad_test::click_row;
using mainroad_test::OtherConnection;
using mainroad_test::ShortBusyTimeout;
using mainroad_test::press_on_list;
using test_support::AppTest;

namespace {

const QString question = QStringLiteral("当前内容已被修改 是否进行保存");
const QString save_failed = QStringLiteral("保存失败请检查数据库");
constexpr int record_count = 40;
constexpr int start_row = 20;   // r21, in the middle so that every key moves

enum class Way { click, down, up, page_down, page_up, home, end, catalog, new_record, close };
enum class Outcome { saved, declined, failed };

const char* name_of(Way way)
{
    switch (way) {
    case Way::click: return "Click";
    case Way::down: return "Down";
    case Way::up: return "Up";
    case Way::page_down: return "PageDown";
    case Way::page_up: return "PageUp";
    case Way::home: return "Home";
    case Way::end: return "End";
    case Way::catalog: return "OtherCatalog";
    case Way::new_record: return "NewRecord";
    case Way::close: return "Close";
    }
    return "";
}

const char* name_of(Outcome outcome)
{
    switch (outcome) {
    case Outcome::saved: return "Saved";
    case Outcome::declined: return "Declined";
    case Outcome::failed: return "SaveFailed";
    }
    return "";
}

class EditedRecord : public AppTest {
protected:
    // 日记 with r1..r40 ("body 1".."body 40"), 工作 with one record; the
    // program starts on r21 and the user types into it.
    void start_editing()
    {
        seed_catalogs({"日记", "工作"});
        QList<test_support::SeedRecord> records;
        for (int i = 1; i <= record_count; ++i)
            records.append({"日记", QString::number(i), QStringLiteral("r%1").arg(i), rtf_of(QStringLiteral("body %1").arg(i))});
        records.append({"工作", "1", "w1", rtf_of("work")});
        seed_records(records);
        set_setting("FWJL", "FL", "日记");
        set_setting("FWJL", "WZ", "r21");
        start();
        ASSERT_EQ(list()->current_index(), start_row);
        type_text(" edit");
        ASSERT_TRUE(window().editor().modified());
    }

    ui::RecordList* list() { return window().controls().record_list; }

    void arrange(Outcome outcome)
    {
        if (outcome == Outcome::failed)
            OtherConnection(folder.file("data/data.mdb")).delete_record("日记", "r21");
        answers.answer_yes_no(outcome != Outcome::declined);
    }

    // The row the way moves to; -1 where the way shows no record afterwards.
    int leave_by(Way way)
    {
        switch (way) {
        case Way::click: click_row(list(), start_row + 2); return start_row + 2;
        case Way::down: press_on_list(list(), Qt::Key_Down); return start_row + 1;
        case Way::up: press_on_list(list(), Qt::Key_Up); return start_row - 1;
        case Way::page_down: press_on_list(list(), Qt::Key_PageDown); return -2;
        case Way::page_up: press_on_list(list(), Qt::Key_PageUp); return -3;
        case Way::home: press_on_list(list(), Qt::Key_Home); return 0;
        case Way::end: press_on_list(list(), Qt::Key_End); return record_count - 1;
        case Way::catalog: {
            auto* selector = window().controls().catalog_selector;
            selector->setFocus();
            QTest::keyClick(selector, Qt::Key_Down);
            return -1;
        }
        case Way::new_record:
            window().controls().act_add_record_from_file_menu->trigger();
            return record_count;
        case Way::close: closed_ = close_window(); return -1;
        }
        return -1;
    }

    // The list shows exactly this row as current and selected.
    void expect_list_on(int row)
    {
        EXPECT_EQ(list()->current_index(), row);
        EXPECT_EQ(list()->currentIndex().row(), row);
        EXPECT_EQ(list()->selectionModel()->selectedRows().size(), row >= 0 ? 1 : 0);
        EXPECT_EQ(window().state().current_record_index, row);
    }

    bool closed_ = false;
};

class LeaveEditedRecord : public EditedRecord, public ::testing::WithParamInterface<std::tuple<Way, Outcome>> {};

TEST_P(LeaveEditedRecord, AsksOnceAndStaysOnlyWhenTheSaveFails)
{
    const auto [way, outcome] = GetParam();
    start_editing();
    arrange(outcome);
    int target = leave_by(way);

    if (outcome == Outcome::failed)
        EXPECT_EQ(answers.messages(), (QStringList{question, save_failed}));
    else
        EXPECT_EQ(answers.messages(), QStringList{question});

    switch (outcome) {
    case Outcome::saved: EXPECT_TRUE(content_of("日记", "r21").contains("body 21 edit")); break;
    case Outcome::declined: EXPECT_EQ(content_of("日记", "r21"), rtf_of("body 21")); break;
    case Outcome::failed: EXPECT_EQ(content_of("日记", "r21"), "<no row>"); break;
    }

    if (outcome == Outcome::failed) {
        // Still on the edited record, its edits on screen and marked.
        EXPECT_FALSE(closed_);
        EXPECT_EQ(window().controls().catalog_selector->selected_text(), "日记");
        expect_list_on(start_row);
        EXPECT_EQ(editor_text(), "body 21 edit");
        EXPECT_TRUE(window().editor().modified());
        EXPECT_EQ(list()->count(), record_count);
        EXPECT_EQ(stored("select count(*) from 文章管理 where 文章所属 = '日记'"), QString::number(record_count - 1));
        return;
    }

    if (way == Way::close) {
        EXPECT_TRUE(closed_);
        EXPECT_FALSE(window().database().is_open());
        return;
    }
    EXPECT_FALSE(window().editor().modified());
    if (way == Way::catalog) {
        EXPECT_EQ(window().controls().catalog_selector->selected_text(), "工作");
        expect_list_on(-1);
        EXPECT_EQ(list()->count(), 1);
        EXPECT_EQ(editor_text(), "");
        return;
    }
    if (target == -2) {
        target = list()->current_index();
        EXPECT_GT(target, start_row + 1) << "Page Down moves by a page";
    } else if (target == -3) {
        target = list()->current_index();
        EXPECT_LT(target, start_row - 1) << "Page Up moves by a page";
    }
    expect_list_on(target);
    if (way == Way::new_record) {
        EXPECT_EQ(list()->title(target), "日记41");
        EXPECT_EQ(editor_text(), "");
    } else {
        EXPECT_EQ(editor_text(), QStringLiteral("body %1").arg(target + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayAndOutcome, LeaveEditedRecord,
    ::testing::Combine(::testing::Values(Way::click, Way::down, Way::up, Way::page_down, Way::page_up, Way::home,
                                         Way::end, Way::catalog, Way::new_record, Way::close),
                       ::testing::Values(Outcome::saved, Outcome::declined, Outcome::failed)),
    [](const ::testing::TestParamInfo<std::tuple<Way, Outcome>>& info) {
        return std::string(name_of(std::get<0>(info.param))) + name_of(std::get<1>(info.param));
    });

TEST_F(EditedRecord, AfterAFailedSaveTheNextMoveAsksAgainAndNoLetsTheUserGo)
{
    start_editing();
    arrange(Outcome::failed);
    press_on_list(list(), Qt::Key_Down);
    expect_list_on(start_row);
    answers.forget();
    answers.answer_yes_no(false);
    press_on_list(list(), Qt::Key_Down);
    EXPECT_EQ(answers.messages(), QStringList{question});
    expect_list_on(start_row + 1);
    EXPECT_EQ(editor_text(), "body 22");
    EXPECT_FALSE(window().editor().modified());
}

TEST_F(EditedRecord, ASaveRefusedByAWriteLockKeepsTheUserOnTheRecord)
{
    const ShortBusyTimeout short_wait;   // for the program's connection, opened next
    start_editing();
    answers.answer_yes_no(true);
    OtherConnection other(folder.file("data/data.mdb"));
    other.while_locked([&] { press_on_list(list(), Qt::Key_Down); });
    EXPECT_EQ(answers.messages(), (QStringList{question, save_failed}));
    expect_list_on(start_row);
    EXPECT_EQ(editor_text(), "body 21 edit");
    EXPECT_TRUE(window().editor().modified());
    EXPECT_EQ(content_of("日记", "r21"), rtf_of("body 21"));
}

TEST_F(EditedRecord, CtrlClickAndCtrlSpaceKeepTheLoadedRecordSelected)
{
    start_editing();
    click_row(list(), start_row, Qt::ControlModifier);
    expect_list_on(start_row);
    press_on_list(list(), Qt::Key_Space, Qt::ControlModifier);
    expect_list_on(start_row);
    EXPECT_TRUE(answers.messages().isEmpty());
    // Ctrl+S stores into the loaded record.
    window().controls().act_save_record_from_file_menu->trigger();
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_TRUE(content_of("日记", "r21").contains("body 21 edit"));
    EXPECT_FALSE(window().editor().modified());
}

// A new record refused after 否 leaves the edits on screen and still marked,
// so the next change of record asks about them again.
class RefusedNewRecord : public EditedRecord {
protected:
    void expect_edits_kept_after(const QString& message)
    {
        EXPECT_EQ(answers.messages(), (QStringList{question, message}));
        EXPECT_EQ(list()->count(), record_count);
        expect_list_on(start_row);
        EXPECT_EQ(editor_text(), "body 21 edit");
        EXPECT_TRUE(window().editor().modified());

        answers.forget();
        answers.answer_yes_no(true);
        press_on_list(list(), Qt::Key_Down);
        EXPECT_EQ(answers.messages(), QStringList{question});
        EXPECT_TRUE(content_of("日记", "r21").contains("body 21 edit"));
    }
};

TEST_F(RefusedNewRecord, ATakenTitle)
{
    start_editing();
    // The title the next new record would get is already in use.
    EXPECT_TRUE(OtherConnection(folder.file("data/data.mdb"))
                    .db()
                    .execute(QStringLiteral("update 文章管理 set 文章标题 = '日记41' where 文章标题 = 'r40'"))
                    .ok);
    answers.answer_yes_no(false);
    window().controls().act_add_record_from_file_menu->trigger();
    expect_edits_kept_after(QStringLiteral("要建立的名称重复 日记41 请修改现有记录名称 在重试"));
}

TEST_F(RefusedNewRecord, AnInsertThatMeetsAWriteLock)
{
    const ShortBusyTimeout short_wait;   // for the program's connection, opened next
    start_editing();
    answers.answer_yes_no(false);
    {
        OtherConnection other(folder.file("data/data.mdb"));
        other.while_locked([&] { window().controls().act_add_record_from_file_menu->trigger(); });
    }
    expect_edits_kept_after(QStringLiteral("新建记录失败请检查数据库"));
}

} // namespace
