#include "platform/program_folder/config.h"

#include "platform/ini/ini_file.h"
#include "platform/program_folder/program_folder.h"

#include <cerrno>
#include <cstdlib>

namespace platform {

IniFile config() { return IniFile(in_program_folder(QStringLiteral("config/config.ini"))); }

long long text_to_int(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(bytes.constData(), &end, 10);
    if (errno == ERANGE || end == bytes.constData())
        return 0;
    return value;
}

long long config_int(const QString& section, const QString& key, const QString& fallback)
{
    return text_to_int(config().read(section, key, fallback));
}

QString config_text(const QString& section, const QString& key, const QString& fallback)
{
    return config().read(section, key, fallback);
}

bool write_config(const QString& section, const QString& key, const QString& value)
{
    return config().write(section, key, value);
}

bool write_config_all(const QString& section, const QList<std::pair<QString, QString>>& keys_and_values)
{
    QList<IniFile::Entry> entries;
    for (const auto& [key, value] : keys_and_values)
        entries.append({section, key, value});
    return config().write_all(entries);
}

QString notebook_file() { return in_program_folder(QStringLiteral("data/data.mdb")); }

QString database_password()
{
    return config_text(QStringLiteral("SJKSZ"), QStringLiteral("SJKMM"), QStringLiteral("torvek5381.."));
}

} // namespace platform
