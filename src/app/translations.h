#pragma once
// Qt's own texts (the standard buttons, the file, font and colour dialogs) in
// Chinese, from the translations Debian installs with qt6-translations-l10n,
// completed by a few texts of our own that Debian's catalogue lacks; dates
// and sizes in Qt's dialogs follow the Chinese locale.
#include <QString>

namespace app {

// Makes Chinese (China) the default locale, installs our own texts and loads
// qtbase_zh_CN from folder (empty: Qt's translations folder) into the running
// application. A missing or unreadable file is no error: Qt's own English
// texts stay. True when Qt's translation was installed.
bool install_standard_translations(const QString& folder = QString());

} // namespace app
