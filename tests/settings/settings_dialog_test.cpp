// The settings dialog: what it shows, each box stored at its click and acting
// after a restart, the login password, and the failures of the login row.
#include "settings_fixture.h"

#include "app/controls.h"
#include "autostart/desktop_entry_reader.h"
#include "ui/face_button.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>

using settings_test::SettingsTest;

namespace {

struct Shown {
    bool save_window_size, run_at_login, floating_icon, protection, field_enabled, button_enabled;
    QString field;
    bool operator==(const Shown&) const = default;
};

Shown shown(const shell::SettingsDialog& d)
{
    return {d.save_window_size_box->isChecked(), d.run_at_login_box->isChecked(),
            d.floating_icon_box->isChecked(),    d.password_protection_box->isChecked(),
            d.password_field->isEnabled(),       d.change_password_button->isEnabled(),
            d.password_field->text()};
}

} // namespace

TEST_F(SettingsTest, BoxesShowTheStoredSwitches)
{
    struct Case {
        const char* name;
        QString bkbc, pftb, kjqd;
        std::optional<QString> login_switch;   // nothing: no login row
        Shown expected;
    };
    const Case cases[] = {
        {"opening table", "1", "0", "1", QStringLiteral("真"), {true, true, false, true, true, true, {}}},
        {"all on", "1", "1", "1", QStringLiteral("真"), {true, true, true, true, true, true, {}}},
        {"protection off", "0", "0", "0", QStringLiteral("假"), {false, false, false, false, false, false, {}}},
        {"empty switch", "01", "2", "x", QString(), {true, false, false, false, false, false, {}}},
        {"no login row", "0", "0", "0", std::nullopt, {false, false, false, false, false, false, {}}},
    };
    start();
    for (const Case& c : cases) {
        set_setting(QStringLiteral("KNSZ"), QStringLiteral("BKBC"), c.bkbc);
        set_setting(QStringLiteral("KNSZ"), QStringLiteral("PFTB"), c.pftb);
        set_setting(QStringLiteral("KNSZ"), QStringLiteral("KJQD"), c.kjqd);
        if (c.login_switch)
            set_login(*c.login_switch, QStringLiteral("stored"));
        else
            remove_login_row();
        Shown got;
        ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) { got = shown(d); })) << c.name;
        EXPECT_EQ(got, c.expected) << c.name;
    }
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(SettingsTest, MissingKeysReadAsOff)
{
    start();
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        EXPECT_EQ(shown(d), (Shown{false, false, false, false, false, false, {}}));
    }));
}

TEST_F(SettingsTest, TheDialogAsDesigned)
{
    start();
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("设置"));
        EXPECT_TRUE(d.isModal());
        EXPECT_EQ(d.parentWidget(), &window());
        EXPECT_EQ(d.size(), QSize(281, 140));
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        EXPECT_FALSE(d.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(d.group->geometry(), QRect(8, 8, 264, 120));
        EXPECT_EQ(d.group->title(), QString());
        const std::pair<QCheckBox*, std::pair<QString, QRect>> boxes[] = {
            {d.save_window_size_box, {"保存边框大小", QRect(18, 16, 104, 32)}},
            {d.run_at_login_box, {"设置开机运行", QRect(138, 16, 104, 32)}},
            {d.floating_icon_box, {"设置图标快捷", QRect(18, 48, 104, 32)}},
            {d.password_protection_box, {"开启密码功能", QRect(138, 48, 104, 32)}},
        };
        for (const auto& [box, design] : boxes) {
            EXPECT_EQ(box->parentWidget(), d.group);
            EXPECT_EQ(box->text(), design.first);
            EXPECT_EQ(box->geometry(), design.second) << design.first.toStdString();
        }
        EXPECT_EQ(d.password_field->geometry(), QRect(18, 85, 148, 20));
        EXPECT_EQ(d.change_password_button->geometry(), QRect(173, 85, 70, 20));
        EXPECT_EQ(d.change_password_button->accessibleName(), QStringLiteral("保存密码"));
        EXPECT_FALSE(d.change_password_button->current_face().isNull());
    }));
}

