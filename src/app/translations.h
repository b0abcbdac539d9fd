#pragma once
// Qt's own texts (the standard buttons, the file, font and colour dialogs) in
// Chinese, from the translations Debian installs with qt6-translations-l10n.
#include <QString>

namespace app {

// Loads qtbase_zh_CN from folder (empty: Qt's translations folder) into the
// running application. A missing or unreadable file is no error: Qt's own
// English texts stay. True when the translation was installed.
bool install_standard_translations(const QString& folder = QString());

} // namespace app
