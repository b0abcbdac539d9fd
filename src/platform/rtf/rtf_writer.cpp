#include "platform/rtf/rtf_writer.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/rtf/code_page.h"
#include "platform/rtf/rtf_fields.h"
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
    const RunState& state_of_index(int format_index, const QTextCharFormat& format);
    void write_run_header(const RunState& state);
    void write_text(QStringView text, bool symbol);
    void write_picture(const QTextFormat& format);
    void open_link(const QString& target);
    void close_link();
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
    RunState run_{0, 24};                  // the character state the reader has at this point
    bool after_word_ = false;              // a control word was written last: text needs a space
    std::unordered_map<int, RunState> states_;   // by the document's format index
    QByteArray last_paragraph_;            // the paragraph words of the last \pard
    bool first_paragraph_ = true;
    QString link_;                         // the target of the link being written
    RunState link_outside_;                // the character state outside its field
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

namespace {

// The control words that take a reader from one character state to the
// other, as a rich-edit control writes them.
QByteArray state_change(const RunState& from, const RunState& to)
{
    QByteArray out;
    if (to.font != from.font) append_word(out, "\\f", to.font);
    if (to.half_points != from.half_points) append_word(out, "\\fs", to.half_points);
    if (to.colour != from.colour) append_word(out, "\\cf", to.colour);
    if (to.highlight != from.highlight) append_word(out, "\\highlight", to.highlight);
    if (to.bold != from.bold) out += to.bold ? "\\b" : "\\b0";
    if (to.italic != from.italic) out += to.italic ? "\\i" : "\\i0";
    if (to.underline != from.underline) out += to.underline ? "\\ul" : "\\ulnone";
    if (to.strike != from.strike) out += to.strike ? "\\strike" : "\\strike0";
    if (to.baseline != from.baseline) {
        if (to.baseline > 0) append_word(out, "\\up", to.baseline);
        else if (to.baseline < 0) append_word(out, "\\dn", -to.baseline);
        else out += "\\up0";
    }
    if (to.vertical != from.vertical) out += to.vertical == 1 ? "\\super" : to.vertical == 2 ? "\\sub" : "\\nosupersub";
    return out;
}

}  // namespace

void Writer::write_run_header(const RunState& s)
{
    if (s == run_) return;
    // only what changes, or \plain and the state from the start when that is shorter
    const QByteArray change = state_change(run_, s);
    const QByteArray from_plain = "\\plain" + state_change(RunState{0, 24}, s);
    body_ += from_plain.size() < change.size() ? from_plain : change;
    after_word_ = true;
    run_ = s;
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
    if (after_word_ && !text.isEmpty()) buffer[n++] = ' ';
    after_word_ = false;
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
    // A paragraph states its format with \pard only where it differs from
    // the paragraph before, as a rich-edit control writes it; the reader keeps
    // the paragraph state from one \par to the next.
    const QTextBlockFormat bf = block.blockFormat();
    const bool bulleted = block.textList() != nullptr;
    const int symbol = bulleted ? font_index(QStringLiteral("Symbol"), true) : 0;
    QByteArray words;
    if (bulleted) {
        append_word(words, "{\\*\\pn\\pnlvlblt\\pnf", symbol);
        append_word(words, "\\pnindent", std::clamp(bf.intProperty(bullet_indent), 0, 31680));
        words += "{\\pntxtb\\'b7}}";
    }
    const int first = static_cast<int>(std::lround(bf.textIndent() * twips_per_pixel));
    const int left = static_cast<int>(std::lround(bf.leftMargin() * twips_per_pixel));
    const int right = static_cast<int>(std::lround(bf.rightMargin() * twips_per_pixel));
    if (first) append_word(words, "\\fi", std::clamp(first, -31680, 31680));
    if (left) append_word(words, "\\li", std::clamp(left, -31680, 31680));
    if (right) append_word(words, "\\ri", std::clamp(right, -31680, 31680));
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) words += "\\qc";
    else if (a & Qt::AlignJustify) words += "\\qj";
    else if ((a & Qt::AlignRight) || ((a & Qt::AlignTrailing) && !(a & Qt::AlignAbsolute))) words += "\\qr";

    const bool same = !first_paragraph_ && words == last_paragraph_;
    first_paragraph_ = false;
    if (!same) {
        body_ += "\\pard";
        after_word_ = true;
    }
    if (bulleted) {
        // the bullet as text for readers that do not know \pn
        append_word(body_, "{\\pntext\\f", symbol);
        body_ += "\\'b7\\tab}";
        after_word_ = false;
    }
    if (!same) {
        body_ += words;
        if (!words.isEmpty()) after_word_ = !words.endsWith('}');
        last_paragraph_ = std::move(words);
    }
}

const RunState& Writer::state_of_index(int format_index, const QTextCharFormat& format)
{
    // each of the document's formats is turned into a state once
    const auto found = states_.find(format_index);
    if (found != states_.end()) return found->second;
    return states_.emplace(format_index, state_of(format)).first->second;
}

void Writer::open_link(const QString& target)
{
    // the reader takes the field's groups off again: outside it the state
    // is the one before it
    link_ = target;
    link_outside_ = run_;
    body_ += hyperlink_field_start(target);
    after_word_ = false;
}

void Writer::close_link()
{
    if (link_.isEmpty()) return;
    body_ += field_end;
    link_.clear();
    run_ = link_outside_;
    after_word_ = false;
}

void Writer::write_block(const QTextBlock& block)
{
    write_paragraph_header(block);
    bool empty = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) continue;
        const QTextCharFormat f = fragment.charFormat();
        empty = false;
        const bool object = f.objectType() == opaque_object_type || (f.isImageFormat() && f.hasProperty(picture_data));
        const QString target = !object && f.isAnchor() ? f.anchorHref() : QString();
        if (target != link_) {
            close_link();
            if (!target.isEmpty()) open_link(target);
        }
        if (object) {
            const QString text = fragment.text();
            for (const QChar c : text) {
                if (c != QChar::ObjectReplacementCharacter) continue;
                if (f.objectType() == opaque_object_type) body_ += f.property(opaque_group).toByteArray();
                else write_picture(f);
                after_word_ = false;
            }
            continue;
        }
        const RunState& s = state_of_index(fragment.charFormatIndex(), f);
        write_run_header(s);
        write_text(fragment.text(), s.symbol);
    }
    close_link();
    // an empty paragraph keeps the format that text typed there would take
    if (empty) write_run_header(state_of_index(block.charFormatIndex(), block.charFormat()));
    body_ += "\\par\n";
    after_word_ = false;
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
