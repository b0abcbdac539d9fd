// The login row's statements: the switch and the password hash.
#include "login_fixture.h"

#include "platform/database/database.h"
#include "platform/password/password.h"
#include "store/login.h"
#include "store/notebook.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new notebook in a temporary folder and one open connection, db. The store
// functions are called on it directly, with no window.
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
    // A new notebook starts with the login off.
    EXPECT_FALSE(store::login_enabled(db));
    ASSERT_TRUE(store::set_login_enabled(db, true));
    // The switch is written as the texts 真 and 假, and login_enabled reads true only for 真.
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
    // Two hashes of the same password differ, so the stored value changes on every set.
    EXPECT_NE(stored_password(), stored);
    // The empty password is a password like any other.
    ASSERT_TRUE(store::set_login_password(db, QString()));
    EXPECT_TRUE(store::login_password_matches(db, QString()));
    EXPECT_FALSE(store::login_password_matches(db, QStringLiteral("Secret 1")));
}

TEST_F(LoginStore, EveryRowTakesTheChange)
{
    // With a second row in the table, both setters change every row. The count of 2 and no row
    // still holding x show that.
    ASSERT_TRUE(db.execute(QStringLiteral("insert into 用户管理(开启登陆, 用户密码) values('假', 'x')")).ok);
    ASSERT_TRUE(store::set_login_enabled(db, true));
    ASSERT_TRUE(store::set_login_password(db, QStringLiteral("pw")));
    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from 用户管理 where 开启登陆 = '真'")), 2);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) as a from 用户管理 where 用户密码 = 'x'")), 0);
}

TEST_F(LoginStore, NoRowOrNoConnectionIsAFailureAndNeverMatches)
{
    // With the table empty, the setters report false instead of succeeding on zero rows, and even
    // the empty password does not match.
    ASSERT_TRUE(db.execute(QStringLiteral("delete from 用户管理")).ok);
    EXPECT_FALSE(store::set_login_enabled(db, true));
    EXPECT_FALSE(store::set_login_enabled(db, false));
    EXPECT_FALSE(store::set_login_password(db, QStringLiteral("pw")));
    EXPECT_FALSE(store::login_enabled(db));
    EXPECT_FALSE(store::login_password_matches(db, QString()));
    // A closed connection gives the same false results.
    db.close();
    EXPECT_FALSE(store::set_login_enabled(db, true));
    EXPECT_FALSE(store::set_login_password(db, QString()));
    EXPECT_FALSE(store::login_password_matches(db, QString()));
}

// Notebooks written elsewhere keep the password in clear: any stored value that
// is not one of our hashes. It matches exactly its own text; the first login
// with it leaves the hash in its place. Our hashes stay as they are.
TEST_F(LoginStore, StoredValuesAgainstTypedTexts)
{
    // Cutting the last four characters breaks a real hash. The result is taken as clear text and
    // matched only by its own exact text.
    const QString damaged = platform::password::hash(QStringLiteral("Pw 1")).chopped(4);
    struct Case {
        const char* name;
        QString stored;
        QString right;         // the one typed text that logs in
        bool hashed_after;     // the stored value is replaced by the hash of `right`
    };
    const Case cases[] = {
        {"clear 1234", QStringLiteral("1234"), QStringLiteral("1234"), true},
        {"clear empty", QStringLiteral(""), QString(), true},
        {"hash of empty", platform::password::hash(QString()), QString(), false},
        {"hash of Pw 1", platform::password::hash(QStringLiteral("Pw 1")), QStringLiteral("Pw 1"), false},
        {"damaged hash", damaged, damaged, true},
    };
    // Every typed text is tried against every stored value. In each case the one right text is
    // skipped in the inner loop and checked after it.
    const QStringList typed = {QStringLiteral("1234"), QString(), QStringLiteral(" "), QStringLiteral("Pw 1"),
                               QStringLiteral("pw 1"), QStringLiteral("12345"), damaged};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.execute(QStringLiteral("update 用户管理 set 用户密码 = ?"), {c.stored}).ok);
        for (const QString& attempt : typed) {
            if (attempt == c.right)
                continue;
            EXPECT_FALSE(store::login_password_matches(db, attempt)) << attempt.toStdString();
            // accept_login_password is the path that can write. On a refused text it must leave
            // the stored value unchanged.
            EXPECT_FALSE(store::accept_login_password(db, attempt)) << attempt.toStdString();
            // A refused attempt writes nothing.
            EXPECT_EQ(stored_password(), c.stored) << attempt.toStdString();
        }
        EXPECT_TRUE(store::login_password_matches(db, c.right));
        EXPECT_EQ(stored_password(), c.stored) << "matching alone writes nothing";
        // Accepting against a clear value replaces it with a hash of the right text. Accepting
        // against one of the program's hashes leaves it as it is.
        EXPECT_TRUE(store::accept_login_password(db, c.right));
        const QString after = stored_password();
        if (c.hashed_after) {
            EXPECT_TRUE(platform::password::is_hash(after)) << after.toStdString();
            EXPECT_TRUE(platform::password::verify(c.right, after));
        } else {
            EXPECT_EQ(after, c.stored);
        }
        // The next login with the same text goes through the hash.
        EXPECT_TRUE(store::accept_login_password(db, c.right));
        EXPECT_EQ(stored_password(), after);
    }
}

TEST_F(LoginStore, AClearPasswordThatCannotBeHashedInPlaceStillLogsIn)
{
    ASSERT_TRUE(db.execute(QStringLiteral("update 用户管理 set 用户密码 = '1234'")).ok);
    // The trigger aborts every update on the table, so hashing the clear value in place fails. The
    // login still succeeds, the clear text stays, and a wrong text is still refused.
    ASSERT_TRUE(db.execute(QStringLiteral("create trigger refuse before update on 用户管理 "
                                          "begin select raise(abort, 'refused'); end"))
                    .ok);
    EXPECT_TRUE(store::accept_login_password(db, QStringLiteral("1234")));
    EXPECT_EQ(stored_password(), QStringLiteral("1234"));
    EXPECT_FALSE(store::accept_login_password(db, QStringLiteral("123")));
}

TEST_F(LoginStore, OnlyTheFirstRowIsTheLoginRow)
{
    // A second row with a clear password of its own opens nothing.
    ASSERT_TRUE(store::set_login_password(db, QStringLiteral("first")));
    // The row is inserted after the first row's password is set. accept_login_password reads only
    // the first row, so "second" is refused.
    ASSERT_TRUE(db.execute(QStringLiteral("insert into 用户管理(开启登陆, 用户密码) values('真', 'second')")).ok);
    EXPECT_FALSE(store::accept_login_password(db, QStringLiteral("second")));
    EXPECT_TRUE(store::accept_login_password(db, QStringLiteral("first")));
}
