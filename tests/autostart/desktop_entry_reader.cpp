#include "desktop_entry_reader.h"

namespace autostart_test {

namespace {

std::optional<QString> unescape_string(const QString& raw)
{
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size())
            return std::nullopt;
        switch (raw[i].unicode()) {
        case u's': out += u' '; break;
        case u'n': out += u'\n'; break;
        case u't': out += u'\t'; break;
        case u'r': out += u'\r'; break;
        case u'\\': out += u'\\'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

bool reserved(QChar c)
{
    return QStringLiteral(" \t\n\"'\\><~|&;$*?#()`").contains(c);
}

// %% becomes %; any other field code is an error here.
std::optional<QString> expand_field_codes(const QString& argument)
{
    QString out;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] != u'%') {
            out += argument[i];
            continue;
        }
        if (i + 1 < argument.size() && argument[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        return std::nullopt;
    }
    return out;
}

} // namespace

std::optional<QString> entry_value(const QByteArray& file, const QString& key)
{
    bool in_group = false;
    for (const QString& line : QString::fromUtf8(file).split(u'\n')) {
        if (line.startsWith(u'[')) {
            in_group = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (in_group && line.startsWith(key + u'='))
            return unescape_string(line.mid(key.size() + 1));
    }
    return std::nullopt;
}

std::optional<QStringList> exec_arguments(const QString& exec)
{
    QStringList arguments;
    qsizetype i = 0;
    while (i < exec.size()) {
        if (exec[i] == u' ') {
            ++i;
            continue;
        }
        QString argument;
        if (exec[i] == u'"') {
            ++i;
            bool closed = false;
            while (i < exec.size()) {
                const QChar c = exec[i++];
                if (c == u'"') {
                    closed = true;
                    break;
                }
                if (c == u'\\') {
                    if (i == exec.size())
                        return std::nullopt;
                    const QChar next = exec[i++];
                    if (next != u'"' && next != u'`' && next != u'$' && next != u'\\')
                        return std::nullopt;
                    argument += next;
                    continue;
                }
                if (c == u'`' || c == u'$')
                    return std::nullopt;   // must be escaped inside quotes
                argument += c;
            }
            if (!closed || (i < exec.size() && exec[i] != u' '))
                return std::nullopt;
        } else {
            while (i < exec.size() && exec[i] != u' ') {
                if (reserved(exec[i]))
                    return std::nullopt;
                argument += exec[i++];
            }
        }
        const std::optional<QString> expanded = expand_field_codes(argument);
        if (!expanded)
            return std::nullopt;
        arguments << *expanded;
    }
    return arguments;
}

} // namespace autostart_test
