#pragma once
// The stored editor defaults: section BJCS of config.ini, as the format
// settings dialog reads and writes it and as start-up applies it.
#include "store/settings_table.h"
#include "platform/rich_edit/rich_edit.h"

#include <QString>

namespace editor {

// The values of BJCS as the file holds them (texts), every missing key at
// its default.
struct FormatSettings {
    QString size = store::settings::format_size.fallback.toString();
    QString font_name = store::settings::format_font_name.fallback.toString();
    QString text_colour = store::settings::format_text_colour.fallback.toString();
    QString background = store::settings::format_background.fallback.toString();
    QString line_height = store::settings::format_line_height.fallback.toString();
    QString bullets = store::settings::format_bullets.fallback.toString();
    QString first_indent = store::settings::format_first_indent.fallback.toString();
    QString other_indent = store::settings::format_other_indent.fallback.toString();
    QString right_indent = store::settings::format_right_indent.fallback.toString();
    QString alignment = store::settings::format_alignment.fallback.toString();
};

bool keep_format_settings();                 // SFKQBCYS is 1
void write_keep_format_settings(bool keep);  // "1" or "0", at once
// All of them from one reading of the file.
FormatSettings read_format_settings();
// Writes DX, HG, WBYS, BJYS, ZTMC, XMSY, SHSJ, FSHSJ, YSJ and DQFS in this
// order, in one write of the file. An empty font name is not written: the
// stored one stays.
void write_format_settings(const FormatSettings& settings);

// A stored number as an int: decimal, empty or no digits 0, beyond int clamped.
int int_of(const QString& text);
// A stored colour: its low 24 bits, 0x00BBGGRR.
quint32 colour_of(const QString& text);
// A stored alignment: 1, 2 or 3; anything else is left (1).
int alignment_of(const QString& text);

// The records the settings stand for: a fresh character format with size,
// font name (an empty one stays 宋体), line height and colour; a fresh
// paragraph format with bullets, the three indents and the alignment.
platform::CharFormat char_format_of(const FormatSettings& settings);
platform::ParaFormat para_format_of(const FormatSettings& settings);

// Puts the settings on the editor as its defaults: the background, the
// default character format, and the paragraph format of the current
// paragraph and of every empty or plain note loaded later. Start-up and the
// format settings dialog's 应用修改 both go this one way.
void apply_format_settings_to(platform::RichEdit& editor, const FormatSettings& settings);

// The start-up step: with SFKQBCYS 1, the stored defaults go on the editor
// (apply_format_settings_to).
void apply_editor_defaults(platform::RichEdit& editor);

} // namespace editor
