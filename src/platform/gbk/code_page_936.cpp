#include "platform/gbk/code_page_936.h"

#include <bit>
#include <iconv.h>
#include <memory>

namespace platform::gbk {
namespace {

// Windows' code page 936: the GBK set plus the euro sign at 0x80. glibc's
// converter has both under either name (CP936 is an alias of its GBK); the
// Windows name is asked because GNU libiconv's "GBK" lacks the euro.
constexpr const char* code_page_name = "CP936";

// Decodes one byte sequence; 0 when it is not exactly one BMP character.
char16_t decode_one(iconv_t cd, const unsigned char* bytes, size_t count)
{
    char in[2] = {static_cast<char>(bytes[0]), count > 1 ? static_cast<char>(bytes[1]) : '\0'};
    char16_t out[2] = {};
    char* in_ptr = in;
    char* out_ptr = reinterpret_cast<char*>(out);
    size_t in_left = count;
    size_t out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1) || in_left != 0
        || out_left != sizeof out - sizeof(char16_t))
        return 0;
    return out[0];
}

std::unique_ptr<CodePage936> build()
{
    auto table = std::make_unique<CodePage936>();
    // UTF-16 in host byte order without a byte-order mark.
    const char* utf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
    iconv_t cd = iconv_open(utf16, code_page_name);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return table;

    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (byte >= CodePage936::first_lead && byte <= CodePage936::last_lead)
            continue;
        const unsigned char b = static_cast<unsigned char>(byte);
        table->high_byte[byte - 0x80] = decode_one(cd, &b, 1);
    }
    for (int lead = CodePage936::first_lead; lead <= CodePage936::last_lead; ++lead) {
        for (int trail = CodePage936::first_trail; trail <= CodePage936::last_trail; ++trail) {
            if (trail == 0x7F)
                continue;
            const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            const char16_t ch = decode_one(cd, pair, 2);
            table->pair[(lead - CodePage936::first_lead) * CodePage936::trails
                        + (trail - CodePage936::first_trail)] = ch;
        }
    }
    iconv_close(cd);

    // Encoding is the exact inverse of decoding, so whatever is encoded reads
    // back as the same text. Where two byte forms decode to one character, the
    // first (lowest) wins.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char16_t ch = table->high_byte[byte - 0x80];
        if (ch >= 0x80 && table->bytes_of[ch] == 0)
            table->bytes_of[ch] = static_cast<std::uint16_t>(byte);
    }
    for (int lead = CodePage936::first_lead; lead <= CodePage936::last_lead; ++lead) {
        for (int trail = CodePage936::first_trail; trail <= CodePage936::last_trail; ++trail) {
            const char16_t ch = table->decode_pair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            if (ch >= 0x80 && table->bytes_of[ch] == 0)
                table->bytes_of[ch] = static_cast<std::uint16_t>(lead << 8 | trail);
        }
    }
    return table;
}

} // namespace

const CodePage936& code_page_936()
{
    static const std::unique_ptr<CodePage936> table = build();
    return *table;
}

} // namespace platform::gbk
