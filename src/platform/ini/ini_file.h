#pragma once
// A settings file with the rules of Windows profile files: [sections] and
// key=value lines in GBK, names matched without regard to ASCII case, blanks
// around names and values trimmed, the first matching section and key win.
// Every read looks at the file; every write replaces the whole file at once.
// A UTF-8 byte order mark before the first line (which editors on Windows
// write) is skipped; the file is written without one, in GBK as ever.
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

class IniFile {
public:
    // Files bigger than this are not read (every key gives its fallback) and
    // not written.
    static constexpr qint64 max_size = 1 << 20;

    explicit IniFile(QString path);

    // Whether the file is there and bigger than max_size, so that nothing is
    // read from it or written to it.
    bool too_large() const;

    // The value of the key, or `fallback` when the file, the section or the
    // key is missing or the file cannot be read.
    QString read(const QString& section, const QString& key, const QString& fallback = {}) const;

    // Sets the key, keeping every other line of the file as it was: an
    // existing key's value is replaced in place, a missing key goes after the
    // last key of its section, a missing section at the end of the file, a
    // missing file is created (its folder is not). The new file is written
    // beside the old one and renamed over it, so on false the old file is
    // untouched. Refused (false, nothing written): a name or value with a line
    // break or a character GBK cannot hold, an empty name, a key with '=' or
    // starting with '[' or ';', a section with ']'. A file whose permission
    // bits give no write permission (to its owner, or to anyone when the
    // program runs as root) is left as it is: false.
    bool write(const QString& section, const QString& key, const QString& value);

    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    // Sets several keys in one write of the file: all of them, or (false)
    // none, when any one of them is refused as write() would refuse it.
    bool write_all(const QList<Entry>& entries);
    // The values of several keys from one reading of the file, in the order
    // asked; each entry's value is that key's fallback.
    QStringList read_all(const QList<Entry>& keys) const;

    QString path() const;

private:
    QString path_;
};

} // namespace platform
