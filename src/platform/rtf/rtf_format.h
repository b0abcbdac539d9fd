#pragma once
// The properties that the RTF reader puts on a QTextDocument's formats so
// that the writer can give back what Qt itself has no place for, and the
// conversions between Qt's units and RTF's.
#include <QColor>
#include <QTextFormat>

namespace platform::rtf {

enum Property : int {
    // character formats
    baseline_half_points = QTextFormat::UserProperty + 0x5201,   // int: \up N (positive) or \dn N (negative)
    font_charset = QTextFormat::UserProperty + 0x5202,           // int: the font's \fcharset when it is a symbol font (2)
    // int: a hash of the font name. Qt's format collection does not hash a
    // format's font families, so without it every new font in a note would
    // be compared with every format made before
    font_hash = QTextFormat::UserProperty + 0x5203,
    // image formats of shown pictures
    picture_data = QTextFormat::UserProperty + 0x5210,           // QByteArray: the PNG or JPEG file
    picture_kind = QTextFormat::UserProperty + 0x5211,           // int: PictureKind
    picture_width = QTextFormat::UserProperty + 0x5212,          // int: \picw
    picture_height = QTextFormat::UserProperty + 0x5213,         // int: \pich
    picture_goal_width = QTextFormat::UserProperty + 0x5214,     // int: \picwgoal in twips, 0 when not given
    picture_goal_height = QTextFormat::UserProperty + 0x5215,    // int: \pichgoal in twips, 0 when not given
    picture_scale_x = QTextFormat::UserProperty + 0x5216,        // int: \picscalex in percent
    picture_scale_y = QTextFormat::UserProperty + 0x5217,        // int: \picscaley in percent
    // character formats of kept groups (pictures Qt cannot show, objects)
    opaque_group = QTextFormat::UserProperty + 0x5220,           // QByteArray: the whole group, 7-bit RTF
    // a picture beyond the decoding budget, kept as its group: the size of
    // the framed placeholder that stands for it, in pixels
    placeholder_width = QTextFormat::UserProperty + 0x5221,      // int
    placeholder_height = QTextFormat::UserProperty + 0x5222,     // int
    // int: a hash of the group, for the same reason as font_hash
    group_hash = QTextFormat::UserProperty + 0x5223,
    // bool: the kept group is text that is not to be shown (hidden text,
    // a tracked deletion): it takes no room and draws nothing
    unshown_text = QTextFormat::UserProperty + 0x5224,
    // block formats of bulleted paragraphs
    bullet_indent = QTextFormat::UserProperty + 0x5230,          // int: \pnindent in twips
};

enum PictureKind : int { picture_png = 1, picture_jpeg = 2 };

// Object type of a kept group in the document (one object replacement
// character, drawn as a small placeholder box).
constexpr int opaque_object_type = QTextFormat::UserObject + 0x52;

constexpr double twips_per_pixel = 15.0;

// Colours as the notebook stores them: 0x00BBGGRR.
inline quint32 bgr_of(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}
inline QColor colour_of_bgr(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace platform::rtf
