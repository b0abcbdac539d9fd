#pragma once
// Reading the text of a Windows profile (INI) file: lines, [section] headers
// and key=value entries, as GetPrivateProfileString sees them. Works on the raw
// GBK bytes so that a writer can change one value and keep every other byte.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform::ini {

// One line of the file: its content is [begin, end), its line end (LF, CRLF or
// nothing on the last line) is [end, next).
struct LineSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

// Where a section and a key were found, for reading and for writing back.
struct ProfileMatch {
    bool section_found = false;
    // The line after which a new key of the section goes: the section's last
    // entry, or its header when it has none.
    LineSpan section_tail;

    bool key_found = false;
    QString value;             // the value, blanks trimmed
    qsizetype value_begin = 0; // the raw value after '=' and its leading blanks ...
    qsizetype value_end = 0;   // ... up to the line end
};

// Finds the first section named `section` and, within it, the first entry
// named `key`. Names match without regard to ASCII case, blanks around them
// trimmed. Lines without '=' (other than headers) and lines starting with ';'
// are not entries.
ProfileMatch find_entry(QByteArrayView bytes, QStringView section, QStringView key);

// Names compare equal ignoring the case of ASCII letters only.
bool same_name(QStringView a, QStringView b);

// The text without leading and trailing blanks (space, tab, CR, VT, FF).
QStringView trim_blanks(QStringView text);

} // namespace platform::ini
