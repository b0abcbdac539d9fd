// The real save question against every key and closing a person may try on
// it, with each way of leaving an edited record (another record, another
// catalog, a new record, closing the program, 退出 from the tray menu and
// from the floating icon's menu): the question stays up with the edit kept
// until 是 or 否 is clicked, and 是 then stores the edit. Nothing but 否
// drops an edit.
#include "app/app_fixture.h"
#include "app/mainroad_helpers.h"
#include "app/real_question.h"
#include "platform/rich_edit/rich_edit.h"
#include "shell/floating_icon_window.h"

#include <QAction>

using mainroad_test::click_row;
using real_question::BoxWatch;
using real_question::Try;
using test_support::AppTest;

namespace {

const QString question = QStringLiteral("当前内容已被修改 是否进行保存");

enum class Way { other_record, catalog, new_record, close, tray_exit, floating_exit };

const char* name_of(Way way)
{
    switch (way) {
    case Way::other_record: return "OtherRecord";
    case Way::catalog: return "OtherCatalog";
    case Way::new_record: return "NewRecord";
    case Way::close: return "Close";
    case Way::tray_exit: return "TrayExit";
    case Way::floating_exit: return "FloatingExit";
    }
    return "";
}

bool through_floating_mode(Way way) { return way == Way::tray_exit || way == Way::floating_exit; }

class RealSavePrompt : public AppTest {
protected:
    void start_editing(Way way)
    {
        seed_catalogs({"日记", "工作"});
        seed_records({{"日记", "1", "A", rtf_of("alpha")},
                      {"日记", "2", "B", rtf_of("beta")},
                      {"工作", "1", "W", rtf_of("work")}});
        set_setting("FWJL", "FL", "日记");
        set_setting("FWJL", "WZ", "A");
        if (through_floating_mode(way))
            set_setting("KNSZ", "PFTB", "1");
        start();
        type_text(" edit");
        ASSERT_TRUE(window().editor().modified());
        answers.let_real_box_answer(true);
    }

    shell::FloatingIconWindow* floating()
    {
        return qobject_cast<shell::FloatingIconWindow*>(window().floating_icon_window());
    }

    void leave_by(Way way)
    {
        auto* list = window().controls().record_list;
        switch (way) {
        case Way::other_record: click_row(list, 1); break;
        case Way::catalog: {
            auto* selector = window().controls().catalog_selector;
            selector->setFocus();
            QTest::keyClick(selector, Qt::Key_Down);
            break;
        }
        case Way::new_record: window().controls().act_add_record_from_file_menu->trigger(); break;
        case Way::close: closed_ = close_window(); break;
        case Way::tray_exit: floating()->act_exit_from_tray_menu->trigger(); break;
        case Way::floating_exit: floating()->act_exit_from_floating_menu->trigger(); break;
        }
    }

    bool closed_ = false;
};

class SavePromptKeys : public RealSavePrompt, public ::testing::WithParamInterface<std::tuple<Way, Try>> {};

TEST_P(SavePromptKeys, TheQuestionWaitsForItsButtonsAndYesStoresTheEdit)
{
    const auto [way, attempt] = GetParam();
    start_editing(way);

    std::vector<bool> still_asking;
    std::vector<QString> editor_while_asking;
    BoxWatch watch([&](QMessageBox* box) {
        // Pressed again and again, as an impatient person would.
        for (int i = 0; i < 3; ++i) {
            real_question::attempt(box, attempt);
            still_asking.push_back(real_question::still_asking(box));
            editor_while_asking.push_back(editor_text());
        }
        real_question::click(box, QStringLiteral("是"));
    });
    leave_by(way);

    EXPECT_EQ(watch.seen(), 1);
    EXPECT_EQ(watch.texts(), QStringList{question});
    EXPECT_EQ(answers.messages(), QStringList{question});
    EXPECT_EQ(still_asking, std::vector<bool>(3, true)) << "only 是 or 否 answers the question";
    EXPECT_EQ(editor_while_asking, std::vector<QString>(3, QStringLiteral("alpha edit")));
    EXPECT_TRUE(content_of("日记", "A").contains("alpha edit")) << "是 stored the edit";
    EXPECT_EQ(content_of("日记", "B"), rtf_of("beta"));

    switch (way) {
    case Way::other_record:
        EXPECT_EQ(window().controls().record_list->current_index(), 1);
        EXPECT_EQ(editor_text(), "beta");
        break;
    case Way::catalog:
        EXPECT_EQ(window().controls().catalog_selector->selected_text(), "工作");
        break;
    case Way::new_record:
        EXPECT_EQ(window().controls().record_list->count(), 3);
        EXPECT_EQ(editor_text(), "");
        break;
    case Way::close:
        EXPECT_TRUE(closed_);
        EXPECT_FALSE(window().database().is_open());
        break;
    case Way::tray_exit:
    case Way::floating_exit:
        EXPECT_EQ(window().state().floating_mode, 0);
        EXPECT_FALSE(window().isVisible());
        EXPECT_FALSE(window().database().is_open()) << "the program ended the normal way";
        break;
    }
    EXPECT_FALSE(window().editor().modified());
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayAndKey, SavePromptKeys,
    ::testing::Combine(::testing::Values(Way::other_record, Way::catalog, Way::new_record, Way::close, Way::tray_exit,
                                         Way::floating_exit),
                       ::testing::Values(Try::escape, Try::escape_on_no, Try::close, Try::window_manager_close)),
    [](const ::testing::TestParamInfo<std::tuple<Way, Try>>& info) {
        return std::string(name_of(std::get<0>(info.param))) + real_question::name_of(std::get<1>(info.param));
    });

// After all that, 否 is still the one way to drop the edit, and it does.
TEST_F(RealSavePrompt, NoAfterEscDropsTheEditAndMovesOn)
{
    start_editing(Way::other_record);
    BoxWatch watch([](QMessageBox* box) {
        real_question::attempt(box, Try::escape);
        real_question::attempt(box, Try::window_manager_close);
        real_question::click(box, QStringLiteral("否"));
    });
    leave_by(Way::other_record);
    EXPECT_EQ(watch.seen(), 1);
    EXPECT_EQ(content_of("日记", "A"), rtf_of("alpha"));
    EXPECT_EQ(editor_text(), "beta");
}

} // namespace
