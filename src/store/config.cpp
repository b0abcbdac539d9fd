#include "store/config.h"

#include "platform/ini/ini_file.h"
#include "platform/program_folder/program_folder.h"

#include <cerrno>
#include <cstdlib>

namespace store {

using platform::IniFile;
using platform::in_program_folder;

QString config_file() { return in_program_folder(QStringLiteral("config/config.ini")); }

IniFile config() { return IniFile(config_file()); }

bool config_too_large() { return config().too_large(); }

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

QString config_text(const Setting& setting) { return config_text(setting, setting.fallback.toString()); }

long long config_int(const Setting& setting) { return text_to_int(config_text(setting)); }

QString config_text(const Setting& setting, const QString& fallback)
{
    return config().read(setting.section.toString(), setting.key.toString(), fallback);
}

long long config_int(const Setting& setting, const QString& fallback)
{
    return text_to_int(config_text(setting, fallback));
}

QStringList config_texts(const QList<Setting>& settings)
{
    QList<IniFile::Entry> keys;
    keys.reserve(settings.size());
    for (const Setting& s : settings)
        keys.append({s.section.toString(), s.key.toString(), s.fallback.toString()});
    return config().read_all(keys);
}

bool write_config(const Setting& setting, const QString& value)
{
    return config().write(setting.section.toString(), setting.key.toString(), value);
}

bool write_config_all(const QList<std::pair<Setting, QString>>& settings_and_values)
{
    QList<IniFile::Entry> entries;
    entries.reserve(settings_and_values.size());
    for (const auto& [setting, value] : settings_and_values)
        entries.append({setting.section.toString(), setting.key.toString(), value});
    return config().write_all(entries);
}

QString notebook_file() { return in_program_folder(QStringLiteral("data/data.mdb")); }

QString database_password() { return config_text(settings::database_key); }

} // namespace store
