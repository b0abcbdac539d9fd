#pragma once
// The RTF reader: tokens in, QTextDocument out.
#include <string_view>

class QTextDocument;

namespace platform::rtf {

// Replaces the document's content with the RTF. With utf8_text, raw 8-bit
// text bytes are UTF-8 (RTF that came as a Unicode string); otherwise they
// are bytes of the current font's code page, like \'hh escapes.
void read_rtf(std::string_view input, bool utf8_text, QTextDocument* document);

// Limits that keep damaged or hostile input harmless.
constexpr int max_group_depth = 200;
constexpr int max_picture_pixels = 40'000'000;

}  // namespace platform::rtf