TEST_F(SettingsTest, ThePasswordFieldMasksWithStarsAndHoldsTwentyCharacters)
{
    set_login(QStringLiteral("真"), QStringLiteral("pw"));
    answer_next_dialog(log_in_with(QStringLiteral("pw")));
    const QString old_sheet = qApp->styleSheet();
    qApp->setStyleSheet(old_sheet + QStringLiteral("\nQLineEdit { lineedit-password-character: 9679; }"));
    start();
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        login_test::type_keys(d.password_field, QStringLiteral("a b"));
        EXPECT_EQ(d.password_field->displayText(), QStringLiteral("***"));
        d.password_field->setText(QString(30, u'x'));
        EXPECT_EQ(d.password_field->text().size(), 20);
    }));
    qApp->setStyleSheet(old_sheet);
}

TEST_F(SettingsTest, SaveWindowSizeIsStoredAndKeepsTheSizeAcrossARestart)
{
    start();
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        click(d.save_window_size_box);
        EXPECT_TRUE(d.save_window_size_box->isChecked());
    }));
    EXPECT_EQ(setting("KNSZ", "BKBC"), QStringLiteral("1"));
    window().set_outer_size(700, 500);
    ASSERT_TRUE(close_window());
    window_.reset();
    start();
    EXPECT_EQ(QSize(window().outer_width(), window().outer_height()), QSize(700, 500));

    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        EXPECT_TRUE(d.save_window_size_box->isChecked());
        click(d.save_window_size_box);
    }));
    EXPECT_EQ(setting("KNSZ", "BKBC"), QStringLiteral("0"));
    ASSERT_TRUE(close_window());
    window_.reset();
    start();
    EXPECT_EQ(QSize(window().outer_width(), window().outer_height()), QSize(760, 569));
}

TEST_F(SettingsTest, RunAtLoginWritesAndRemovesTheAutostartEntry)
{
    start();
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) { click(d.run_at_login_box); }));
    EXPECT_EQ(setting("KNSZ", "KJQD"), QStringLiteral("1"));
    QFile entry(autostart_entry());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const std::optional<QString> exec = autostart_test::entry_value(entry.readAll(), QStringLiteral("Exec"));
    entry.close();
    ASSERT_TRUE(exec);
    // The program's full path: the program folder and the executable's name.
    const QString program = folder.path() + QStringLiteral("/")
                          + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(autostart_test::exec_arguments(*exec), QStringList{program});

    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        EXPECT_TRUE(d.run_at_login_box->isChecked());
        click(d.run_at_login_box);
    }));
    EXPECT_EQ(setting("KNSZ", "KJQD"), QStringLiteral("0"));
    EXPECT_FALSE(QFileInfo::exists(autostart_entry()));

    // Off again with no entry there: the choice is stored, nothing is said.
    set_setting(QStringLiteral("KNSZ"), QStringLiteral("KJQD"), QStringLiteral("1"));
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) { click(d.run_at_login_box); }));
    EXPECT_EQ(setting("KNSZ", "KJQD"), QStringLiteral("0"));
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(SettingsTest, FloatingIconSwitchIsStoredAndLeavesTheMainWindowShown)
{
    start();
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        click(d.floating_icon_box);
        EXPECT_EQ(setting("KNSZ", "PFTB"), QStringLiteral("1"));
        click(d.floating_icon_box);
        EXPECT_EQ(setting("KNSZ", "PFTB"), QStringLiteral("0"));
        EXPECT_EQ(window().state().floating_mode, 0);
        click(d.floating_icon_box);
    }));
    EXPECT_EQ(setting("KNSZ", "PFTB"), QStringLiteral("1"));
    EXPECT_TRUE(window().isVisible());
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        EXPECT_TRUE(d.floating_icon_box->isChecked());
        click(d.floating_icon_box);
    }));
    EXPECT_EQ(setting("KNSZ", "PFTB"), QStringLiteral("0"));
    EXPECT_EQ(window().state().floating_mode, 0);
    EXPECT_TRUE(window().isVisible());
}

