// The login gate at start-up: which switch texts show the dialog, what a right
// or wrong password does, and that a refused login ends the program without
// a trace in the settings file or the notebook.
#include "login_fixture.h"

#include "app/controls.h"
#include "platform/rich_edit/rich_edit.h"
#include "ui/face_button.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>

using login_test::LoginTest;

// Each case rebuilds the window from the changed row. login_passed ends as 1 whether or not the
// dialog showed, since log_in_with supplies the right password whenever it does.
TEST_F(LoginTest, OnlyTheSwitchTextZhenShowsTheDialog)
{
    struct Case {
        const char* name;
        std::optional<QString> login_switch;   // nothing: no login row at all
        bool shown;
    };
    // Only the exact text 真 shows the dialog. The case with a trailing blank shows the switch is
    // not trimmed, and "true" shows no other spelling counts.
    const Case cases[] = {
        {"真", QStringLiteral("真"), true},
        {"假", QStringLiteral("假"), false},
        {"empty", QString(), false},
        {"true", QStringLiteral("true"), false},
        {"真 with a blank", QStringLiteral("真 "), false},
        {"no row", std::nullopt, false},
    };
    for (const Case& c : cases) {
        if (c.login_switch)
            set_login(*c.login_switch, QStringLiteral("pw"));
        else
            remove_login_row();
        const bool shown = construct(log_in_with(QStringLiteral("pw")));
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(window().state().login_passed, 1) << c.name;
        // Destroying the window between cases makes each construct a fresh start-up.
        window_.reset();
    }
    // No message box came up in any case, because the shown dialogs got the right password on the
    // first try.
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(LoginTest, NoOpenNotebookMeansNoDialog)
{
    set_login(QStringLiteral("真"), QStringLiteral("pw"));
    // With this setting changed the notebook does not open. The only message is the open failure,
    // no dialog shows, and login_passed still ends as 1.
    set_setting(QStringLiteral("SJKSZ"), QStringLiteral("SJKMM"), QStringLiteral("not the key"));
    EXPECT_FALSE(construct());
    EXPECT_EQ(window().state().login_passed, 1);
    EXPECT_EQ(answers.messages(), QStringList{"数据库打开失败 请检查数据库"});
}

TEST_F(LoginTest, TheRightPasswordLetsStartUpGoOn)
{
    // A catalog, an entry and the last visit are stored so the test can see afterwards that the
    // restoring step after the gate ran.
    seed_catalogs({QStringLiteral("日记")});
    seed_numbered(QStringLiteral("日记"), 1);
    set_setting(QStringLiteral("FWJL"), QStringLiteral("FL"), QStringLiteral("日记"));
    set_setting(QStringLiteral("FWJL"), QStringLiteral("WZ"), QStringLiteral("r1"));
    set_login(QStringLiteral("真"), QStringLiteral("Secret 密码"));
    int flag_while_shown = -1;
    // The window being built is found among the top-level widgets. Its login_passed reads 0 while
    // the dialog is open, so the flag is set only once the gate is passed.
    ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) {
        // The window being built is not in window_ yet.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* starting = qobject_cast<app::MainWindow*>(widget))
                flag_while_shown = starting->state().login_passed;
        type_password(dialog, QStringLiteral("Secret 密码"));
        click_login(dialog);
    }));
    EXPECT_EQ(flag_while_shown, 0);
    EXPECT_EQ(window().state().login_passed, 1);
    EXPECT_TRUE(answers.messages().isEmpty());
    // The steps after the gate ran: the last visit is back.
    EXPECT_EQ(editor_text(), QStringLiteral("body 1"));
    // A window that passed the gate stays up when shown, unlike AShownWindowEndsAtOnce, where a
    // refused window ends itself.
    window().show();
    QTest::qWait(1);
    EXPECT_TRUE(window().isVisible());
}

