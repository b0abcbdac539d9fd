/*
 * Builds ZIP archives byte by byte from RawEntry descriptions and reads their central directory
 * back. build_zip writes each entry's local header and data to the output. At the same time it
 * collects the matching central header in a second buffer, then appends that buffer and an end
 * record pointing at it. crc32_of and deflate_raw supply the real checksum and compressed bytes
 * unless an entry overrides them. list_entries goes the other way: it finds the end record, then
 * walks the central directory from the offset stored there.
 */
#include "zip/zip_builder.h"

#include <QtEndian>
#include <array>

namespace zip_test {

namespace {

// ZIP fields are little-endian: 0x1234 appends 0x34, then 0x12.
void put16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void put32(QByteArray& out, quint32 v)
{
    put16(out, quint16(v & 0xffff));
    put16(out, quint16(v >> 16));
}

// Reads with no bounds check, so callers must keep at+2 (at+4 for get32) within the array.
quint16 get16(const QByteArray& in, qsizetype at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(in.constData() + at));
}

quint32 get32(const QByteArray& in, qsizetype at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(in.constData() + at));
}

} // namespace

quint32 crc32_of(const QByteArray& bytes)
{
    // Built once, on the first call: entry n is byte n shifted through eight rounds of the
    // reflected CRC-32 polynomial.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The register starts inverted and the result is inverted again, as CRC-32 requires; an empty
    // input therefore yields 0.
    quint32 c = 0xffffffffu;
    for (const char b : bytes)
        c = table[(c ^ quint8(b)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

QByteArray deflate_raw(const QByteArray& bytes)
{
    // qCompress gives a 4-byte length, a 2-byte zlib header, the raw deflate
    // stream and a 4-byte Adler-32.
    const QByteArray z = qCompress(bytes, 9);
    // Dropping those 6 leading and 4 trailing bytes leaves the raw stream that ZIP method 8
    // expects.
    return z.mid(6, z.size() - 10);
}

QByteArray build_zip(const QList<RawEntry>& entries)
{
    QByteArray out;
    QByteArray central;
    for (const RawEntry& e : entries) {
        const QByteArray stored = e.deflate ? deflate_raw(e.data) : e.data;
        // Overrides win over values derived from the data. declared_size feeds only the
        // uncompressed-size field; the compressed-size field always holds the real length of
        // stored.
        const quint16 method = e.method.value_or(e.deflate ? 8 : 0);
        const quint32 crc = e.crc.value_or(crc32_of(e.data));
        const quint32 size = e.declared_size.value_or(quint32(e.data.size()));
        // Taken before the local header is written, so the central record points at that header's
        // first byte.
        const quint32 offset = quint32(out.size());

        put32(out, 0x04034b50);
        put16(out, 20);                 // version needed
        put16(out, e.flags);
        put16(out, method);
        put16(out, 0);                  // time
        put16(out, 0x21);               // date: 1980-01-01
        put32(out, crc);
        put32(out, quint32(stored.size()));
        put32(out, size);
        put16(out, quint16(e.name.size()));
        put16(out, 0);                  // extra length
        out.append(e.name);
        out.append(stored);

        put32(central, 0x02014b50);
        // The high byte is the made-by system and the low byte the version: system 3 gives 0x0314.
        put16(central, quint16(e.system << 8 | 20));
        put16(central, 20);
        put16(central, e.flags);
        put16(central, method);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, quint32(stored.size()));
        put32(central, size);
        put16(central, quint16(e.name.size()));
        put16(central, 0);              // extra
        put16(central, 0);              // comment
        put16(central, 0);              // disk
        put16(central, 0);              // internal attributes
        // Unix permissions go in the top 16 bits and DOS attributes in the low ones: mode 0100644
        // with DOS 0 gives 0x81A40000.
        put32(central, e.unix_mode << 16 | e.dos_attributes);
        put32(central, offset);
        central.append(e.name);
    }
    // The central directory follows all local records; its offset and size go into the end record.
    const quint32 central_offset = quint32(out.size());
    out.append(central);
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // Entries on this disk, then in total; the two are equal because there is a single disk.
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, central_offset);
    put16(out, 0);                      // comment length
    return out;
}

std::optional<QList<ListedEntry>> list_entries(const QByteArray& archive)
{
    qsizetype end = -1;
    // Scans backwards from the last place the 22-byte end record could start, reaching at most
    // 65535 comment bytes further back.
    for (qsizetype at = archive.size() - 22; at >= 0 && at >= archive.size() - 22 - 0xffff; --at) {
        if (get32(archive, at) == 0x06054b50) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return std::nullopt;
    // Offset 10 of the end record holds the total entry count, and offset 16 holds the central
    // directory's start.
    const int count = get16(archive, end + 10);
    qsizetype at = get32(archive, end + 16);
    QList<ListedEntry> entries;
    for (int i = 0; i < count; ++i) {
        // A central header has a fixed 46-byte part; a truncated or mismatched header rejects the
        // whole listing.
        if (at + 46 > archive.size() || get32(archive, at) != 0x02014b50)
            return std::nullopt;
        ListedEntry e;
        e.method = get16(archive, at + 10);
        e.crc = get32(archive, at + 16);
        e.compressed_size = get32(archive, at + 20);
        e.size = get32(archive, at + 24);
        const int name_length = get16(archive, at + 28);
        const int extra_length = get16(archive, at + 30);
        const int comment_length = get16(archive, at + 32);
        e.name = archive.mid(at + 46, name_length);
        entries.append(e);
        // Skips the variable-length name, extra and comment fields to reach the next header.
        at += 46 + name_length + extra_length + comment_length;
    }
    return entries;
}

} // namespace zip_test
