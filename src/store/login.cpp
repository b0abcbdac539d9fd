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
    return {result.text(QStringLiteral("开启登陆")), result.text(QStringLiteral("用户密码")), result.row_count() > 0};
}

bool login_enabled(const platform::Database& db) { return login_settings(db).login_switch == switch_on; }

namespace {

enum class Match { none, hash, clear };

Match match_login_password(const platform::Database& db, const QString& password)
{
    const LoginSettings login = login_settings(db);
    if (!login.present)
        return Match::none;
    if (platform::password::is_hash(login.password))
        return platform::password::verify(password, login.password) ? Match::hash : Match::none;
    return platform::password::same_text(password, login.password) ? Match::clear : Match::none;
}

} // namespace

bool login_password_matches(const platform::Database& db, const QString& password)
{
    return match_login_password(db, password) != Match::none;
}

bool accept_login_password(platform::Database& db, const QString& password)
{
    const Match match = match_login_password(db, password);
    if (match == Match::clear)
        set_login_password(db, password);   // its outcome does not decide the login
    return match != Match::none;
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
