// The login row's statements: the switch and the password hash.
#include "login_fixture.h"

#include "platform/database/database.h"
#include "platform/password/password.h"
#include "store/login.h"
#include "store/notebook.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

class LoginStore : public ::testing::Test {
protected:
    LoginStore()
    {
        EXPECT_TRUE(store::create_notebook(folder.file("n.mdb"), login_test::database_key));
        EXPECT_TRUE(db.open(folder.file("n.mdb"), login_test::database_key));
    }
    QString stored_password()
    {
        return db.query(QStringLiteral("select 用户密码 from 用户管理")).text(1);
    }

    test_support::TempFolder folder;
    platform::Database db;
};

} // namespace

TEST_F(LoginStore, TheSwitchIsOnExactlyForZhen)
{
    EXPECT_FALSE(store::login_enabled(db));
    ASSERT_TRUE(store::set_login_enabled(db, true));
    EXPECT_EQ(store::login_settings(db).login_switch, QStringLiteral("真"));
    EXPECT_TRUE(store::login_enabled(db));
    ASSERT_TRUE(store::set_login_enabled(db, false));
    EXPECT_EQ(store::login_settings(db).login_switch, QStringLiteral("假"));
    EXPECT_FALSE(store::login_enabled(db));
}

TEST_F(LoginStore, ThePasswordIsStoredOnlyAsAHash)
{
    ASSERT_TRUE(store::set_login_password(db, QStringLiteral("Secret 1")));
    const QString stored = stored_password();
    EXPECT_FALSE(stored.contains(QStringLiteral("Secret")));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$200000$")));
    EXPECT_TRUE(store::login_password_matches(db, QStringLiteral("Secret 1")));
    EXPECT_FALSE(store::login_password_matches(db, QStringLiteral("secret 1")));
    EXPECT_FALSE(store::login_password_matches(db, QStringLiteral("Secret 1 ")));
    // The same password again gets a fresh salt.
    ASSERT_TRUE(store::set_login_password(db, QStringLiteral("Secret 1")));
    EXPECT_NE(stored_password(), stored);
    // The empty password is a password like any other.
    ASSERT_TRUE(store::set_login_password(db, QString()));
    EXPECT_TRUE(store::login_password_matches(db, QString()));
    EXPECT_FALSE(store::login_password_matches(db, QStringLiteral("Secret 1")));
}

TEST_F(LoginStore, EveryRowTakesTheChange)
{
    ASSERT_TRUE(db.execute(QStringLiteral("insert into 用户管理(开启登陆, 用户密码) values('假', 'x')")).ok);
    ASSERT_TRUE(store::set_login_enabled(db, true));
    ASSERT_TRUE(store::set_login_password(db, QStringLiteral("pw")));
    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from 用户管理 where 开启登陆 = '真'")), 2);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from 用户管理 where 用户密码 = 'x'")), 0);
}

TEST_F(LoginStore, NoRowOrNoConnectionIsAFailureAndNeverMatches)
{
    ASSERT_TRUE(db.execute(QStringLiteral("delete from 用户管理")).ok);
    EXPECT_FALSE(store::set_login_enabled(db, true));
    EXPECT_FALSE(store::set_login_enabled(db, false));
    EXPECT_FALSE(store::set_login_password(db, QStringLiteral("pw")));
    EXPECT_FALSE(store::login_enabled(db));
    EXPECT_FALSE(store::login_password_matches(db, QString()));
    db.close();
    EXPECT_FALSE(store::set_login_enabled(db, true));
    EXPECT_FALSE(store::set_login_password(db, QString()));
    EXPECT_FALSE(store::login_password_matches(db, QString()));
}
