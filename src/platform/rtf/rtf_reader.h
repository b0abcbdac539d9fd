#pragma once
// The RTF reader: tokens in, QTextDocument out.
#include <QtGlobal>

#include <string_view>

class QTextDocument;

namespace platform::rtf {

// Replaces the document's content with the RTF. With utf8_text, raw 8-bit
// text bytes are UTF-8 (RTF that came as a Unicode string); otherwise they
// are bytes of the current font's code page, like \'hh escapes.
void read_rtf(std::string_view input, bool utf8_text, QTextDocument* document);

// Limits that keep damaged or hostile input harmless.
constexpr int max_group_depth = 200;
// A run of bulleted paragraphs is built of Qt lists of at most this many
// paragraphs each (adding to a Qt list costs in proportion to its length).
constexpr int max_list_length = 16;
// Pictures are decoded within a budget of pixels: one picture at most
// max_picture_pixels, all the pictures of a note together at most
// max_document_picture_pixels (4 bytes each). A picture beyond either is
// shown as a framed placeholder of its size and kept as it came.
constexpr qint64 max_picture_pixels = 24'000'000;
constexpr qint64 max_document_picture_pixels = 48'000'000;

}  // namespace platform::rtf
