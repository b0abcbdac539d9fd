#include "platform/rich_edit/formats.h"

#include <QBrush>

#include <algorithm>
#include <cmath>

#include "platform/rtf/rtf_format.h"

namespace platform::formats {

CharFormat char_record(const QTextCharFormat& f, const QFont& default_font)
{
    CharFormat r;
    QString family = f.property(QTextFormat::FontFamilies).toStringList().value(0);
    if (family.isEmpty()) family = f.property(QTextFormat::FontFamily).toString();
    if (family.isEmpty()) family = default_font.families().value(0, default_font.family());
    r.font_name = family;
    const double points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : default_font.pointSizeF();
    r.size = points > 0 ? static_cast<int>(std::lround(points)) : 9;
    r.line_height = f.intProperty(rtf::baseline_half_points);
    const bool bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : default_font.bold();
    const bool italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : default_font.italic();
    const bool underline = (f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline))
                               ? f.fontUnderline()
                               : default_font.underline();
    const bool strike = f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : default_font.strikeOut();
    r.style = (bold ? style_bold : 0) | (italic ? style_italic : 0) | (underline ? style_underline : 0)
              | (strike ? style_strikeout : 0);
    const QBrush fg = f.foreground();
    r.colour = (f.hasProperty(QTextFormat::ForegroundBrush) && fg.style() != Qt::NoBrush) ? rtf::bgr_of(fg.color())
                                                                                          : automatic_colour;
    return r;
}

void apply_char_record(QTextCharFormat& f, const CharFormat& r)
{
    const QStringList families{r.font_name};
    if (f.hasProperty(QTextFormat::FontFamilies) && f.fontFamilies().toStringList() != families) {
        // what the reader kept of the old font does not hold for the new one
        f.clearProperty(rtf::font_charset);
        f.clearProperty(rtf::font_hash);
    }
    f.setFontFamilies(families);
    f.clearProperty(QTextFormat::FontFamily);
    const int size = std::clamp(r.size, 1, max_point_size);
    f.setFontPointSize(size);
    f.setFontWeight((r.style & style_bold) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.style & style_italic);
    f.setFontUnderline(r.style & style_underline);
    f.setFontStrikeOut(r.style & style_strikeout);
    if (r.colour == automatic_colour || (r.colour & 0xFF000000u)) f.clearForeground();
    else f.setForeground(rtf::colour_of_bgr(r.colour));
    const int baseline = std::clamp(r.line_height, -1000, 1000);
    if (baseline == 0) {
        f.clearProperty(rtf::baseline_half_points);
        f.clearProperty(QTextFormat::TextBaselineOffset);
    } else {
        f.setProperty(rtf::baseline_half_points, baseline);
        f.setBaselineOffset(baseline * 100.0 / (size * 2));
    }
}

QFont font_of(const CharFormat& r)
{
    QFont font;
    font.setFamilies(QStringList{r.font_name});
    font.setPointSize(std::clamp(r.size, 1, max_point_size));
    font.setBold(r.style & style_bold);
    font.setItalic(r.style & style_italic);
    font.setUnderline(r.style & style_underline);
    font.setStrikeOut(r.style & style_strikeout);
    return font;
}

ParaFormat para_record(const QTextBlockFormat& f, bool bulleted)
{
    ParaFormat r;
    r.bullets = bulleted ? 1 : 0;
    r.other_indent = static_cast<int>(std::lround(f.leftMargin()));
    r.first_indent = static_cast<int>(std::lround(f.leftMargin() + f.textIndent()));
    r.right_indent = static_cast<int>(std::lround(f.rightMargin()));
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) r.alignment = 2;
    else if (a & Qt::AlignJustify) r.alignment = 4;
    else if (a & Qt::AlignRight) r.alignment = 3;
    else r.alignment = 1;
    return r;
}

void apply_para_record(QTextBlockFormat& f, const ParaFormat& r)
{
    const int other = std::clamp(r.other_indent, -max_indent_pixels, max_indent_pixels);
    const int first = std::clamp(r.first_indent, -max_indent_pixels, max_indent_pixels);
    f.setLeftMargin(other);
    f.setTextIndent(first - other);
    f.setRightMargin(std::clamp(r.right_indent, -max_indent_pixels, max_indent_pixels));
    switch (r.alignment) {
    case 2: f.setAlignment(Qt::AlignHCenter); break;
    case 3: f.setAlignment(Qt::AlignRight); break;
    case 4: f.setAlignment(Qt::AlignJustify); break;
    default: f.setAlignment(Qt::AlignLeft); break;
    }
}

}  // namespace platform::formats
