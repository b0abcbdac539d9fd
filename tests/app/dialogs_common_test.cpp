// What every dialog shares: the program's icon, a fixed frame with a close
// box (none on the progress window) and no minimise or maximise button, and
// its own rule for Esc.
#include "app/app_fixture.h"
#include "platform/database/database.h"
#include "shell/login_dialog.h"
#include "ui/progress_window.h"
#include "ui/main_window_ui.h"
#include "ui/pictures.h"
#include "support/test_name.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

using test_support::AppTest;

namespace {

bool has_program_icon(const QWidget& window)
{
    const QIcon icon = window.windowIcon();
    const QIcon program = ui::pictures::program_icon();
    for (const int size : {16, 32, 48})
        if (icon.pixmap(size).toImage() != program.pixmap(size).toImage())
            return false;
    return true;
}

struct Look {
    bool program_icon = false;
    bool close_box = false;
    bool min_max = false;
    bool esc_closes = false;
};

// Looks at the window, then presses Esc on it.
Look look_at(QWidget& window)
{
    Look look;
    look.program_icon = has_program_icon(window);
    look.close_box = window.windowFlags() & Qt::WindowCloseButtonHint;
    look.min_max = window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    QTest::keyClick(&window, Qt::Key_Escape);
    look.esc_closes = !window.isVisible();
    return look;
}

struct Case {
    const char* name;
    QAction* ui::MainWindowUi::*item;
    bool esc_closes;
};

class MenuDialogs : public AppTest, public ::testing::WithParamInterface<Case> {};

TEST_P(MenuDialogs, CarryTheIconAndTheirEscRule)
{
    const Case c = GetParam();
    start();
    Look look;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        shown = true;
        look = look_at(*dialog);
        if (dialog->isVisible())
            dialog->close();
    });
    (window().controls().*c.item)->trigger();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(look.program_icon);
    EXPECT_TRUE(look.close_box);
    EXPECT_FALSE(look.min_max);
    EXPECT_EQ(look.esc_closes, c.esc_closes);
}

INSTANTIATE_TEST_SUITE_P(
    EveryModalDialog, MenuDialogs,
    ::testing::Values(Case{"custom_size", &ui::MainWindowUi::act_open_custom_size_window, false},
                      Case{"format_settings", &ui::MainWindowUi::act_open_format_settings_dialog, true},
                      Case{"catalog_manager", &ui::MainWindowUi::act_open_catalog_manager, false},
                      Case{"record_search", &ui::MainWindowUi::act_open_record_search, true},
                      Case{"backup", &ui::MainWindowUi::act_open_backup_window, false},
                      Case{"settings", &ui::MainWindowUi::act_open_settings_dialog, true},
                      Case{"transparency", &ui::MainWindowUi::act_open_transparency_dialog, false},
                      Case{"about", &ui::MainWindowUi::act_open_about_box, false}),
    named_by_name);

class OtherDialogs : public AppTest {};

TEST_F(OtherDialogs, TheFindDialogCarriesTheIconAndOnlyItsCloseBoxClosesIt)
{
    start();
    window().open_find_dialog();
    QWidget* find = window().find_dialog();
    ASSERT_NE(find, nullptr);
    const Look look = look_at(*find);
    EXPECT_TRUE(look.program_icon);
    EXPECT_TRUE(look.close_box);
    EXPECT_FALSE(look.min_max);
    EXPECT_FALSE(look.esc_closes);
}

TEST_F(OtherDialogs, TheLoginDialogWithoutAnOwnerCarriesTheIconAndEscCancels)
{
    platform::Database closed;
    int login_passed = 1;
    shell::LoginDialog login(closed, login_passed, nullptr);
    login.show();
    QTest::qWait(1);
    const Look look = look_at(login);
    EXPECT_TRUE(look.program_icon);
    EXPECT_TRUE(look.close_box);
    EXPECT_FALSE(look.min_max);
    EXPECT_TRUE(look.esc_closes);
    EXPECT_EQ(login_passed, 0);
}

TEST_F(OtherDialogs, TheProgressWindowCarriesTheIconAndHasNoCloseBox)
{
    ui::ProgressWindow progress;
    progress.show_progress(0, 2);
    ASSERT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.size(), QSize(320, 96));
    const Look look = look_at(progress);
    EXPECT_TRUE(look.program_icon);
    EXPECT_FALSE(look.close_box);
    EXPECT_FALSE(look.min_max);
    EXPECT_FALSE(look.esc_closes);
    progress.close();   // refused while the build runs
    EXPECT_TRUE(progress.isVisible());
    progress.show_progress(2, 2);
    EXPECT_FALSE(progress.isVisible());
}

} // namespace
