#pragma once
// The built-in skins, the custom skin, the skin effects and the skin section
// PFSZ of the settings file.
#include <QString>

class QWidget;

namespace shell {

// Path of built-in skin n: program folder + "/skin/" + n + ".she".
QString builtin_skin_path(int n);
// Detaches the current skin, attaches built-in skin n and stores PF = n.
void apply_builtin_skin(int n);
void apply_skin_2();

// Lets the user pick a skin file (the shared file dialog, opened in skin/s/),
// attaches it and stores its path in PF. A file the engine refuses changes
// neither the look nor PF and is reported; a path the settings file cannot
// hold is used for this run only and the refusal is reported.
void choose_custom_skin(QWidget* parent);

// The skin engine's effects on or off, stored in TX.
void enable_skin_effects();
void disable_skin_effects();

} // namespace shell
