#include "platform/ini/ini_file.h"

#include "platform/atomic_file/atomic_file.h"
#include "platform/gbk/gbk.h"
#include "platform/ini/profile_text.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

const QByteArray line_end = QByteArrayLiteral("\r\n");
const QByteArray utf8_byte_order_mark = QByteArrayLiteral("\xEF\xBB\xBF");

// The file's bytes, without a leading byte order mark; empty when there is no
// file; nothing when it is there but cannot be read whole (a folder, no
// permission, bigger than max_size).
std::optional<QByteArray> load(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return QByteArray();
    if (!info.isFile() || info.size() > IniFile::max_size)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > IniFile::max_size)
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() > IniFile::max_size)
        return std::nullopt;
    // Kept, the mark would join the first line and hide its section; a write
    // then leaves it out (the file is GBK, which has no such mark).
    if (bytes.startsWith(utf8_byte_order_mark))
        bytes.remove(0, utf8_byte_order_mark.size());
    return bytes;
}

bool fits_on_one_line(const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return false;
    }
    return true;
}

bool can_store_name(const QString& name)
{
    return !ini::trim_blanks(name).isEmpty() && fits_on_one_line(name) && gbk::can_encode(name);
}

bool can_store_key(const QString& key)
{
    const QStringView trimmed = ini::trim_blanks(key);
    return can_store_name(key) && !key.contains(u'=') && !trimmed.startsWith(u'[') && !trimmed.startsWith(u';');
}

bool can_store_value(const QString& value)
{
    return fits_on_one_line(value) && gbk::can_encode(value);
}

bool can_store(const IniFile::Entry& e)
{
    return can_store_name(e.section) && !e.section.contains(u']') && can_store_key(e.key) && can_store_value(e.value);
}

// Whether the file's permission bits let this process write it. The bits are
// read as they stand, not through access(): root may write any file, but a
// settings file its owner made read-only is meant to stay as it is.
bool permits_writing(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return true;   // no file yet: it may be made
    const uid_t uid = ::geteuid();
    if (uid == 0)
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (st.st_uid == uid)
        return (st.st_mode & S_IWUSR) != 0;
    if (st.st_gid == ::getegid())
        return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

QByteArray entry_line(QStringView key, const QString& value)
{
    return gbk::encode(key.toString()) + '=' + gbk::encode(value) + line_end;
}

// The file's bytes with the key set to value.
QByteArray with_value(const QByteArray& old, const QString& section, const QString& key, const QString& value)
{
    const ini::ProfileMatch match = ini::find_entry(old, section, key);
    QByteArray bytes = old;
    if (match.key_found) {
        bytes.replace(match.value_begin, match.value_end - match.value_begin, gbk::encode(value));
    } else if (match.section_found) {
        const ini::LineSpan& tail = match.section_tail;
        const QByteArray ending = tail.end == tail.next ? line_end : QByteArray();
        bytes.insert(tail.next, ending + entry_line(ini::trim_blanks(key), value));
    } else {
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += line_end;
        bytes += '[' + gbk::encode(ini::trim_blanks(section).toString()) + ']' + line_end;
        bytes += entry_line(ini::trim_blanks(key), value);
    }
    return bytes;
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::path() const
{
    return path_;
}

bool IniFile::too_large() const
{
    const QFileInfo info(path_);
    return info.isFile() && info.size() > max_size;
}

QString IniFile::read(const QString& section, const QString& key, const QString& fallback) const
{
    return read_all({Entry{section, key, fallback}}).constFirst();
}

QStringList IniFile::read_all(const QList<Entry>& keys) const
{
    const std::optional<QByteArray> bytes = load(path_);
    QStringList values;
    values.reserve(keys.size());
    for (const Entry& entry : keys) {
        if (!bytes || ini::trim_blanks(entry.section).isEmpty() || ini::trim_blanks(entry.key).isEmpty()) {
            values.append(entry.value);
            continue;
        }
        ini::ProfileMatch match = ini::find_entry(*bytes, entry.section, entry.key);
        values.append(match.key_found ? std::move(match.value) : entry.value);
    }
    return values;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value)
{
    return write_all({Entry{section, key, value}});
}

bool IniFile::write_all(const QList<Entry>& entries)
{
    for (const Entry& entry : entries) {
        if (!can_store(entry))
            return false;
    }
    const std::optional<QByteArray> old = load(path_);
    if (!old || !permits_writing(path_))
        return false;
    QByteArray bytes = *old;
    for (const Entry& entry : entries)
        bytes = with_value(bytes, entry.section, entry.key, entry.value);
    if (bytes.size() > max_size)
        return false;
    if (bytes == *old)
        return true; // already holds the values

    return write_file_atomically(path_, bytes);
}

} // namespace platform
