#pragma once
#include <QByteArray>
#include <QString>

#include <ostream>

#include "platform/rich_edit/rich_edit.h"
#include "support/qstring_printer.h"

namespace platform {
inline bool operator==(const CharFormat& a, const CharFormat& b)
{
    return a.font_name == b.font_name && a.size == b.size && a.line_height == b.line_height && a.style == b.style
           && a.colour == b.colour;
}
inline bool operator==(const ParaFormat& a, const ParaFormat& b)
{
    return a.bullets == b.bullets && a.first_indent == b.first_indent && a.other_indent == b.other_indent
           && a.right_indent == b.right_indent && a.alignment == b.alignment;
}
inline void PrintTo(const CharFormat& f, std::ostream* os)
{
    *os << "{" << f.font_name.toStdString() << ", " << f.size << ", " << f.line_height << ", " << f.style << ", 0x"
        << std::hex << f.colour << std::dec << "}";
}
inline void PrintTo(const ParaFormat& f, std::ostream* os)
{
    *os << "{" << f.bullets << ", " << f.first_indent << ", " << f.other_indent << ", " << f.right_indent << ", "
        << f.alignment << "}";
}
}  // namespace platform

namespace rich_edit_test {
QString fixture_text(const QString& name);   // an RTF fixture as the database would hold it
}
