#pragma once
// The RTF reader: tokens in, QTextDocument out.
#include <QtGlobal>

#include <string_view>

#include "platform/rtf/rtf_pictures.h"

class QTextDocument;

namespace platform::rtf {

// Replaces the document's content with the RTF. With utf8_text, raw 8-bit
// text bytes are UTF-8 (RTF that came as a Unicode string); otherwise they
// are bytes of the current font's code page, like \'hh escapes. The
// pictures are shown in `pictures_in` when it is given (rtf_pictures.h),
// else in the document itself.
void read_rtf(std::string_view input, bool utf8_text, QTextDocument* document,
              QTextDocument* pictures_in = nullptr);

// Limits that keep damaged or hostile input harmless.
constexpr int max_group_depth = 200;
// A run of bulleted paragraphs is built of Qt lists of at most this many
// paragraphs each (adding to a Qt list costs in proportion to its length).
constexpr int max_list_length = 16;
// Pictures are decoded within the budget of rtf_pictures.h.

}  // namespace platform::rtf
