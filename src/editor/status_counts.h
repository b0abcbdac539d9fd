#pragma once
// The editor's two status bar texts: the caret's line and the character count.
#include <QString>

namespace platform { class RichEdit; }

namespace editor {

// The character count of a text of `gbk_bytes` bytes in the Chinese code
// page: a Chinese character counts one, an ASCII character one half, and
// the half that an odd length leaves is dropped.
int character_count(qint64 gbk_bytes);

// "共计字数：    N   个字"
QString character_count_text(int count);
// "当前行号：     N   行 "
QString line_number_text(int line);

// The texts for what the editor holds now (line: the caret's line, as the
// editor numbers it).
QString character_count_text(const platform::RichEdit& editor);
QString line_number_text(const platform::RichEdit& editor);

} // namespace editor
