#include "platform/rtf/rtf_writer.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/rtf/code_page.h"
#include "platform/rtf/rtf_format.h"

namespace platform::rtf {

namespace {

const char hex_digits[] = "0123456789abcdef";

// The full character state of a run, as the writer puts it down.
struct RunState {
    int font = 0;
    int half_points = 18;
    int colour = 0;      // colour table index, 0 automatic
    int highlight = 0;   // colour table index, 0 none
    bool bold = false, italic = false, underline = false, strike = false;
    int baseline = 0;
    int vertical = 0;
    bool symbol = false; // the font is a symbol font
    bool operator==(const RunState&) const = default;
};

class Writer {
public:
    explicit Writer(const QTextDocument& document) : document_(document), default_font_(document.defaultFont()) {}

    QByteArray run();

private:
    void write_block(const QTextBlock& block);
    void write_paragraph_header(const QTextBlock& block);
    RunState state_of(const QTextCharFormat& format);
    void write_run_header(const RunState& state);
    void write_text(QStringView text, bool symbol);
    void write_picture(const QTextFormat& format);
    int font_index(const QString& name, bool symbol);
    int colour_index(const QColor& colour);
    QString default_family() const;
    void append_escaped_name(QByteArray& out, const QString& name);

    const QTextDocument& document_;
    QFont default_font_;
    QByteArray body_;
    std::vector<std::pair<QString, bool>> fonts_;
    std::map<std::pair<QString, bool>, int> font_numbers_;
    std::vector<quint32> colours_;
    std::map<quint32, int> colour_numbers_;
    bool have_run_ = false;
    RunState run_;
};

void append_int(QByteArray& out, int v)
{
    char buffer[16];
    int n = 0;
    unsigned u = v < 0 ? 0u - unsigned(v) : unsigned(v);
    do {
        buffer[n++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0) out += '-';
    while (n) out += buffer[--n];
}

void append_word(QByteArray& out, const char* word, int v)
{
    out += word;
    append_int(out, v);
}

void append_hex_byte(QByteArray& out, unsigned b)
{
    out += "\\'";
    out += hex_digits[(b >> 4) & 15];
    out += hex_digits[b & 15];
}

void append_unicode(QByteArray& out, char16_t u)
{
    out += "\\u";
    append_int(out, static_cast<short>(u));
    out += '?';
}

QString Writer::default_family() const
{
    const QStringList families = default_font_.families();
    QString name = families.isEmpty() ? default_font_.family() : families.first();
    if (name.isEmpty()) name = QStringLiteral("宋体");
    return name;
}

int Writer::font_index(const QString& name, bool symbol)
{
    const auto key = std::make_pair(name, symbol);
    const auto it = font_numbers_.find(key);
    if (it != font_numbers_.end()) return it->second;
    const int n = static_cast<int>(fonts_.size());
    fonts_.push_back(key);
    font_numbers_.emplace(key, n);
    return n;
}

int Writer::colour_index(const QColor& colour)
{
    const quint32 bgr = bgr_of(colour);
    const auto it = colour_numbers_.find(bgr);
    if (it != colour_numbers_.end()) return it->second;
    const int n = static_cast<int>(colours_.size()) + 1;   // 0 is the automatic entry
    colours_.push_back(bgr);
    colour_numbers_.emplace(bgr, n);
    return n;
}

RunState Writer::state_of(const QTextCharFormat& f)
{
    RunState s;
    QString family = f.property(QTextFormat::FontFamilies).toStringList().value(0);
    if (family.isEmpty()) family = f.property(QTextFormat::FontFamily).toString();
    if (family.isEmpty()) family = default_family();
    s.symbol = f.intProperty(font_charset) == 2;
    s.font = font_index(family, s.symbol);
    double points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : default_font_.pointSizeF();
    if (!(points > 0)) points = 9;
    s.half_points = std::clamp(static_cast<int>(std::lround(points * 2)), 2, 3276);
    const QBrush fg = f.foreground();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && fg.style() != Qt::NoBrush) s.colour = colour_index(fg.color());
    const QBrush bg = f.background();
    if (f.hasProperty(QTextFormat::BackgroundBrush) && bg.style() != Qt::NoBrush) s.highlight = colour_index(bg.color());
    s.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : default_font_.bold();
    s.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : default_font_.italic();
    if (f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline))
        s.underline = f.fontUnderline() || f.underlineStyle() != QTextCharFormat::NoUnderline;
    else
        s.underline = default_font_.underline();
    s.strike = f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : default_font_.strikeOut();
    s.baseline = std::clamp(f.intProperty(baseline_half_points), -1000, 1000);
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) s.vertical = 1;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) s.vertical = 2;
    return s;
}

