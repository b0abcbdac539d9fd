#pragma once
// The stored editor defaults: section BJCS of config.ini, as the format
// settings dialog reads and writes it and as start-up applies it.
#include "platform/rich_edit/rich_edit.h"

#include <QString>

namespace editor {

namespace bjcs {
inline const QString section = QStringLiteral("BJCS");
inline const QString keep = QStringLiteral("SFKQBCYS");         // "1": the defaults are kept and applied
inline const QString size = QStringLiteral("DX");
inline const QString font_name = QStringLiteral("ZTMC");
inline const QString text_colour = QStringLiteral("WBYS");       // 0x00BBGGRR as decimal text
inline const QString background = QStringLiteral("BJYS");        // 0x00BBGGRR as decimal text
inline const QString line_height = QStringLiteral("HG");
inline const QString bullets = QStringLiteral("XMSY");           // "1": bulleted
inline const QString first_indent = QStringLiteral("SHSJ");
inline const QString other_indent = QStringLiteral("FSHSJ");
inline const QString right_indent = QStringLiteral("YSJ");
inline const QString alignment = QStringLiteral("DQFS");         // 1 left, 2 centre, 3 right
} // namespace bjcs

// The values of BJCS as the file holds them (texts), every missing key at
// its default.
struct FormatSettings {
    QString size = QStringLiteral("12");
    QString font_name = QStringLiteral("宋体");
    QString text_colour = QStringLiteral("0");
    QString background = QStringLiteral("16777215");
    QString line_height = QStringLiteral("0");
    QString bullets = QStringLiteral("0");
    QString first_indent = QStringLiteral("10");
    QString other_indent = QStringLiteral("0");
    QString right_indent = QStringLiteral("0");
    QString alignment = QStringLiteral("1");
};

bool keep_format_settings();                 // SFKQBCYS is 1
void write_keep_format_settings(bool keep);  // "1" or "0", at once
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

// The start-up step: with SFKQBCYS 1, the stored defaults go on the editor
// (default character format, background, the paragraph format of the
// current paragraph and of every empty or plain note loaded later).
void apply_editor_defaults(platform::RichEdit& editor);

} // namespace editor
