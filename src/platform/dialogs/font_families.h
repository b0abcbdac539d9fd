#pragma once
// The installed font families as the font lists offer them: by plain family
// name, each once. The font database names a family found in several
// foundries "Family [Foundry]", once per foundry; no other program knows
// such a name, so it is never offered or stored.
#include <QString>
#include <QStringList>

namespace platform::dialogs {

// The program's own default family, offered first whether or not it is
// installed: it draws with an installed CJK font and stays the stored name.
inline const QString default_family = QStringLiteral("宋体");

// The families of a list as QFontDatabase::families() gives it: foundry tags
// dropped, duplicates merged, in the list's order, with default_family first.
QStringList plain_family_names(const QStringList& families);

// plain_family_names() of the installed families.
QStringList installed_font_families();

} // namespace platform::dialogs
