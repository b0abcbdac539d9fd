#pragma once
// The control words the reader knows, in one sorted table searched by
// binary search.
#include <string_view>

namespace platform::rtf {

enum class KeywordKind { unknown, destination, symbol, value };

enum class Kw {
    none,
    ansicpg, deff, uc, u, plain, pard, f, fs, cf, highlight, b, i, ul, ulnone, strike,
    up, dn, super, sub, nosupersub, ql, qc, qr, qj, li, ri, fi, ls, par, row, cell, line, tab,
    v, deleted, ilvl, chftn,
};

struct Keyword {
    std::string_view word;
    KeywordKind kind = KeywordKind::unknown;
    Kw id = Kw::none;
    char16_t unit = 0;   // the character of a symbol word
};

Keyword find_keyword(std::string_view word);

}  // namespace platform::rtf
