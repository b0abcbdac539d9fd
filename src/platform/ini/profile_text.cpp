#include "platform/ini/profile_text.h"

#include "platform/gbk/gbk.h"

namespace platform::ini {
namespace {

bool is_blank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

char16_t ascii_lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Splits off the next line; false at the end of the bytes. Line ends are LF or
// CRLF; GBK trail bytes are never below 0x40, so a raw search is safe.
bool next_line(QByteArrayView bytes, qsizetype& pos, LineSpan& line)
{
    if (pos >= bytes.size())
        return false;
    line.begin = pos;
    const qsizetype lf = bytes.indexOf('\n', pos);
    if (lf < 0) {
        line.end = line.next = bytes.size();
    } else {
        line.next = lf + 1;
        line.end = lf > pos && bytes[lf - 1] == '\r' ? lf - 1 : lf;
    }
    pos = line.next;
    return true;
}

enum class LineKind { other, section, entry };

struct ParsedLine {
    LineKind kind = LineKind::other;
    QString name;
    qsizetype equals_at = 0; // entry: raw offset of its '='
};

ParsedLine parse_line(QByteArrayView bytes, const LineSpan& line)
{
    ParsedLine parsed;
    qsizetype first = line.begin;
    while (first < line.end && (bytes[first] == ' ' || bytes[first] == '\t'))
        ++first;
    if (first == line.end || bytes[first] == ';')
        return parsed;

    if (bytes[first] == '[') {
        // ']' (0x5D) may be a GBK trail byte: look for it in the decoded text.
        const QString rest = gbk::decode(bytes.sliced(first + 1, line.end - first - 1));
        const qsizetype close = rest.indexOf(u']');
        if (close >= 0) {
            parsed.kind = LineKind::section;
            parsed.name = trim_blanks(QStringView(rest).first(close)).toString();
        }
        return parsed;
    }

    // '=' (0x3D) is never part of a GBK character, so the first raw '=' is the
    // first '=' of the decoded line as well.
    const qsizetype equals = bytes.sliced(first, line.end - first).indexOf('=');
    if (equals < 0)
        return parsed;
    parsed.kind = LineKind::entry;
    parsed.equals_at = first + equals;
    parsed.name = trim_blanks(gbk::decode(bytes.sliced(first, equals))).toString();
    return parsed;
}

} // namespace

QStringView trim_blanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && is_blank(text[begin].unicode()))
        ++begin;
    while (end > begin && is_blank(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

bool same_name(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i].unicode()) != ascii_lower(b[i].unicode()))
            return false;
    }
    return true;
}

ProfileMatch find_entry(QByteArrayView bytes, QStringView section, QStringView key)
{
    const QStringView wanted_section = trim_blanks(section);
    const QStringView wanted_key = trim_blanks(key);
    ProfileMatch match;
    bool inside = false;
    qsizetype pos = 0;
    LineSpan line;
    while (next_line(bytes, pos, line)) {
        const ParsedLine parsed = parse_line(bytes, line);
        if (parsed.kind == LineKind::section) {
            if (inside)
                break; // only the first section of that name counts
            if (same_name(parsed.name, wanted_section)) {
                inside = true;
                match.section_found = true;
                match.section_tail = line;
            }
            continue;
        }
        if (!inside || parsed.kind != LineKind::entry)
            continue;
        match.section_tail = line;
        if (!match.key_found && same_name(parsed.name, wanted_key)) {
            match.key_found = true;
            qsizetype value_begin = parsed.equals_at + 1;
            while (value_begin < line.end && (bytes[value_begin] == ' ' || bytes[value_begin] == '\t'))
                ++value_begin;
            match.value_begin = value_begin;
            match.value_end = line.end;
            match.value = trim_blanks(gbk::decode(bytes.sliced(value_begin, line.end - value_begin))).toString();
        }
    }
    return match;
}

} // namespace platform::ini