void Writer::write_run_header(const RunState& s)
{
    if (have_run_ && s == run_) return;
    have_run_ = true;
    run_ = s;
    append_word(body_, "\\plain\\f", s.font);
    append_word(body_, "\\fs", s.half_points);
    if (s.colour) append_word(body_, "\\cf", s.colour);
    if (s.highlight) append_word(body_, "\\highlight", s.highlight);
    if (s.bold) body_ += "\\b";
    if (s.italic) body_ += "\\i";
    if (s.underline) body_ += "\\ul";
    if (s.strike) body_ += "\\strike";
    if (s.baseline > 0) append_word(body_, "\\up", s.baseline);
    if (s.baseline < 0) append_word(body_, "\\dn", -s.baseline);
    if (s.vertical == 1) body_ += "\\super";
    if (s.vertical == 2) body_ += "\\sub";
    body_ += ' ';
}

void Writer::write_text(QStringView text, bool symbol)
{
    // Written through a small buffer: this loop is most of the writer's time.
    const quint16* gbk = gbk_codes();
    char buffer[4096];
    int n = 0;
    const auto flush = [&] {
        body_.append(buffer, n);
        n = 0;
    };
    const auto put = [&](const char* s) {
        while (*s) buffer[n++] = *s++;
    };
    const auto hex = [&](unsigned b) {
        buffer[n++] = '\\';
        buffer[n++] = '\'';
        buffer[n++] = hex_digits[(b >> 4) & 15];
        buffer[n++] = hex_digits[b & 15];
    };
    for (const QChar qc : text) {
        if (n > int(sizeof(buffer)) - 16) flush();
        const char16_t u = qc.unicode();
        if (u >= 0x20 && u < 0x7F && !(symbol && u > 0x20)) {
            if (u == '\\' || u == '{' || u == '}') buffer[n++] = '\\';
            buffer[n++] = char(u);
        } else if (u == '\t') {
            put("\\tab ");
        } else if (u == QChar::LineSeparator) {
            put("\\line ");
        } else if (symbol && u > 0xF020 && u <= 0xF0FF) {
            hex(u & 0xFF);
        } else if (const quint16 code = (u >= 0x80 && !symbol) ? gbk[u] : 0; code != 0) {
            // (a symbol font's bytes are its glyphs, not GBK; letters in a
            // symbol run are written as \uN below, being letters themselves)
            if (code > 0xFF) hex(code >> 8);
            hex(code & 0xFF);
        } else {
            flush();
            append_unicode(body_, u);
        }
    }
    flush();
}

void Writer::write_picture(const QTextFormat& format)
{
    const QByteArray data = format.property(picture_data).toByteArray();
    body_ += format.intProperty(picture_kind) == picture_jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
    append_word(body_, "\\picw", format.intProperty(picture_width));
    append_word(body_, "\\pich", format.intProperty(picture_height));
    if (const int v = format.intProperty(picture_goal_width); v > 0) append_word(body_, "\\picwgoal", v);
    if (const int v = format.intProperty(picture_goal_height); v > 0) append_word(body_, "\\pichgoal", v);
    const int sx = format.hasProperty(picture_scale_x) ? format.intProperty(picture_scale_x) : 100;
    const int sy = format.hasProperty(picture_scale_y) ? format.intProperty(picture_scale_y) : 100;
    if (sx != 100) append_word(body_, "\\picscalex", sx);
    if (sy != 100) append_word(body_, "\\picscaley", sy);
    body_ += '\n';
    qsizetype column = 0;
    for (const char c : data) {
        const auto b = static_cast<unsigned char>(c);
        body_ += hex_digits[b >> 4];
        body_ += hex_digits[b & 15];
        if (++column == 64) {
            body_ += '\n';
            column = 0;
        }
    }
    body_ += '}';
}