TEST_F(LoginTest, CaseBlanksAndLengthAllCount)
{
    set_login(QStringLiteral("真"), QStringLiteral("Secret"));
    // Each wrong entry differs from Secret in letter case, a leading or trailing blank, or length
    // by one. The empty string is tried last.
    const QStringList wrong = {"secret", "SECRET", "Secret ", " Secret", "Secre", "Secrets", ""};
    ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) {
        for (const QString& attempt : wrong) {
            type_password(dialog, attempt);
            click_login(dialog);
            EXPECT_TRUE(dialog.isVisible()) << attempt.toStdString();
            // The field keeps what was typed.
            EXPECT_EQ(dialog.password_field->text(), attempt);
        }
        // Several wrong tries do not lock the right one out.
        type_password(dialog, QStringLiteral("Secret"));
        click_login(dialog);
    }));
    // One 密码错误 message for each of the seven wrong tries, and none for the final right one.
    EXPECT_EQ(answers.messages(), QStringList(wrong.size(), QStringLiteral("密码错误")));
    EXPECT_EQ(window().state().login_passed, 1);
}

TEST_F(LoginTest, EnterChecksOnceAndLeavesTheTypedText)
{
    set_login(QStringLiteral("真"), QStringLiteral("right"));
    ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) {
        type_password(dialog, QStringLiteral("wrong"));
        // After Return exactly one message is listed, so a single key press checks the password
        // once, not twice.
        QTest::keyClick(dialog.password_field, Qt::Key_Return);
        EXPECT_EQ(answers.messages(), QStringList{"密码错误"});
        EXPECT_EQ(dialog.password_field->text(), QStringLiteral("wrong"));
        EXPECT_TRUE(dialog.isVisible());
        type_password(dialog, QStringLiteral("right"));
        // Key_Enter, the keypad key, also logs in, and the list still holds only the message from
        // the wrong try.
        QTest::keyClick(dialog.password_field, Qt::Key_Enter);
    }));
    EXPECT_EQ(answers.messages(), QStringList{"密码错误"});
    EXPECT_EQ(window().state().login_passed, 1);
}

TEST_F(LoginTest, TheEmptyPasswordIsMatchedByAnEmptyField)
{
    // Stores the hash of the empty string. A single blank is refused; only an empty field matches.
    set_login(QStringLiteral("真"), QString());
    ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) {
        type_password(dialog, QStringLiteral(" "));
        click_login(dialog);
        type_password(dialog, QString());
        click_login(dialog);
    }));
    EXPECT_EQ(answers.messages(), QStringList{"密码错误"});
    EXPECT_EQ(window().state().login_passed, 1);
}

TEST_F(LoginTest, AClearPasswordFromANotebookWrittenElsewhereLogsInAndIsHashed)
{
    // As the schema's first row and 保存密码 of older notebooks keep it.
    struct Case {
        const char* name;
        QString stored;
        QString wrong;
    };
    // The hash-like value has the shape of a hash prefix but is not one of the program's hashes.
    // It is still taken as clear text, so typing it exactly logs in and it is then hashed.
    const Case cases[] = {
        {"1234", QStringLiteral("1234"), QStringLiteral("123")},
        {"empty", QStringLiteral(""), QStringLiteral(" ")},
        {"hash-like", QStringLiteral("pbkdf2-sha256$1$$"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // set_login_raw skips hashing, so each clear value lands in the row as it is.
        set_login_raw(QStringLiteral("真"), c.stored);
        ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) {
            type_password(dialog, c.wrong);
            click_login(dialog);
            EXPECT_TRUE(dialog.isVisible());
            type_password(dialog, c.stored);
            click_login(dialog);
        }));
        EXPECT_EQ(window().state().login_passed, 1);
        const QString after = stored(QStringLiteral("select 用户密码 from 用户管理"));
        // After a right login with a clear value, the row holds a hash with this prefix instead of
        // the typed text.
        EXPECT_TRUE(after.startsWith(QStringLiteral("pbkdf2-sha256$200000$"))) << after.toStdString();
        // stored_password_is opens its own connection, so the new hash is visible outside the
        // window's connection and still checks against the same text.
        EXPECT_TRUE(stored_password_is(c.stored));
        EXPECT_FALSE(stored_password_is(c.wrong));
        window_.reset();
    }
    // One wrong try in each of the three cases.
    EXPECT_EQ(answers.messages(), QStringList(3, QStringLiteral("密码错误")));
}

