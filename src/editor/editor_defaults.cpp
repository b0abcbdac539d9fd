#include "editor/editor_defaults.h"

#include "platform/program_folder/config.h"

#include <algorithm>
#include <climits>

namespace editor {

bool keep_format_settings() { return platform::config_int(bjcs::section, bjcs::keep, QStringLiteral("0")) == 1; }

void write_keep_format_settings(bool keep)
{
    platform::write_config(bjcs::section, bjcs::keep, keep ? QStringLiteral("1") : QStringLiteral("0"));
}

FormatSettings read_format_settings()
{
    FormatSettings s;
    const auto read = [](const QString& key, QString& value) { value = platform::config_text(bjcs::section, key, value); };
    read(bjcs::size, s.size);
    read(bjcs::font_name, s.font_name);
    read(bjcs::text_colour, s.text_colour);
    read(bjcs::background, s.background);
    read(bjcs::line_height, s.line_height);
    read(bjcs::bullets, s.bullets);
    read(bjcs::first_indent, s.first_indent);
    read(bjcs::other_indent, s.other_indent);
    read(bjcs::right_indent, s.right_indent);
    read(bjcs::alignment, s.alignment);
    return s;
}

void write_format_settings(const FormatSettings& s)
{
    QList<std::pair<QString, QString>> entries{{bjcs::size, s.size}, {bjcs::line_height, s.line_height},
                                               {bjcs::text_colour, s.text_colour}, {bjcs::background, s.background}};
    if (!s.font_name.isEmpty())
        entries.append({bjcs::font_name, s.font_name});
    entries.append({{bjcs::bullets, s.bullets},
                    {bjcs::first_indent, s.first_indent},
                    {bjcs::other_indent, s.other_indent},
                    {bjcs::right_indent, s.right_indent},
                    {bjcs::alignment, s.alignment}});
    // All keys in one write of the file. When the file refuses one value (one
    // GBK cannot hold), each key is written on its own: the refused key stays
    // as it was and the others are still kept.
    if (platform::write_config_all(bjcs::section, entries))
        return;
    for (const auto& [key, value] : entries)
        platform::write_config(bjcs::section, key, value);
}

int int_of(const QString& text)
{
    return static_cast<int>(std::clamp<long long>(platform::text_to_int(text), INT_MIN, INT_MAX));
}

quint32 colour_of(const QString& text) { return static_cast<quint32>(platform::text_to_int(text)) & 0x00FFFFFFu; }

int alignment_of(const QString& text)
{
    const long long value = platform::text_to_int(text);
    return value >= 1 && value <= 3 ? static_cast<int>(value) : 1;
}

platform::CharFormat char_format_of(const FormatSettings& s)
{
    platform::CharFormat f;
    if (!s.font_name.isEmpty())
        f.font_name = s.font_name;
    f.size = int_of(s.size);
    f.line_height = int_of(s.line_height);
    f.colour = colour_of(s.text_colour);
    return f;
}

platform::ParaFormat para_format_of(const FormatSettings& s)
{
    platform::ParaFormat p;
    p.bullets = int_of(s.bullets) == 1 ? 1 : 0;
    p.first_indent = int_of(s.first_indent);
    p.other_indent = int_of(s.other_indent);
    p.right_indent = int_of(s.right_indent);
    p.alignment = alignment_of(s.alignment);
    return p;
}

void apply_editor_defaults(platform::RichEdit& editor)
{
    if (!keep_format_settings())
        return;
    const FormatSettings s = read_format_settings();
    editor.set_background_colour(colour_of(s.background));
    editor.set_default_char_format(char_format_of(s));
    const platform::ParaFormat para = para_format_of(s);
    editor.set_default_para_format(para);
    editor.set_selection_para_format(para);
}

} // namespace editor
