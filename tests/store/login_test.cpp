// The login settings row.
#include "platform/password/password.h"
#include "store/login.h"
#include "store_helpers.h"

using store_test::Notebook;

class Login : public Notebook {};

TEST_F(Login, ANewNotebookHasTheLoginOffAndAnEmptyPassword)
{
    const store::LoginSettings login = store::login_settings(db);
    EXPECT_EQ(login.login_switch, QStringLiteral("假"));
    EXPECT_TRUE(platform::password::verify(QString(), login.password));
    EXPECT_FALSE(platform::password::verify(QStringLiteral(" "), login.password));
}

TEST_F(Login, OnlyTheFirstRowCounts)
{
    ASSERT_TRUE(db.execute(QStringLiteral("insert into 用户管理(开启登陆, 用户密码) values('真', 'second')")).ok);
    EXPECT_EQ(store::login_settings(db).login_switch, QStringLiteral("假"));
    ASSERT_TRUE(db.execute(QStringLiteral("delete from 用户管理 where 用户密码 <> 'second'")).ok);
    EXPECT_EQ(store::login_settings(db).login_switch, QStringLiteral("真"));
    EXPECT_EQ(store::login_settings(db).password, QStringLiteral("second"));
}

TEST_F(Login, NoRowOrNoDatabaseGivesEmptyTexts)
{
    ASSERT_TRUE(db.execute(QStringLiteral("delete from 用户管理")).ok);
    EXPECT_EQ(store::login_settings(db).login_switch, QString());
    EXPECT_EQ(store::login_settings(db).password, QString());
    db.close();
    EXPECT_EQ(store::login_settings(db).login_switch, QString());
}
