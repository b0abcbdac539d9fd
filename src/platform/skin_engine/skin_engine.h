#pragma once
// The skin engine: the five calls through which the program dresses itself.
//
// A skin file (".she") is a UTF-8 Qt style sheet of at most max_skin_bytes
// (skin_file.h), with optional marker comments (skin_sheet.h); a declaration
// naming a picture that may not be read is left out. Attaching one sets it as
// the application's style sheet; detaching removes it again. The effects
// switch shows or hides the skin's effects section. Alpha 1..254 makes the
// given window and its menus translucent; 0, 255 and anything outside 0..255
// leave them opaque.
//
// All calls run on the GUI thread, after the QApplication exists.
#include <QString>

class QWidget;

namespace platform::skin {

// Results of SkinH_AttachEx. On any non-zero result nothing has changed.
enum AttachResult : int {
    attached = 0,
    file_missing = 1,     // no such file, or not a regular file
    file_unreadable = 2,  // cannot be opened or read
    file_too_large = 3,   // larger than max_skin_bytes
    sheet_invalid = 4,    // not a usable skin (see skin_sheet.h)
};

} // namespace platform::skin

// Attaches the skin file at path. A .she file carries no password, so the
// password is not used (the program always passes a null pointer).
int SkinH_AttachEx(const QString& path, const char* password);
// Removes the attached skin: the application gets back the style sheet and
// palette it had before. Returns 0.
int SkinH_Detach();
// Effects on (non-zero) or off (0). Kept across attaches. Returns 0.
int SkinH_SetAero(int on);
// Opacity alpha/255 for window's top-level window when alpha is 1..254,
// otherwise opaque. The window also becomes the one whose menus follow
// SkinH_SetMenuAlpha; a window given before is made opaque again.
// Returns 0, or 1 for a null window.
int SkinH_SetWindowAlpha(QWidget* window, int alpha);
// Opacity for the menus of the window given to SkinH_SetWindowAlpha (its menu
// bar's menus and every pop-up menu that belongs to it), by the same rule.
// Returns 0.
int SkinH_SetMenuAlpha(int alpha);
