#pragma once
// The lookup tables of code page 936, built once from the system's iconv.
#include <array>
#include <cstdint>

namespace platform::gbk {

struct CodePage936 {
    static constexpr int first_lead = 0x81, last_lead = 0xFE;
    static constexpr int first_trail = 0x40, last_trail = 0xFE;
    static constexpr int trails = last_trail - first_trail + 1;

    // Single bytes 0x80..0xFF on their own (only 0x80, the euro sign, is a
    // character); 0 = not a character by itself.
    std::array<char16_t, 128> high_byte{};
    // Double bytes, indexed by (lead - first_lead) * trails + (trail - first_trail); 0 = unmapped.
    std::array<char16_t, (last_lead - first_lead + 1) * trails> pair{};
    // Characters U+0080..U+FFFF -> their bytes: < 0x100 one byte, else lead << 8 | trail; 0 = none.
    std::array<std::uint16_t, 0x10000> bytes_of{};

    char16_t decode_pair(unsigned char lead, unsigned char trail) const
    {
        if (lead < first_lead || lead > last_lead || trail < first_trail || trail > last_trail)
            return 0;
        return pair[(lead - first_lead) * trails + (trail - first_trail)];
    }
};

// The tables, built on first use (thread-safe). If iconv knows no CP936, every
// non-ASCII character is treated as one the code page cannot hold.
const CodePage936& code_page_936();

} // namespace platform::gbk
