#pragma once
// The login settings: the first row of 用户管理. The password is kept as a
// salted hash (platform/password); the switch is the text "真" or "假". A
// notebook written elsewhere may hold its password in clear (any stored text
// that is not one of our hashes): it matches exactly that text, and the first
// login with it stores the hash in its place.
#include "platform/database/database.h"

#include <QString>

namespace store {

struct LoginSettings {
    QString login_switch;   // 开启登陆: "真" or "假"
    QString password;       // 用户密码: the stored hash text, or a clear password
    bool present = false;   // whether there is a row
};

// The first row; both texts "" when the table is empty or cannot be read.
LoginSettings login_settings(const platform::Database& db);

// Whether the start-up password is asked for: 开启登陆 is exactly "真".
bool login_enabled(const platform::Database& db);

// Whether `password` is the stored login password, compared in full (letter
// case, blanks and length count) and in constant time: against the stored
// hash, or, for a stored value that is not one of our hashes, against that
// text itself ("" is matched by the empty password). No row or no connection
// never matches. Reads only.
bool login_password_matches(const platform::Database& db, const QString& password);

// The login's check: login_password_matches, and when it matched a clear
// password, that password's hash replaces it (one statement). A failed write
// leaves the clear password and still lets the login pass.
bool accept_login_password(platform::Database& db, const QString& password);

// Turns the login switch on or off in every row. True only when a row took it.
bool set_login_enabled(platform::Database& db, bool on);

// Stores the hash of `password` (the empty text too) as every row's login
// password. True only when a row took it.
bool set_login_password(platform::Database& db, const QString& password);

} // namespace store
