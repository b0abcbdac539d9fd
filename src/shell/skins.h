#pragma once
// The built-in skins and the skin section PFSZ of the settings file.
#include <QString>

namespace shell {

// Path of built-in skin n: program folder + "/skin/" + n + ".she".
QString builtin_skin_path(int n);
// Detaches the current skin, attaches built-in skin n and stores PF = n.
void apply_builtin_skin(int n);
void apply_skin_2();

} // namespace shell
