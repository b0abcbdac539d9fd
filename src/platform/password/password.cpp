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

// A stored hash text taken apart.
struct Parsed {
    int rounds = 0;
    QByteArray salt;
    Secret expected;
};

bool parse(const QString& stored, Parsed& out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != scheme)
        return false;
    bool number = false;
    out.rounds = parts[1].toInt(&number);
    if (!number || out.rounds < 1 || out.rounds > most_iterations || parts[1] != QString::number(out.rounds))
        return false;
    return decode(parts[2], out.salt) && decode(parts[3], out.expected.bytes)
           && out.expected.bytes.size() == hash_bytes;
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
    Parsed parsed;
    if (!parse(stored, parsed))
        return false;
    Secret actual;
    if (!derive(password, parsed.salt, parsed.rounds, actual.bytes))
        return false;
    return CRYPTO_memcmp(actual.bytes.constData(), parsed.expected.bytes.constData(), hash_bytes) == 0;
}

bool is_hash(const QString& stored)
{
    Parsed parsed;
    return parse(stored, parsed);
}

bool same_text(const QString& a, const QString& b)
{
    // Digests of equal length compared in full: neither the first differing
    // character nor the texts' lengths decide when the comparison stops.
    auto digest = [](const QString& text, Secret& out) {
        Secret utf8{text.toUtf8()};
        out.bytes = QByteArray(EVP_MAX_MD_SIZE, '\0');
        unsigned int size = 0;
        if (EVP_Digest(utf8.bytes.constData(), size_t(utf8.bytes.size()),
                       reinterpret_cast<unsigned char*>(out.bytes.data()), &size, EVP_sha256(), nullptr)
            != 1)
            return false;
        out.bytes.truncate(int(size));
        return true;
    };
    Secret x, y;
    if (!digest(a, x) || !digest(b, y) || x.bytes.size() != y.bytes.size())
        return false;
    return CRYPTO_memcmp(x.bytes.constData(), y.bytes.constData(), size_t(x.bytes.size())) == 0;
}

} // namespace platform::password