TEST_F(LoginTest, ACancelledLoginLeavesAClearPasswordAsItWas)
{
    // Cancelling after a wrong try leaves the clear text unhashed, because only a right login
    // writes the hash.
    set_login_raw(QStringLiteral("真"), QStringLiteral("1234"));
    ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) {
        type_password(dialog, QStringLiteral("12345"));
        click_login(dialog);
        click_cancel(dialog);
    }));
    EXPECT_EQ(window().state().login_passed, 0);
    EXPECT_EQ(stored(QStringLiteral("select 用户密码 from 用户管理")), QStringLiteral("1234"));
}

TEST_F(LoginTest, TheIndexesAreBuiltOnceTheGateHasPassed)
{
    seed_catalogs({QStringLiteral("日记")});
    seed_numbered(QStringLiteral("日记"), 3);
    // Dropping the three indexes leaves a notebook that needs them built. The count is 0 while the
    // dialog is up and 3 afterwards, so building waits for the gate.
    for (const char* index : {"文章管理_所属_标题_位置", "目录管理_名称_位置", "文章管理_标题_时间"})
        change_stored(QStringLiteral("drop index %1").arg(QString::fromUtf8(index)));
    set_login(QStringLiteral("真"), QStringLiteral("pw"));
    auto index_count = [this] {
        return stored(QStringLiteral("select count(*) from sqlite_master where type = 'index'"));
    };
    QString while_asked;
    ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) {
        while_asked = index_count();
        type_password(dialog, QStringLiteral("pw"));
        click_login(dialog);
    }));
    EXPECT_EQ(while_asked, QStringLiteral("0"));
    EXPECT_EQ(index_count(), QStringLiteral("3"));
    // The catalog selector holds the one seeded catalog, so loading catalogs also ran after the
    // gate.
    EXPECT_EQ(window().controls().catalog_selector->count(), 1);
}

TEST_F(LoginTest, TheBannerIgnoresClicks)
{
    set_login(QStringLiteral("真"), QStringLiteral("pw"));
    ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) {
        type_password(dialog, QStringLiteral("pw"));
        // The point (2, 2) is in the banner's own coordinates. The click neither closes the dialog
        // nor touches the typed text.
        QTest::mouseClick(dialog.banner, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.password_field->text(), QStringLiteral("pw"));
        click_login(dialog);
    }));
    EXPECT_EQ(window().state().login_passed, 1);
}

// Every way out but the password: cancel, the close box, Esc.
class RefusedLogin : public LoginTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Maps the test parameter to a way out: a click on cancel, dialog.close() as the close box, or
    // anything else as Esc in the password field. The suite instantiates exactly these three.
    void refuse(shell::LoginDialog& dialog)
    {
        const std::string way = GetParam();
        if (way == "cancel")
            click_cancel(dialog);
        else if (way == "close box")
            dialog.close();
        else
            QTest::keyClick(dialog.password_field, Qt::Key_Escape);
    }
};

TEST_P(RefusedLogin, EndsTheProgramWithNothingWritten)
{
    seed_catalogs({QStringLiteral("日记")});
    seed_numbered(QStringLiteral("日记"), 2);
    set_setting(QStringLiteral("FWJL"), QStringLiteral("FL"), QStringLiteral("日记"));
    set_setting(QStringLiteral("FWJL"), QStringLiteral("WZ"), QStringLiteral("r2"));
    set_setting(QStringLiteral("KNSZ"), QStringLiteral("PFTB"), QStringLiteral("1"));
    set_login(QStringLiteral("真"), QStringLiteral("pw"));
    // Both files are read as bytes before the dialog, so any write during the refused start-up
    // shows up, even one that rewrites an unchanged value.
    const QByteArray settings_before = folder.read("config/config.ini");
    const QByteArray notebook_before = folder.read("data/data.mdb");

    ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) {
        type_password(dialog, QStringLiteral("wrong"));
        click_login(dialog);
        refuse(dialog);
    }));
    EXPECT_EQ(window().state().login_passed, 0);
    // Nothing of floating mode stays behind: no window would come up.
    EXPECT_EQ(window().state().floating_mode, 0);
    // No top-level widget may be visible. The class name of any that is goes into the failure
    // message.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();

    // As the program's entry does: the refused window is never shown.
    window_.reset();
    // Compared after the window is destroyed, so a write made while it is torn down also fails the
    // test.
    EXPECT_EQ(folder.read("config/config.ini"), settings_before);
    EXPECT_EQ(folder.read("data/data.mdb"), notebook_before);
    EXPECT_EQ(answers.messages(), QStringList{"密码错误"});
}

