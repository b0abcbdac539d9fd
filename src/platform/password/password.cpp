#include "platform/password/password.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace platform::password {

namespace {

constexpr int salt_bytes = 16;
constexpr int hash_bytes = 32;
constexpr int most_iterations = 10'000'000;   // a stored text cannot stall the check
const QLatin1String scheme("pbkdf2-sha256");

// A byte buffer wiped when it goes.
struct Secret {
    QByteArray bytes;
    ~Secret() { OPENSSL_cleanse(bytes.data(), size_t(bytes.size())); }
};

bool derive(const QString& password, const QByteArray& salt, int rounds, QByteArray& out)
{
    Secret utf8{password.toUtf8()};
    out = QByteArray(hash_bytes, '\0');
    return PKCS5_PBKDF2_HMAC(utf8.bytes.constData(), int(utf8.bytes.size()),
                             reinterpret_cast<const unsigned char*>(salt.constData()),
                             int(salt.size()), rounds, EVP_sha256(), hash_bytes,
                             reinterpret_cast<unsigned char*>(out.data()))
           == 1;
}

bool decode(const QString& text, QByteArray& out)
{
    auto result = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                 QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.isEmpty())
        return false;
    out = std::move(result.decoded);
    return true;
}

} // namespace

QString hash(const QString& password)
{
    QByteArray salt(salt_bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), salt_bytes) != 1)
        return {};
    Secret derived;
    if (!derive(password, salt, iterations, derived.bytes))
        return {};
    return QStringLiteral("%1$%2$%3$%4")
        .arg(scheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derived.bytes.toBase64()));
}

bool verify(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != scheme)
        return false;
    bool number = false;
    const int rounds = parts[1].toInt(&number);
    if (!number || rounds < 1 || rounds > most_iterations || parts[1] != QString::number(rounds))
        return false;
    QByteArray salt;
    Secret expected;
    if (!decode(parts[2], salt) || !decode(parts[3], expected.bytes)
        || expected.bytes.size() != hash_bytes)
        return false;
    Secret actual;
    if (!derive(password, salt, rounds, actual.bytes))
        return false;
    return CRYPTO_memcmp(actual.bytes.constData(), expected.bytes.constData(), hash_bytes) == 0;
}

} // namespace platform::password
