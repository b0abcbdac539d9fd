#pragma once
// Hand-built ZIP archives for tests: every header field can be made to lie, so
// that the reader meets the archives a hostile or broken tool would write.
// Also a small reader of the central directory, independent of libzip.
#include <QByteArray>
#include <QList>

#include <optional>

namespace zip_test {

struct RawEntry {
    QByteArray name;
    QByteArray data;                        // the bytes the entry really holds
    bool deflate = false;                   // method 8 instead of 0 (stored)
    std::optional<quint16> method;          // a method number to claim instead
    std::optional<quint32> declared_size;   // written to both headers in place of data.size()
    std::optional<quint32> crc;             // written in place of the real CRC
    quint16 flags = 0;                      // general purpose bits (bit 0: encrypted)
    quint8 system = 3;                      // made by: 3 = UNIX, 0 = MS-DOS
    quint32 unix_mode = 0100644;            // external attributes >> 16
    quint32 dos_attributes = 0;             // external attributes, low byte
};

QByteArray build_zip(const QList<RawEntry>& entries);
quint32 crc32_of(const QByteArray& bytes);
QByteArray deflate_raw(const QByteArray& bytes);

struct ListedEntry {
    QByteArray name;
    quint16 method = 0;
    quint32 size = 0;
    quint32 compressed_size = 0;
    quint32 crc = 0;
};
// The central directory's entries; nothing when the archive has none or no
// end record can be found.
std::optional<QList<ListedEntry>> list_entries(const QByteArray& archive);

} // namespace zip_test