TEST_P(RefusedLogin, ANotebookWithoutItsIndexesKeepsEveryByte)
{
    // A notebook written elsewhere: no indexes yet, so the first open that
    // gets past the gate builds them.
    seed_catalogs({QStringLiteral("日记")});
    seed_numbered(QStringLiteral("日记"), 3);
    for (const char* index : {"文章管理_所属_标题_位置", "目录管理_名称_位置", "文章管理_标题_时间"})
        change_stored(QStringLiteral("drop index %1").arg(QString::fromUtf8(index)));
    set_login(QStringLiteral("真"), QStringLiteral("pw"));
    const QStringList files = {"data/data.mdb", "config/config.ini"};
    QList<QByteArray> before;
    for (const QString& file : files)
        before << folder.read(file);
    // File lists are compared too. They catch extra files left in either folder, which comparing
    // the two known files would miss.
    const QStringList data_before = QDir(folder.file("data")).entryList(QDir::Files);
    const QStringList config_before = QDir(folder.file("config")).entryList(QDir::Files);

    // The dialog is refused at once, without a password try.
    ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) { refuse(dialog); }));
    EXPECT_EQ(window().state().login_passed, 0);
    window_.reset();
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_EQ(folder.read(files[i]), before[i]) << files[i].toStdString();
    EXPECT_EQ(QDir(folder.file("data")).entryList(QDir::Files), data_before);
    EXPECT_EQ(QDir(folder.file("config")).entryList(QDir::Files), config_before);
    // The indexes are still missing: building them is left to a start-up that passes the gate.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from sqlite_master where type = 'index'")), QStringLiteral("0"));
}

TEST_P(RefusedLogin, AShownWindowEndsAtOnce)
{
    set_login(QStringLiteral("真"), QStringLiteral("pw"));
    ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) { refuse(dialog); }));
    // Read after construct, so only writes caused by showing the refused window count.
    const QByteArray settings_before = folder.read("config/config.ini");
    // The window leaves window_, so the fixture does not delete it again. The QPointer turns null
    // once the window destroys itself.
    QPointer<app::MainWindow> guard(window_.release());
    guard->show();
    QTest::qWait(1);
    // One wait after show() is enough for the refused window to be gone.
    EXPECT_TRUE(guard.isNull());
    // Deleting a null pointer does nothing. If the window survived, this removes it after the
    // failed check.
    delete guard.data();
    EXPECT_EQ(folder.read("config/config.ini"), settings_before);
}

INSTANTIATE_TEST_SUITE_P(Ways, RefusedLogin, ::testing::Values("cancel", "close box", "Esc"),
                         [](const auto& info) {
                             // Test names take no blanks, so "close box" becomes "closebox".
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(LoginTest, TheDialogStandsAloneCentredWithTheFocusInItsField)
{
    set_login(QStringLiteral("真"), QStringLiteral("pw"));
    ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("软件登陆"));
        EXPECT_TRUE(dialog.isWindow());
        EXPECT_EQ(dialog.parentWidget(), nullptr);
        EXPECT_TRUE(dialog.isModal());
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        // The size is fixed at 319 by 62, with minimum and maximum equal, so the dialog cannot be
        // resized.
        EXPECT_EQ(dialog.size(), QSize(319, 62));
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint middle = dialog.frameGeometry().center();
        // The frame's centre must lie within 8 pixels across and 40 down of the centre of the
        // primary screen's available area.
        EXPECT_LE(std::abs(middle.x() - area.center().x()), 8);
        EXPECT_LE(std::abs(middle.y() - area.center().y()), 40);

        // Focus is checked only once the dialog is the active window, because focusWidget follows
        // the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(QApplication::focusWidget(), dialog.password_field);
        // Typing goes straight into the field.
        login_test::type_keys(dialog.focusWidget(), QStringLiteral("pw"));
        EXPECT_EQ(dialog.password_field->text(), QStringLiteral("pw"));
        click_login(dialog);
    }));
}

