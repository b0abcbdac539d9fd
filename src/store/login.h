#pragma once
// The login settings: the first row of 用户管理.
#include "platform/database/database.h"

#include <QString>

namespace store {

struct LoginSettings {
    QString login_switch;   // 开启登陆: "真" or "假"
    QString password;       // 用户密码: the stored hash text
};

// The first row; both "" when the table is empty or cannot be read.
LoginSettings login_settings(const platform::Database& db);

} // namespace store
