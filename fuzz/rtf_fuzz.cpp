// Fuzzes the RTF reader: any bytes read without a crash or unbounded growth,
// the writer's output is 7-bit, and reading that output and writing again
// gives the same bytes. scripts/fuzz.sh runs it with a memory limit that
// the picture budget keeps it under: two documents at the most their
// pictures may take (4 bytes for each pixel of max_document_picture_pixels),
// one picture being decoded, and what the address sanitizer itself holds.
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

#include "platform/rtf/rtf.h"
#include "qt_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return start_application<QGuiApplication>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument first;
    platform::rtf::read(input, &first);
    // what the reader makes never outgrows what it was given
    check(first.characterCount() <= static_cast<int>(size) + 1);

    const QByteArray written = platform::rtf::write_bytes(first);
    for (const char c : written) check(static_cast<unsigned char>(c) < 0x80);

    QTextDocument second;
    platform::rtf::read(QByteArrayView(written), &second);
    check(second.characterCount() == first.characterCount());
    check(platform::rtf::write_bytes(second) == written);
    return 0;
}
