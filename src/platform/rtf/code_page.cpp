#include "platform/rtf/code_page.h"

#include <iconv.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gbk/code_page_936.h"

namespace platform::rtf {

namespace {

// One code page's decoding table. Single-byte pages fill only `single`;
// double-byte pages mark their lead bytes and fill `pairs` (lead * 256 + trail).
struct Table {
    bool valid = false;
    std::array<char16_t, 256> single{};
    std::array<bool, 256> lead{};
    std::vector<char16_t> pairs;   // 65536 entries for double-byte pages, 0 = undefined
};

// Converts one byte sequence with iconv: the UTF-16 unit, 0 for undefined,
// or -1 when the sequence is incomplete (a lead byte).
int convert_one(iconv_t cd, const char* bytes, size_t length)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[4];
    std::copy(bytes, bytes + length, in);
    char16_t out[4] = {};
    char* in_ptr = in;
    size_t in_left = length;
    char* out_ptr = reinterpret_cast<char*>(out);
    size_t out_left = sizeof(out);
    const size_t r = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    if (r == static_cast<size_t>(-1)) {
        if (errno == EINVAL) return -1;
        return 0;
    }
    // flush any shift state
    iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
    const size_t produced = (sizeof(out) - out_left) / sizeof(char16_t);
    if (produced != 1 || in_left != 0) return 0;   // mapped to several units: treat as undefined
    return out[0];
}

const char* iconv_name(int code_page)
{
    switch (code_page) {
    case 874: return "CP874";
    case 932: return "CP932";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    default: return nullptr;
    }
}

// Code page 936 from the program's one GBK table, so that a note and the
// settings file read the same bytes as the same text.
std::unique_ptr<Table> gbk_decoding_table()
{
    const gbk::CodePage936& cp = gbk::code_page_936();
    auto table = std::make_unique<Table>();
    for (int b = 0; b < 0x80; ++b) table->single[b] = char16_t(b);
    for (int b = 0x80; b < 256; ++b) {
        if (b >= gbk::CodePage936::first_lead && b <= gbk::CodePage936::last_lead) {
            table->lead[b] = true;
            continue;
        }
        // as with the single-byte pages, a byte that is no character
        // passes through as the Latin-1 letter of its value
        const char16_t ch = cp.high_byte[b - 0x80];
        table->single[b] = ch ? ch : char16_t(b);
    }
    table->pairs.assign(65536, 0);
    for (int l = gbk::CodePage936::first_lead; l <= gbk::CodePage936::last_lead; ++l)
        for (int t = gbk::CodePage936::first_trail; t <= gbk::CodePage936::last_trail; ++t)
            table->pairs[l * 256 + t] = cp.decode_pair(static_cast<unsigned char>(l), static_cast<unsigned char>(t));
    table->valid = true;
    return table;
}

std::unique_ptr<Table> build_table(int code_page)
{
    if (code_page == 936) return gbk_decoding_table();
    auto table = std::make_unique<Table>();
    if (code_page == symbol_code_page) {
        for (int b = 0; b < 256; ++b) table->single[b] = b <= 0x20 ? char16_t(b) : char16_t(0xF000 + b);
        table->valid = true;
        return table;
    }
    const char* name = iconv_name(code_page);
    if (!name) return table;
    iconv_t cd = iconv_open("UTF-16LE", name);
    if (cd == reinterpret_cast<iconv_t>(-1)) return table;
    bool double_byte = false;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const int u = convert_one(cd, &byte, 1);
        if (u == -1) {
            table->lead[b] = true;
            double_byte = true;
        } else if (u == 0 && b != 0) {
            // Windows passes bytes a single-byte page leaves undefined through
            // as the control code or Latin-1 letter of the same value.
            table->single[b] = char16_t(b);
        } else {
            table->single[b] = char16_t(u);
        }
    }
    if (double_byte) {
        table->pairs.assign(65536, 0);
        for (int l = 0; l < 256; ++l) {
            if (!table->lead[l]) continue;
            for (int t = 0x30; t < 256; ++t) {
                const char pair[2] = {static_cast<char>(l), static_cast<char>(t)};
                const int u = convert_one(cd, pair, 2);
                if (u > 0) table->pairs[l * 256 + t] = char16_t(u);
            }
        }
    }
    iconv_close(cd);
    table->valid = true;
    return table;
}

const Table& table_of(int code_page)
{
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<Table>> tables;
    std::lock_guard lock(mutex);
    auto& slot = tables[code_page];
    if (!slot) slot = build_table(code_page);
    return *slot;
}

}  // namespace

int code_page_of_charset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 2: return symbol_code_page;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

bool code_page_known(int code_page) { return table_of(code_page).valid; }

void decode_append(int code_page, std::string_view bytes, QString& out, int* pending_lead)
{
    const Table* table = &table_of(code_page);
    if (!table->valid) table = &table_of(1252);
    const Table& t = *table;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n == 0) return;   // a pending lead byte keeps waiting
    // every byte gives at most one unit (a pair gives one for two)
    const qsizetype start = out.size();
    out.resize(start + static_cast<qsizetype>(n));
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* w = begin + start;
    size_t i = 0;
    if (pending_lead && *pending_lead >= 0) {
        const int lead = *pending_lead;
        *pending_lead = -1;
        const char16_t u = t.pairs.empty() ? 0 : t.pairs[lead * 256 + p[0]];
        if (u) {
            *w++ = u;
            i = 1;
        } else {
            *w++ = 0xFFFD;
        }
    }
    for (; i < n; ++i) {
        const unsigned char b = p[i];
        if (b < 0x80 || !t.lead[b]) {
            *w++ = t.single[b];
            continue;
        }
        if (i + 1 == n) {
            if (pending_lead) *pending_lead = b;
            else *w++ = 0xFFFD;
            break;
        }
        const char16_t u = t.pairs[b * 256 + p[i + 1]];
        if (u) {
            *w++ = u;
            ++i;
        } else {
            // not a valid pair: the lead byte alone is lost, the next byte
            // is read again on its own
            *w++ = 0xFFFD;
        }
    }
    out.truncate(w - begin);
}

quint16 gbk_code(char16_t unit) { return unit < 0x80 ? unit : gbk::code_page_936().bytes_of[unit]; }

const quint16* gbk_codes() { return gbk::code_page_936().bytes_of.data(); }

}  // namespace platform::rtf