void Writer::write_paragraph_header(const QTextBlock& block)
{
    const QTextBlockFormat bf = block.blockFormat();
    body_ += "\\pard";
    if (block.textList()) {
        const int symbol = font_index(QStringLiteral("Symbol"), true);
        append_word(body_, "{\\pntext\\f", symbol);
        body_ += "\\'b7\\tab}";
        append_word(body_, "{\\*\\pn\\pnlvlblt\\pnf", symbol);
        body_ += "\\pnindent0{\\pntxtb\\'b7}}";
    }
    const int first = static_cast<int>(std::lround(bf.textIndent() * twips_per_pixel));
    const int left = static_cast<int>(std::lround(bf.leftMargin() * twips_per_pixel));
    const int right = static_cast<int>(std::lround(bf.rightMargin() * twips_per_pixel));
    if (first) append_word(body_, "\\fi", std::clamp(first, -31680, 31680));
    if (left) append_word(body_, "\\li", std::clamp(left, -31680, 31680));
    if (right) append_word(body_, "\\ri", std::clamp(right, -31680, 31680));
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) body_ += "\\qc";
    else if (a & Qt::AlignJustify) body_ += "\\qj";
    else if ((a & Qt::AlignRight) || ((a & Qt::AlignTrailing) && !(a & Qt::AlignAbsolute))) body_ += "\\qr";
    have_run_ = false;   // every paragraph states its runs in full
}

void Writer::write_block(const QTextBlock& block)
{
    write_paragraph_header(block);
    bool empty = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) continue;
        const QTextCharFormat f = fragment.charFormat();
        const QString text = fragment.text();
        empty = false;
        if (f.objectType() == opaque_object_type || (f.isImageFormat() && f.hasProperty(picture_data))) {
            for (const QChar c : text) {
                if (c != QChar::ObjectReplacementCharacter) continue;
                if (f.objectType() == opaque_object_type) body_ += f.property(opaque_group).toByteArray();
                else write_picture(f);
            }
            continue;
        }
        const RunState s = state_of(f);
        write_run_header(s);
        write_text(text, s.symbol);
    }
    if (empty) write_run_header(state_of(block.charFormat()));
    body_ += "\\par\n";
}

QByteArray Writer::run()
{
    font_index(default_family(), false);
    body_.reserve(document_.characterCount() * 3 + 256);
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) write_block(block);

    QByteArray out;
    out.reserve(body_.size() + 256 + static_cast<qsizetype>(fonts_.size()) * 48);
    out += "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        append_word(out, "{\\f", static_cast<int>(i));
        out += fonts_[i].second ? "\\fnil\\fcharset2 " : "\\fnil\\fcharset134 ";
        append_escaped_name(out, fonts_[i].first);
        out += ";}";
    }
    out += "}\n{\\colortbl ;";
    for (const quint32 bgr : colours_) {
        append_word(out, "\\red", int(bgr & 0xFF));
        append_word(out, "\\green", int((bgr >> 8) & 0xFF));
        append_word(out, "\\blue", int((bgr >> 16) & 0xFF));
        out += ';';
    }
    out += "}\n";
    out += body_;
    out += "}\n";
    return out;
}

void Writer::append_escaped_name(QByteArray& out, const QString& name)
{
    for (const QChar qc : name) {
        const char16_t u = qc.unicode();
        if (u == ';' || u < 0x20) continue;
        if (u < 0x7F) {
            if (u == '\\' || u == '{' || u == '}') out += '\\';
            out += char(u);
        } else if (const quint16 code = gbk_code(u); code != 0) {
            if (code > 0xFF) append_hex_byte(out, code >> 8);
            append_hex_byte(out, code & 0xFF);
        } else {
            append_unicode(out, u);
        }
    }
}

}  // namespace

QByteArray write_rtf(const QTextDocument& document)
{
    Writer writer(document);
    return writer.run();
}

}  // namespace platform::rtf