TEST_F(LoginTest, ControlsSitOnTheBannerAtTheirPlaces)
{
    set_login(QStringLiteral("真"), QStringLiteral("pw"));
    ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) {
        EXPECT_EQ(dialog.banner->geometry(), QRect(4, 3, 312, 53));
        EXPECT_FALSE(dialog.banner->pixmap().isNull());
        EXPECT_EQ(dialog.password_field->geometry(), QRect(25, 19, 139, 22));
        EXPECT_EQ(dialog.login_button->geometry(), QRect(173, 19, 60, 22));
        EXPECT_EQ(dialog.cancel_button->geometry(), QRect(237, 19, 60, 22));
        EXPECT_EQ(dialog.login_button->accessibleName(), QStringLiteral("登陆"));
        EXPECT_EQ(dialog.cancel_button->accessibleName(), QStringLiteral("取消"));
        EXPECT_FALSE(dialog.login_button->current_face().isNull());
        // The banner lies behind the three controls.
        const QObjectList order = dialog.children();
        // Siblings earlier in the child list are stacked lower, so the banner lies behind the
        // field. The point (30, 25) is inside both, and childAt finds the field.
        EXPECT_LT(order.indexOf(static_cast<QObject*>(dialog.banner)), order.indexOf(static_cast<QObject*>(dialog.password_field)));
        EXPECT_EQ(dialog.childAt(30, 25), dialog.password_field);
        EXPECT_EQ(dialog.password_field->text(), QString());
        click_cancel(dialog);
    }));
}

TEST_F(LoginTest, ThePasswordShowsAsStarsWhateverTheSkinSays)
{
    set_login(QStringLiteral("真"), QStringLiteral("pw"));
    const QString old_sheet = qApp->styleSheet();
    // The added rule asks for another password character through the style sheet. The field still
    // shows one star for each character: four for "ab c", blank included.
    qApp->setStyleSheet(old_sheet + QStringLiteral("\nQLineEdit { lineedit-password-character: 9679; }"));
    ASSERT_TRUE(construct([&](shell::LoginDialog& dialog) {
        type_password(dialog, QStringLiteral("ab c"));
        EXPECT_EQ(dialog.password_field->displayText(), QStringLiteral("****"));
        // At most 100 characters.
        dialog.password_field->setText(QString(150, u'x'));
        EXPECT_EQ(dialog.password_field->text().size(), 100);
        click_cancel(dialog);
    }));
    qApp->setStyleSheet(old_sheet);
}

TEST_F(LoginTest, TheGateRunsForANotebookOpenedAfterStartUp)
{
    // Start-up with the login off, the window in use; then the notebook turns
    // out to want a password (as after a restore) and the gate runs again.
    start();
    set_login(QStringLiteral("真"), QStringLiteral("pw"));
    answer_next_dialog(log_in_with(QStringLiteral("pw")));
    // On the running window, with the switch now 真, the dialog opens. The right password keeps the
    // window visible and login_passed at 1.
    window().show_login_if_enabled();
    EXPECT_TRUE(dialog_shown());
    EXPECT_EQ(window().state().login_passed, 1);
    EXPECT_TRUE(window().isVisible());

    const QByteArray settings_before = folder.read("config/config.ini");
    answer_next_dialog([&](shell::LoginDialog& dialog) {
        // Above the shown window this time.
        EXPECT_EQ(dialog.parentWidget(), &window());
        click_cancel(dialog);
    });
    // The guard is taken while window_ still owns the window. The release afterwards stops the
    // fixture from deleting a window that the cancel ends.
    QPointer<app::MainWindow> guard(window_.get());
    window().show_login_if_enabled();
    EXPECT_TRUE(dialog_shown());
    window_.release();
    // After one wait the cancelled window is gone and the guard reads null. The settings bytes
    // then show nothing was written.
    QTest::qWait(1);
    EXPECT_TRUE(guard.isNull());
    delete guard.data();
    EXPECT_EQ(folder.read("config/config.ini"), settings_before);
}
