// Writes the seed archives of the archive reader's fuzz target into the folder
// given: real archives made by the packer and hand-built ones whose headers
// lie, small enough for the fuzzer to change every byte.
#include "platform/zip/zip_archive.h"
#include "zip/zip_builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using zip_test::RawEntry;

namespace {

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

RawEntry entry(const QByteArray& name, const QByteArray& data, bool deflate = false)
{
    RawEntry e;
    e.name = name;
    e.data = data;
    e.deflate = deflate;
    return e;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;
    const QByteArray page = QByteArray("SQLite format 3\0", 16) + QByteArray("文章管理 目录管理 ").repeated(12);

    // Archives from the packer, as a backup writes them.
    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("data.mdb"));
    bool ok = work.isValid() && write(source, page)
              && platform::zip::pack_file(source, out.filePath(QStringLiteral("packed.ewd")), QStringLiteral("data.mdb"))
                     == platform::zip::Status::ok
              && write(source, QByteArray())
              && platform::zip::pack_file(source, out.filePath(QStringLiteral("packed-empty.ewd")),
                                          QStringLiteral("data.mdb"))
                     == platform::zip::Status::ok;

    RawEntry lying = entry("data.mdb", page, true);
    lying.declared_size = 20;
    RawEntry link = entry("data.mdb", "/etc/passwd");
    link.unix_mode = 0120777;
    RawEntry locked = entry("data.mdb", QByteArray(12, 'k') + page);
    locked.flags = 1;
    RawEntry bad_crc = entry("data.mdb", page);
    bad_crc.crc = 0;

    const struct {
        const char* name;
        QByteArray bytes;
    } seeds[] = {
        {"stored.ewd", zip_test::build_zip({entry("data.mdb", page)})},
        {"deflated.ewd", zip_test::build_zip({entry("data.mdb", page, true)})},
        {"empty.ewd", zip_test::build_zip({})},
        {"others.ewd", zip_test::build_zip({entry("../data.mdb", "x"), entry("/tmp/data.mdb", "y"),
                                            entry("data.mdb", page, true)})},
        {"lying-size.ewd", zip_test::build_zip({lying})},
        {"link.ewd", zip_test::build_zip({link})},
        {"encrypted.ewd", zip_test::build_zip({locked})},
        {"bad-crc.ewd", zip_test::build_zip({bad_crc})},
        {"twice.ewd", zip_test::build_zip({entry("data.mdb", "a"), entry("data.mdb", "b")})},
    };
    for (const auto& seed : seeds)
        ok = write(out.filePath(QString::fromLatin1(seed.name)), seed.bytes) && ok;
    return ok ? 0 : 1;
}
