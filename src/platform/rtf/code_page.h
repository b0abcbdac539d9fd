#pragma once
// Windows code pages as RTF uses them: decoding the bytes of \'hh escapes
// and raw text by a font's character set, and encoding text as GBK bytes.
// The tables are built once from iconv and then used without locking; code
// page 936 (GBK) is the program's one GBK table (platform/gbk), both ways.
#include <QString>

#include <string_view>

namespace platform::rtf {

constexpr int symbol_code_page = 42;   // fonts with \fcharset2: bytes above the space map to U+F000 + byte

// The code page of an RTF \fcharset value, or 0 when the set names none
// (the document's \ansicpg applies then).
int code_page_of_charset(int charset);

// True when the code page can be decoded (its table could be built).
bool code_page_known(int code_page);

// Appends the bytes decoded by the code page. Double-byte code pages take
// a lead byte together with the byte after it; a lead byte at the end of
// the bytes is returned in *pending_lead (when given) instead of decoded,
// so the caller can join it with the next byte. Unknown code pages decode
// as Windows-1252.
void decode_append(int code_page, std::string_view bytes, QString& out, int* pending_lead = nullptr);

// GBK (code page 936) encoding of one UTF-16 unit: 0 when GBK cannot hold
// it, the byte itself below 0x80, or (lead << 8 | trail) for a double byte.
quint16 gbk_code(char16_t unit);

// The whole table behind gbk_code for units from 0x80 up: 65536 entries
// indexed by UTF-16 unit (those below 0x80 are 0; they are their own byte).
const quint16* gbk_codes();

}  // namespace platform::rtf