TEST_F(SettingsTest, PasswordProtectionSwitchesTheLoginAtTheNextStart)
{
    set_login(QStringLiteral("假"), QStringLiteral("pw"));
    start();
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        click(d.password_protection_box);
        EXPECT_TRUE(d.password_protection_box->isChecked());
        EXPECT_TRUE(d.password_field->isEnabled());
        EXPECT_TRUE(d.change_password_button->isEnabled());
    }));
    EXPECT_EQ(stored("select 开启登陆 from 用户管理"), QStringLiteral("真"));
    EXPECT_TRUE(answers.messages().isEmpty());

    ASSERT_TRUE(close_window());
    window_.reset();
    EXPECT_TRUE(construct(log_in_with(QStringLiteral("pw"))));
    window().show();

    // Off: the field and button go grey at once, the password stays.
    const QString hash = stored("select 用户密码 from 用户管理");
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        click(d.password_protection_box);
        EXPECT_FALSE(d.password_protection_box->isChecked());
        EXPECT_FALSE(d.password_field->isEnabled());
        EXPECT_FALSE(d.change_password_button->isEnabled());
    }));
    EXPECT_EQ(stored("select 开启登陆 from 用户管理"), QStringLiteral("假"));
    EXPECT_EQ(stored("select 用户密码 from 用户管理"), hash);
    ASSERT_TRUE(close_window());
    window_.reset();
    EXPECT_FALSE(construct());
}

TEST_F(SettingsTest, ANewPasswordIsTheOneTheNextLoginWants)
{
    set_login(QStringLiteral("真"), QStringLiteral("old"));
    answer_next_dialog(log_in_with(QStringLiteral("old")));
    start();
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        login_test::type_keys(d.password_field, QStringLiteral("新 Pass"));
        QTest::mouseClick(d.change_password_button, Qt::LeftButton);
        // The field keeps the text.
        EXPECT_EQ(d.password_field->text(), QStringLiteral("新 Pass"));
    }));
    EXPECT_EQ(answers.messages(), QStringList{"密码设置成功"});
    EXPECT_FALSE(stored("select 用户密码 from 用户管理").contains(QStringLiteral("Pass")));
    EXPECT_TRUE(stored_password_is(QStringLiteral("新 Pass")));

    ASSERT_TRUE(close_window());
    window_.reset();
    answers.forget();
    EXPECT_TRUE(construct([](shell::LoginDialog& dialog) {
        type_password(dialog, QStringLiteral("old"));
        click_login(dialog);
        EXPECT_TRUE(dialog.isVisible());
        type_password(dialog, QStringLiteral("新 Pass"));
        click_login(dialog);
    }));
    EXPECT_EQ(answers.messages(), QStringList{"密码错误"});
    EXPECT_EQ(window().state().login_passed, 1);
}

TEST_F(SettingsTest, OnlyATypedPasswordIsStored)
{
    set_login(QStringLiteral("真"), QStringLiteral("old"));
    answer_next_dialog(log_in_with(QStringLiteral("old")));
    start();
    const QString hash = stored("select 用户密码 from 用户管理");
    // The field starts empty and untouched: 保存密码 keeps the stored password
    // and says that it is in force.
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        EXPECT_EQ(d.password_field->text(), QString());
        QTest::mouseClick(d.change_password_button, Qt::LeftButton);
        EXPECT_EQ(d.password_field->text(), QString());
    }));
    EXPECT_EQ(answers.messages(), QStringList{"密码设置成功"});
    EXPECT_EQ(stored("select 用户密码 from 用户管理"), hash);
    EXPECT_TRUE(stored_password_is(QStringLiteral("old")));
    answers.forget();

    // Typed into and cleared: the empty password, as its hash.
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        login_test::type_keys(d.password_field, QStringLiteral("x"));
        QTest::keyClick(d.password_field, Qt::Key_Backspace);
        QTest::mouseClick(d.change_password_button, Qt::LeftButton);
    }));
    EXPECT_EQ(answers.messages(), QStringList{"密码设置成功"});
    EXPECT_TRUE(stored_password_is(QString()));
    EXPECT_FALSE(stored_password_is(QStringLiteral("old")));
}

