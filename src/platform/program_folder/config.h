#pragma once
// The settings file config/config.ini of the program folder. Every value is
// read from the file at the moment of use and every write goes to the file at
// once (the ini layer does both).
#include <QList>
#include <QString>

#include <utility>

namespace platform {

class IniFile;

IniFile config();

// A setting read as a decimal integer: leading digits as C's strtol reads them,
// an empty text or one without digits gives 0.
long long text_to_int(const QString& text);
long long config_int(const QString& section, const QString& key, const QString& fallback);
QString config_text(const QString& section, const QString& key, const QString& fallback = {});
bool write_config(const QString& section, const QString& key, const QString& value);
// The notebook file: data/data.mdb in the program folder.
QString notebook_file();
// The password that opens the notebook: the setting [SJKSZ] SJKMM, or the
// program's default when it is missing. Never written, shown or logged.
QString database_password();
// Several keys of one section in one write: all of them or none.
bool write_config_all(const QString& section, const QList<std::pair<QString, QString>>& keys_and_values);

} // namespace platform
