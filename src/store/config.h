#pragma once
// The settings file config/config.ini of the program folder. Every value is
// read from the file at the moment of use and every write goes to the file at
// once (the ini layer does both). Keys are named from the settings table.
#include "store/settings_table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace platform {
class IniFile;
}

namespace store {

platform::IniFile config();
// The settings file's path, and whether it is too large to be read or
// written at all (then every key reads as its default and nothing is stored).
QString config_file();
bool config_too_large();

// A setting read as a decimal integer: leading digits as C's strtol reads them,
// an empty text or one without digits gives 0.
long long text_to_int(const QString& text);

// A setting's value, or the table's default when it is missing.
QString config_text(const Setting& setting);
long long config_int(const Setting& setting);
// The same with a default of the reader's own (for the keys whose default
// depends on the running program).
QString config_text(const Setting& setting, const QString& fallback);
long long config_int(const Setting& setting, const QString& fallback);
// Several settings from one reading of the file, in the order asked, each
// missing one at the table's default.
QStringList config_texts(const QList<Setting>& settings);

bool write_config(const Setting& setting, const QString& value);
// Several keys in one write: all of them or none.
bool write_config_all(const QList<std::pair<Setting, QString>>& settings_and_values);

// The notebook file: data/data.mdb in the program folder.
QString notebook_file();
// The password that opens the notebook: the setting [SJKSZ] SJKMM, or the
// program's default when it is missing. Never written, shown or logged.
QString database_password();

} // namespace store
