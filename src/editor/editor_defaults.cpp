#include "editor/editor_defaults.h"

#include "store/config.h"

#include <algorithm>
#include <climits>

namespace editor {

namespace keys = store::settings;

namespace {
// The keys of BJCS in the order they are written, each with the member that
// holds its value.
const std::pair<store::Setting, QString FormatSettings::*> format_keys[] = {
    {keys::format_size, &FormatSettings::size},
    {keys::format_line_height, &FormatSettings::line_height},
    {keys::format_text_colour, &FormatSettings::text_colour},
    {keys::format_background, &FormatSettings::background},
    {keys::format_font_name, &FormatSettings::font_name},
    {keys::format_bullets, &FormatSettings::bullets},
    {keys::format_first_indent, &FormatSettings::first_indent},
    {keys::format_other_indent, &FormatSettings::other_indent},
    {keys::format_right_indent, &FormatSettings::right_indent},
    {keys::format_alignment, &FormatSettings::alignment},
};
} // namespace

bool keep_format_settings() { return store::config_int(keys::keep_format) == 1; }

void write_keep_format_settings(bool keep)
{
    store::write_config(keys::keep_format, keep ? QStringLiteral("1") : QStringLiteral("0"));
}

FormatSettings read_format_settings()
{
    QList<store::Setting> wanted;
    for (const auto& [setting, member] : format_keys)
        wanted.append(setting);
    const QStringList values = store::config_texts(wanted);
    FormatSettings s;
    for (qsizetype i = 0; i < values.size(); ++i)
        s.*format_keys[i].second = values[i];
    return s;
}

void write_format_settings(const FormatSettings& s)
{
    QList<std::pair<store::Setting, QString>> entries;
    for (const auto& [setting, member] : format_keys) {
        // An empty font name is not written: the stored one stays.
        if (member == &FormatSettings::font_name && s.font_name.isEmpty())
            continue;
        entries.append({setting, s.*member});
    }
    // All keys in one write of the file. When the file refuses one value (one
    // GBK cannot hold), each key is written on its own: the refused key stays
    // as it was and the others are still kept.
    if (store::write_config_all(entries))
        return;
    for (const auto& [setting, value] : entries)
        store::write_config(setting, value);
}

int int_of(const QString& text)
{
    return static_cast<int>(std::clamp<long long>(store::text_to_int(text), INT_MIN, INT_MAX));
}

quint32 colour_of(const QString& text) { return static_cast<quint32>(store::text_to_int(text)) & 0x00FFFFFFu; }

int alignment_of(const QString& text)
{
    const long long value = store::text_to_int(text);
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

void apply_format_settings_to(platform::RichEdit& editor, const FormatSettings& s)
{
    editor.set_background_colour(colour_of(s.background));
    editor.set_default_char_format(char_format_of(s));
    const platform::ParaFormat para = para_format_of(s);
    editor.set_default_para_format(para);
    editor.set_selection_para_format(para);
}

void apply_editor_defaults(platform::RichEdit& editor)
{
    if (keep_format_settings())
        apply_format_settings_to(editor, read_format_settings());
}

} // namespace editor
