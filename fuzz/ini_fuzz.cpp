// Fuzzes the settings file: any bytes as config.ini are read without a crash,
// and a write either changes exactly the key it names or leaves the file alone.
#include "platform/gbk/gbk.h"
#include "platform/ini/ini_file.h"
#include "platform/ini/profile_text.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

// Every read looks at the file, so a handful of names keeps the runs quick.
const char* const sections[] = {"bkkg", "FWJL", "KNSZ"};
const char* const keys[] = {"kd", "FL", "WZ", "BKBC"};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray read_all(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        return 0;
    const QString path = dir.filePath(QStringLiteral("config.ini"));

    // The last bytes (after a 0x01 byte, when there is one) make a value to write.
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.lastIndexOf('\x01');
    const QByteArray file_bytes = split >= 0 ? input.left(split) : input;
    const QString value = split >= 0 ? platform::gbk::decode(input.mid(split + 1)) : QStringLiteral("9");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(file_bytes) != file_bytes.size())
            return 0;
    }

    platform::IniFile ini(path);
    QString before[std::size(sections)][std::size(keys)];
    for (std::size_t s = 0; s < std::size(sections); ++s) {
        for (std::size_t k = 0; k < std::size(keys); ++k)
            before[s][k] = ini.read(QString::fromLatin1(sections[s]), QString::fromLatin1(keys[k]), QStringLiteral("\x01"));
    }

    const bool written = ini.write(QStringLiteral("FWJL"), QStringLiteral("wz"), value);
    if (!written) {
        check(read_all(path) == file_bytes);
        return 0;
    }
    // What was written reads back (blanks around a value are not kept) ...
    check(ini.read(QStringLiteral("fwjl"), QStringLiteral("WZ")) == platform::ini::trim_blanks(value));
    // ... and no other key changed.
    for (std::size_t s = 0; s < std::size(sections); ++s) {
        for (std::size_t k = 0; k < std::size(keys); ++k) {
            if (s == 1 && k == 2) // FWJL/WZ, the key written
                continue;
            check(ini.read(QString::fromLatin1(sections[s]), QString::fromLatin1(keys[k]), QStringLiteral("\x01"))
                  == before[s][k]);
        }
    }
    return 0;
}
