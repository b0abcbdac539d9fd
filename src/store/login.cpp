#include "store/login.h"

#include "platform/password/password.h"
#include "store/sql.h"

namespace store {

namespace {
const QString switch_on = QStringLiteral("真");
const QString switch_off = QStringLiteral("假");
} // namespace

LoginSettings login_settings(const platform::Database& db)
{
    platform::QueryResult result = db.query(sql::login_row);
    return {result.text(QStringLiteral("开启登陆")), result.text(QStringLiteral("用户密码"))};
}

bool login_enabled(const platform::Database& db) { return login_settings(db).login_switch == switch_on; }

bool login_password_matches(const platform::Database& db, const QString& password)
{
    return platform::password::verify(password, login_settings(db).password);
}

bool set_login_enabled(platform::Database& db, bool on)
{
    const platform::Database::Outcome outcome = db.execute(sql::set_login_switch, {on ? switch_on : switch_off});
    return outcome.ok && outcome.changed > 0;
}

bool set_login_password(platform::Database& db, const QString& password)
{
    const QString hash = platform::password::hash(password);
    if (hash.isEmpty())
        return false;
    const platform::Database::Outcome outcome = db.execute(sql::set_login_password, {hash});
    return outcome.ok && outcome.changed > 0;
}

} // namespace store
