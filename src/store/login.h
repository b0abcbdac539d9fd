#pragma once
// The login settings: the first row of 用户管理. The password is kept only as
// a salted hash (platform/password); the switch is the text "真" or "假".
#include "platform/database/database.h"

#include <QString>

namespace store {

struct LoginSettings {
    QString login_switch;   // 开启登陆: "真" or "假"
    QString password;       // 用户密码: the stored hash text
};

// The first row; both "" when the table is empty or cannot be read.
LoginSettings login_settings(const platform::Database& db);

// Whether the start-up password is asked for: 开启登陆 is exactly "真".
bool login_enabled(const platform::Database& db);

// Whether `password` is the stored login password, compared in full (letter
// case, blanks and length count) against the stored hash. A stored value that
// is not a hash never matches; no row or no connection never matches.
bool login_password_matches(const platform::Database& db, const QString& password);

// Turns the login switch on or off in every row. True only when a row took it.
bool set_login_enabled(platform::Database& db, bool on);

// Stores the hash of `password` (the empty text too) as every row's login
// password. True only when a row took it.
bool set_login_password(platform::Database& db, const QString& password);

} // namespace store
