/*
 * Drives the login dialog from outside for start-up tests. The setters write the notebook's login
 * row through change_stored. construct builds the main window while a zero-delay timer waits to
 * act on the modal dialog. The type and click helpers send simulated input to that dialog.
 * answer_next_dialog must be armed before the code that opens the dialog runs, and dialog_shown_
 * is only meaningful after that event loop has turned.
 */
#include "login_fixture.h"

#include "platform/database/database.h"
#include "platform/password/password.h"
#include "store/login.h"
#include "ui/face_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace login_test {

void LoginTest::set_login(const QString& login_switch, const QString& password)
{
    // Hashes the password first, so tests that need a clear or malformed stored value call
    // set_login_raw instead.
    set_login_raw(login_switch, platform::password::hash(password));
}

void LoginTest::set_login_raw(const QString& login_switch, const QString& stored_password)
{
    change_stored(QStringLiteral("update 用户管理 set 开启登陆 = ?, 用户密码 = ?"), {login_switch, stored_password});
}

void LoginTest::remove_login_row()
{
    change_stored(QStringLiteral("delete from 用户管理"));
}

void LoginTest::answer_next_dialog(const DialogAction& action)
{
    // Reset before arming, so a true left over from an earlier dialog is not read as this one.
    dialog_shown_ = false;
    // A zero-delay timer fires only once an event loop runs. The dialog's own modal loop is that
    // loop, so at that moment the dialog is the active modal widget.
    QTimer::singleShot(0, [this, action] {
        auto* dialog = qobject_cast<shell::LoginDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog_shown_ = true;
        if (action)
            action(*dialog);
        // An action that neither accepted nor rejected would leave the modal loop blocking
        // forever. Rejecting ends it, so the test fails instead of hanging.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the login dialog is still open";
            dialog->reject();
        }
    });
}

bool LoginTest::construct(const DialogAction& action)
{
    answer_next_dialog(action);
    window_ = std::make_unique<app::MainWindow>();
    QTest::qWait(1);   // a timer that found no dialog has run by now
    return dialog_shown_;
}

void type_keys(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // ASCII goes through keyClick as a key. Other characters have no key code, so they come as
        // a Key_unknown event carrying the text.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else   // as an input method hands it over
            QTest::sendKeyEvent(QTest::KeyAction::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void LoginTest::type_password(shell::LoginDialog& dialog, const QString& text)
{
    dialog.password_field->setFocus();
    dialog.password_field->selectAll();
    // selectAll followed by Backspace empties the field. Typing an empty string would leave the
    // old text selected but in place.
    if (text.isEmpty())
        QTest::keyClick(dialog.password_field, Qt::Key_Backspace);
    else
        type_keys(dialog.password_field, text);
}

void LoginTest::click_login(shell::LoginDialog& dialog)
{
    QTest::mouseClick(dialog.login_button, Qt::LeftButton);
}

void LoginTest::click_cancel(shell::LoginDialog& dialog)
{
    QTest::mouseClick(dialog.cancel_button, Qt::LeftButton);
}

LoginTest::DialogAction LoginTest::log_in_with(const QString& password)
{
    // Captures the password by value because the action runs later, from the timer.
    return [password](shell::LoginDialog& dialog) {
        type_password(dialog, password);
        click_login(dialog);
    };
}

bool LoginTest::stored_password_is(const QString& password)
{
    platform::Database db;
    EXPECT_TRUE(db.open(folder.file("data/data.mdb"), database_key));
    return store::login_password_matches(db, password);
}

} // namespace login_test
