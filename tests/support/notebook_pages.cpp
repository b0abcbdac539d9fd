#include "support/notebook_pages.h"

#include "platform/database/database.h"

#include <QFile>

#include <openssl/evp.h>

namespace test_support {

namespace {

// SQLCipher's file format as the linked library writes it by default: a
// 16-byte salt in front of page 1, PBKDF2-HMAC-SHA1 over the password and the
// salt, AES-256-CBC per page with the IV and the HMAC in the page's reserved
// tail.
constexpr int salt_size = 16;
constexpr int kdf_iterations = 64000;
constexpr int key_size = 32;

quint32 be32(const QByteArray& b, int at)
{
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8)
           | quint32(quint8(b[at + 3]));
}

int be16(const QByteArray& b, int at) { return (int(quint8(b[at])) << 8) | int(quint8(b[at + 1])); }

// SQLite's variable-length integer at `at`; `at` moves past it.
qint64 varint(const QByteArray& b, int& at)
{
    quint64 v = 0;
    for (int i = 0; i < 8; ++i) {
        const quint8 c = quint8(b[at++]);
        v = (v << 7) | (c & 0x7f);
        if (!(c & 0x80))
            return qint64(v);
    }
    return qint64((v << 8) | quint8(b[at++]));
}

bool decrypt(const QByteArray& key, const char* in, int size, const char* iv, char* out)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0, tail = 0;
    const bool done = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr,
                                                reinterpret_cast<const unsigned char*>(key.constData()),
                                                reinterpret_cast<const unsigned char*>(iv))
                      && EVP_CIPHER_CTX_set_padding(ctx, 0)
                      && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out), &written,
                                           reinterpret_cast<const unsigned char*>(in), size)
                      && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out) + written, &tail);
    EVP_CIPHER_CTX_free(ctx);
    return done && written + tail == size;
}

// Where a b-tree page's header starts (page 1 holds the file header first).
int header_of(int number) { return number == 1 ? 100 : 0; }

} // namespace

NotebookPages::NotebookPages(const QString& path, const QString& key) : path_(path), key_(key)
{
    {
        platform::Database db;
        if (!db.open(path, key))
            return;
        platform::QueryResult r = db.query(QStringLiteral("pragma page_size"));
        page_size_ = r.first() ? r.text(1).toInt() : 0;
    }
    QFile file(path);
    if (page_size_ <= 0 || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < page_size_ || bytes.size() % page_size_ != 0)
        return;
    const QByteArray password = key.toUtf8();
    QByteArray derived(key_size, '\0');
    if (!PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                                reinterpret_cast<const unsigned char*>(bytes.constData()), salt_size,
                                kdf_iterations, key_size, reinterpret_cast<unsigned char*>(derived.data())))
        return;
    // The reserved tail holds the IV and the HMAC, rounded up to whole AES blocks.
    reserve_ = 48;
    const int count = int(bytes.size() / page_size_);
    for (int n = 1; n <= count; ++n) {
        const char* raw = bytes.constData() + qsizetype(n - 1) * page_size_;
        QByteArray plain(page_size_, '\0');
        const int skip = n == 1 ? salt_size : 0;
        const int size = usable() - skip;
        if (!decrypt(derived, raw + skip, size, raw + usable(), plain.data() + skip))
            return;
        pages_ << plain;
    }
    // The header, decrypted, names the page size and the reserve we assumed.
    const QByteArray& first = pages_.first();
    ok_ = be16(first, 16) == (page_size_ == 65536 ? 1 : page_size_) && quint8(first[20]) == reserve_
          && quint8(first[21]) == 64 && quint8(first[22]) == 32 && quint8(first[23]) == 32;
}

int NotebookPages::root_of(const QString& name) const
{
    platform::Database db;
    if (!db.open(path_, key_))
        return 0;
    return int(db.count(QStringLiteral("select rootpage as a from sqlite_master where name = ?"), {name}));
}

QList<int> NotebookPages::leaf_pages(int root) const
{
    QList<int> leaves;
    QList<int> todo{root};
    while (!todo.isEmpty()) {
        const int n = todo.takeFirst();
        const QByteArray& p = page(n);
        const int h = header_of(n);
        const quint8 type = quint8(p[h]);
        if (type == 0x0d || type == 0x0a) {
            leaves << n;
            continue;
        }
        // Interior: each cell starts with its left child; the right child last.
        const int cells = be16(p, h + 3);
        QList<int> children;
        for (int i = 0; i < cells; ++i)
            children << int(be32(p, be16(p, h + 12 + 2 * i)));
        children << int(be32(p, h + 8));
        todo = children + todo;
    }
    return leaves;
}

NotebookPages::Cell NotebookPages::cell_of_row(int table_root, long long rowid) const
{
    for (const int n : leaf_pages(table_root)) {
        const QByteArray& p = page(n);
        const int h = header_of(n);
        const int cells = be16(p, h + 3);
        for (int i = 0; i < cells; ++i) {
            const int start = be16(p, h + 8 + 2 * i);
            int at = start;
            varint(p, at);   // the payload's size
            if (varint(p, at) == rowid)
                return {n, start};
        }
    }
    return {};
}

int NotebookPages::page_of_row(int table_root, long long rowid) const
{
    return cell_of_row(table_root, rowid).page;
}

QList<int> NotebookPages::overflow_pages(int table_root, long long rowid) const
{
    const Cell cell = cell_of_row(table_root, rowid);
    if (!cell.page)
        return {};
    const QByteArray& p = page(cell.page);
    int at = cell.offset;
    const qint64 payload = varint(p, at);
    varint(p, at);
    // How much of the payload a table leaf keeps on the page (the file format's rule).
    const int u = usable();
    const qint64 most = u - 35;
    if (payload <= most)
        return {};
    const qint64 least = (qint64(u - 12) * 32 / 255) - 23;
    qint64 local = least + (payload - least) % (u - 4);
    if (local > most)
        local = least;
    QList<int> chain;
    int next = int(be32(p, at + int(local)));
    while (next != 0 && next <= page_count() && !chain.contains(next)) {
        chain << next;
        next = int(be32(page(next), 0));
    }
    return chain;
}

void zero_page(const QString& path, int number, int page_size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(qint64(number - 1) * page_size))
        return;
    file.write(QByteArray(page_size, '\0'));
}

void cut_file(const QString& path, qint64 bytes)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.resize(bytes);
}

} // namespace test_support
