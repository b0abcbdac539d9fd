#include "store/login.h"

#include "store/sql.h"

namespace store {

LoginSettings login_settings(const platform::Database& db)
{
    platform::QueryResult result = db.query(sql::login_row);
    return {result.text(QStringLiteral("开启登陆")), result.text(QStringLiteral("用户密码"))};
}

} // namespace store
