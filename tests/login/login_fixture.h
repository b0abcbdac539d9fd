#pragma once
// The real main window started on a notebook whose login row the test sets,
// with the login dialog answered from a timer inside its modal loop.
#include "app/app_fixture.h"
#include "shell/login_dialog.h"

#include <functional>

namespace login_test {

inline const QString database_key = QStringLiteral("torvek5381..");

// Types text key by key; characters beyond ASCII come as an input method's text.
void type_keys(QWidget* widget, const QString& text);

class LoginTest : public test_support::AppTest {
protected:
    using DialogAction = std::function<void(shell::LoginDialog&)>;

    // Sets the login row: the switch text and the hash of the password.
    void set_login(const QString& login_switch, const QString& password);
    // Sets the login row's columns to exactly these texts.
    void set_login_raw(const QString& login_switch, const QString& stored_password);
    void remove_login_row();

    // Builds the main window as the program's entry does (start-up runs; the
    // window is not shown). While a login dialog is open, `action` runs on it;
    // a dialog still open afterwards is a failure and is closed. Gives
    // whether a login dialog was shown.
    bool construct(const DialogAction& action = {});
    // Runs `action` on the login dialog that the next modal loop shows.
    void answer_next_dialog(const DialogAction& action);
    bool dialog_shown() const { return dialog_shown_; }

    // The user types into the password field and clicks a button / presses a key.
    static void type_password(shell::LoginDialog& dialog, const QString& text);
    static void click_login(shell::LoginDialog& dialog);
    static void click_cancel(shell::LoginDialog& dialog);
    // The whole answer of a user who knows the password: types it and clicks 登陆.
    static DialogAction log_in_with(const QString& password);

    // Whether the database's password matches (a second connection).
    bool stored_password_is(const QString& password);

private:
    bool dialog_shown_ = false;
};

} // namespace login_test