TEST_F(SettingsTest, ALoginRowThatTakesNoChangeIsAFailure)
{
    set_login(QStringLiteral("真"), QStringLiteral("pw"));
    answer_next_dialog(log_in_with(QStringLiteral("pw")));
    start();
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        remove_login_row();
        // Off fails: the box and the controls go back to on.
        click(d.password_protection_box);
        EXPECT_EQ(answers.messages(), QStringList{"关闭密码功能失败"});
        EXPECT_TRUE(d.password_protection_box->isChecked());
        EXPECT_TRUE(d.password_field->isEnabled());
        EXPECT_TRUE(d.change_password_button->isEnabled());

        // Untouched, there is no stored password left to keep.
        QTest::mouseClick(d.change_password_button, Qt::LeftButton);
        EXPECT_EQ(answers.messages().value(1), QStringLiteral("密码设置失败"));
        login_test::type_keys(d.password_field, QStringLiteral("new"));
        QTest::mouseClick(d.change_password_button, Qt::LeftButton);
        EXPECT_EQ(answers.messages().value(2), QStringLiteral("密码设置失败"));
    }));
    // A notebook without a login row: on fails too, and the box stays off.
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
        EXPECT_FALSE(d.password_protection_box->isChecked());
        click(d.password_protection_box);
        EXPECT_FALSE(d.password_protection_box->isChecked());
        EXPECT_FALSE(d.password_field->isEnabled());
        EXPECT_FALSE(d.change_password_button->isEnabled());
        // The other boxes work on.
        click(d.save_window_size_box);
    }));
    EXPECT_EQ(answers.messages(), (QStringList{"关闭密码功能失败", "密码设置失败", "密码设置失败", "开启密码功能失败"}));
    EXPECT_EQ(stored("select count(*) from 用户管理"), QStringLiteral("0"));
    EXPECT_EQ(setting("KNSZ", "BKBC"), QStringLiteral("1"));
}

TEST_F(SettingsTest, EscAndTheCloseBoxCloseWithoutUndoing)
{
    start();
    for (const bool by_escape : {true, false}) {
        bool closed = false;
        ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) {
            click(d.save_window_size_box);
            // Other keys do nothing.
            QTest::keyClick(&d, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible());
            if (by_escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
            closed = !d.isVisible();
        }));
        EXPECT_TRUE(closed);
        EXPECT_EQ(setting("KNSZ", "BKBC"), by_escape ? QStringLiteral("1") : QStringLiteral("0"));
    }
    EXPECT_TRUE(window().isVisible());
}

TEST_F(SettingsTest, TurnedOnOverTheFirstRowOfAnOlderNotebookTheEmptyFieldLogsIn)
{
    // The schema's first row: the switch off and the password an empty text.
    set_login_raw(QStringLiteral("假"), QString());
    start();
    ASSERT_TRUE(open_settings([&](shell::SettingsDialog& d) { click(d.password_protection_box); }));
    ASSERT_TRUE(close_window());
    window_.reset();
    EXPECT_TRUE(construct([](shell::LoginDialog& dialog) {
        type_password(dialog, QStringLiteral("x"));
        click_login(dialog);
        type_password(dialog, QString());
        click_login(dialog);
    }));
    EXPECT_EQ(answers.messages(), QStringList{"密码错误"});
    EXPECT_EQ(window().state().login_passed, 1);
    EXPECT_TRUE(stored_password_is(QString()));
    EXPECT_TRUE(stored(QStringLiteral("select 用户密码 from 用户管理")).startsWith(QStringLiteral("pbkdf2-sha256$")));
}
