// Login password hashes: salted PBKDF2-SHA256 in a fixed text form.
#include "platform/password/password.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace platform;

TEST(PasswordHash, HasTheStoredForm)
{
    const QString stored = password::hash(QStringLiteral("secret"));
    const QStringList parts = stored.split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 4) << stored.toStdString();
    EXPECT_EQ(parts[0], QStringLiteral("pbkdf2-sha256"));
    EXPECT_EQ(parts[1], QStringLiteral("200000"));
    EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
    EXPECT_FALSE(stored.contains(QStringLiteral("secret")));
}

TEST(PasswordHash, VerifiesOnlyTheSamePassword)
{
    const QStringList passwords = {QString(), QStringLiteral("secret"), QStringLiteral("密码 with spaces"),
                                   QStringLiteral("$$$")};
    for (const QString& password : passwords) {
        const QString stored = password::hash(password);
        EXPECT_TRUE(password::verify(password, stored)) << password.toStdString();
        for (const QString& other : passwords) {
            if (other != password) {
                EXPECT_FALSE(password::verify(other, stored)) << other.toStdString();
            }
        }
    }
    const QString stored = password::hash(QStringLiteral("Secret"));
    EXPECT_FALSE(password::verify(QStringLiteral("secret"), stored));
    EXPECT_FALSE(password::verify(QStringLiteral("Secret "), stored));
}

TEST(PasswordHash, SaltsDiffer)
{
    const QString a = password::hash(QStringLiteral("same"));
    const QString b = password::hash(QStringLiteral("same"));
    EXPECT_NE(a, b);
    EXPECT_NE(a.section(QLatin1Char('$'), 2, 2), b.section(QLatin1Char('$'), 2, 2));
}

TEST(PasswordHash, KnownVector)
{
    // PBKDF2-HMAC-SHA256("password", "salt", 1 round), from RFC 7914's test set.
    const QString stored = QStringLiteral("pbkdf2-sha256$1$%1$%2")
                               .arg(QString::fromLatin1(QByteArray("salt").toBase64()),
                                    QString::fromLatin1(QByteArray::fromHex(
                                        "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b").toBase64()));
    EXPECT_TRUE(password::verify(QStringLiteral("password"), stored));
    EXPECT_FALSE(password::verify(QStringLiteral("passwort"), stored));
}

TEST(PasswordHash, MalformedStoredTextsNeverVerify)
{
    const QString good = password::hash(QString());
    const QStringList parts = good.split(QLatin1Char('$'));
    const QStringList malformed = {
        QString(),
        QStringLiteral(""),                          // an old plain-text empty password
        QStringLiteral("secret"),
        QStringLiteral("pbkdf2-sha256$200000$"),
        parts.mid(0, 3).join(QLatin1Char('$')),
        good + QStringLiteral("$extra"),
        QStringLiteral("pbkdf2-sha1$") + parts.mid(1).join(QLatin1Char('$')),
        QStringLiteral("PBKDF2-SHA256$") + parts.mid(1).join(QLatin1Char('$')),
        QStringList{parts[0], QStringLiteral("0"), parts[2], parts[3]}.join(QLatin1Char('$')),
        QStringList{parts[0], QStringLiteral("-5"), parts[2], parts[3]}.join(QLatin1Char('$')),
        QStringList{parts[0], QStringLiteral("+200000"), parts[2], parts[3]}.join(QLatin1Char('$')),
        QStringList{parts[0], QStringLiteral("2e5"), parts[2], parts[3]}.join(QLatin1Char('$')),
        QStringList{parts[0], QStringLiteral("99999999999"), parts[2], parts[3]}.join(QLatin1Char('$')),
        QStringList{parts[0], parts[1], QStringLiteral("!!notbase64!!"), parts[3]}.join(QLatin1Char('$')),
        QStringList{parts[0], parts[1], QString(), parts[3]}.join(QLatin1Char('$')),
        QStringList{parts[0], parts[1], parts[2], parts[3].left(20)}.join(QLatin1Char('$')),
        QStringList{parts[0], parts[1], parts[2], QString()}.join(QLatin1Char('$')),
    };
    for (const QString& stored : malformed)
        EXPECT_FALSE(password::verify(QString(), stored)) << stored.toStdString();
    EXPECT_TRUE(password::verify(QString(), good));
}

TEST(PasswordHash, OnlyWellFormedHashesAreHashes)
{
    const QString good = password::hash(QStringLiteral("x"));
    EXPECT_TRUE(password::is_hash(good));
    for (const QString& stored : {QString(), QStringLiteral("1234"), good.chopped(4), good + QStringLiteral("$"),
                                  QStringLiteral("pbkdf2-sha256$1$$")})
        EXPECT_FALSE(password::is_hash(stored)) << stored.toStdString();
}

TEST(PasswordHash, SameTextComparesWholeTexts)
{
    struct Case {
        QString a, b;
        bool same;
    };
    const Case cases[] = {
        {QString(), QString(), true},
        {QString(), QStringLiteral(""), true},
        {QStringLiteral("1234"), QStringLiteral("1234"), true},
        {QStringLiteral("密码"), QStringLiteral("密码"), true},
        {QStringLiteral("1234"), QStringLiteral("12345"), false},
        {QStringLiteral("1234"), QStringLiteral("1234 "), false},
        {QStringLiteral("abc"), QStringLiteral("ABC"), false},
        {QString(), QStringLiteral(" "), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(password::same_text(c.a, c.b), c.same) << c.a.toStdString() << " / " << c.b.toStdString();
        EXPECT_EQ(password::same_text(c.b, c.a), c.same) << c.b.toStdString() << " / " << c.a.toStdString();
    }
}
