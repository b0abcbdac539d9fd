// The file dialog's title after each caller in turn: a title that no caller
// set is the mode's own (打开, 另存为); the restore's 选择 carries over to the
// callers that set none, as every setting a caller leaves alone does; the
// editor's own open dialog and the backup window's keep settings of their
// own and touch the shared ones nowhere.
#include "app/app_fixture.h"
#include "ui/main_window_ui.h"

#include <QAction>

using test_support::AppTest;

namespace {

class FileDialogTitles : public AppTest {
protected:
    void SetUp() override
    {
        platform::dialogs::file_dialog() = {};
        seed_catalogs({"日记"});
        seed_numbered("日记", 1);
        start();
        choose_catalog("日记");
        choose_record(0);
    }
    void TearDown() override { platform::dialogs::file_dialog() = {}; }

    // Runs the menu item, cancels its file dialog and tells the title it showed.
    QString title_shown_by(QAction* item, bool asks_first = false)
    {
        answers.forget();
        if (asks_first)
            answers.answer_yes_no(true);
        answers.answer_file(std::nullopt);
        item->trigger();
        for (const auto& question : answers.questions())
            if (question.kind == platform::dialogs::ScriptedAnswers::Kind::open_file
                || question.kind == platform::dialogs::ScriptedAnswers::Kind::save_file)
                return question.text;
        return QStringLiteral("(no file dialog)");
    }
};

TEST_F(FileDialogTitles, EachCallerInTurn)
{
    auto& c = window().controls();
    struct Step {
        QAction* item;
        bool asks_first;
        const char* title;
    } steps[] = {
        {c.act_export_content, false, "另存为"},
        {c.act_open_file_into_editor, false, "打开"},
        {c.act_export_content, false, "另存为"},   // the editor's open set nothing shared
        {c.act_choose_custom_skin, false, "打开"},
        {c.act_export_content, false, "另存为"},
        {c.act_restore_backup, true, "选择"},
        {c.act_export_content, false, "选择"},     // left alone: the last use's title stays
        {c.act_choose_custom_skin, false, "选择"},
        {c.act_open_file_into_editor, false, "打开"},
    };
    int n = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(title_shown_by(step.item, step.asks_first), QString::fromUtf8(step.title))
            << "step " << n << ": " << step.item->text().toStdString();
        ++n;
    }
}

TEST_F(FileDialogTitles, TheEditorsOpenDialogKeepsItsOwnSettings)
{
    auto& shared = platform::dialogs::file_dialog();
    shared = {"", "丰富文本(*.RTF)|*.RTF|所有文件|*.*", "/x/ZRW", "/x", "rtf"};
    const auto before = shared;
    answers.answer_file(std::nullopt);
    window().controls().act_open_file_into_editor->trigger();
    const auto asked = answers.questions();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kind, platform::dialogs::ScriptedAnswers::Kind::open_file);
    EXPECT_TRUE(asked[0].file.filter.contains("*.rtf")) << asked[0].file.filter.toStdString();
    EXPECT_EQ(shared.title, before.title);
    EXPECT_EQ(shared.filter, before.filter);
    EXPECT_EQ(shared.file_name, before.file_name);
    EXPECT_EQ(shared.folder, before.folder);
}

} // namespace
