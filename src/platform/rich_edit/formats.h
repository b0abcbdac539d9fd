#pragma once
// Between the editor's format records and Qt's text formats.
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include "platform/rich_edit/rich_edit.h"

namespace platform::formats {

// The record that describes a character of this format; members the format
// leaves open come from the document's default font.
CharFormat char_record(const QTextCharFormat& format, const QFont& default_font);

// Gives the format all five members of the record; other properties
// (highlight, pictures...) stay.
void apply_char_record(QTextCharFormat& format, const CharFormat& record);

// The font of a record, for a document's default font.
QFont font_of(const CharFormat& record);

ParaFormat para_record(const QTextBlockFormat& format, bool bulleted);
void apply_para_record(QTextBlockFormat& format, const ParaFormat& record);

constexpr int max_point_size = 1638;
constexpr int max_indent_pixels = 2112;   // 22 inches

}  // namespace platform::formats
