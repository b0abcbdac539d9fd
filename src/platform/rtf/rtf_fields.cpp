#include "platform/rtf/rtf_fields.h"

namespace platform::rtf {

namespace {

bool is_space(QChar c) { return c == u' ' || c == u'\t' || c == QChar::LineSeparator; }

// An argument of a field instruction from `at`: quoted (with \\ and \" as
// a backslash and a quote) or up to the next space.
QString argument(QStringView s, qsizetype& at)
{
    while (at < s.size() && is_space(s[at])) ++at;
    QString out;
    if (at < s.size() && s[at] == u'"') {
        for (++at; at < s.size(); ++at) {
            const QChar c = s[at];
            if (c == u'"') {
                ++at;
                break;
            }
            if (c == u'\\' && at + 1 < s.size() && (s[at + 1] == u'\\' || s[at + 1] == u'"')) ++at;
            out += s[at];
        }
        return out;
    }
    while (at < s.size() && !is_space(s[at])) out += s[at++];
    return out;
}

}  // namespace

QString hyperlink_target(QStringView instruction)
{
    const QStringView s = instruction.trimmed();
    const QLatin1StringView word("HYPERLINK");
    if (!s.startsWith(word, Qt::CaseInsensitive)) return {};
    if (s.size() > word.size() && !is_space(s[word.size()]) && s[word.size()] != u'"') return {};
    QString target, place;
    qsizetype at = word.size();
    while (at < s.size()) {
        while (at < s.size() && is_space(s[at])) ++at;
        if (at >= s.size()) break;
        if (s[at] == u'\\' && at + 1 < s.size() && s[at + 1] != u'\\') {
            // a switch: \l takes the place in the target, \o and \t an argument
            // that is not kept, the others none
            const QChar which = s[at + 1].toLower();
            at += 2;
            if (which == u'l') place = argument(s, at);
            else if (which == u'o' || which == u't') argument(s, at);
            continue;
        }
        const QString a = argument(s, at);
        if (target.isEmpty()) target = a;
    }
    if (!place.isEmpty()) target += u'#' + place;
    return target;
}

void append_escaped(QByteArray& out, QStringView text)
{
    for (const QChar qc : text) {
        const char16_t u = qc.unicode();
        if (u == u'\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator) {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x7F) {
            if (u == '\\' || u == '{' || u == '}') out += '\\';
            out += char(u);
        } else if (u >= 0x20) {
            out += "\\u";
            out += QByteArray::number(static_cast<short>(u));
            out += '?';
        }
    }
}

QByteArray hyperlink_field_start(const QString& target)
{
    QByteArray out = "{\\field{\\*\\fldinst{HYPERLINK \"";
    QString quoted;
    quoted.reserve(target.size());
    for (const QChar c : target) {
        // in the instruction a backslash and a quote are escaped with a backslash
        if (c == u'\\' || c == u'"') quoted += u'\\';
        quoted += c;
    }
    append_escaped(out, quoted);
    out += "\"}}{\\fldrslt{";
    return out;
}

QByteArray unshown_group(Unshown kind, QStringView text)
{
    QByteArray out = kind == Unshown::hidden ? "{\\v " : "{\\deleted ";
    append_escaped(out, text);
    out += '}';
    return out;
}

}  // namespace platform::rtf
