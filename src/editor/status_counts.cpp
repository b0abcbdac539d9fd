#include "editor/status_counts.h"

#include "platform/rich_edit/rich_edit.h"

namespace editor {

int character_count(qint64 gbk_bytes) { return gbk_bytes > 0 ? static_cast<int>(gbk_bytes / 2) : 0; }

QString character_count_text(int count)
{
    return QStringLiteral("共计字数：    ") + QString::number(count) + QStringLiteral("   个字");
}

QString line_number_text(int line)
{
    return QStringLiteral("当前行号：     ") + QString::number(line) + QStringLiteral("   行 ");
}

QString character_count_text(const platform::RichEdit& editor)
{
    return character_count_text(character_count(editor.gbk_byte_length()));
}

QString line_number_text(const platform::RichEdit& editor)
{
    return line_number_text(editor.line_of_position(editor.selection_start()));
}

} // namespace editor
