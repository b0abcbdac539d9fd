#pragma once

namespace ui {

// "宋体" stays the font name the program sets and stores; for drawing it is
// replaced by an installed CJK font. Call once at start, before any window.
void install_font_substitutes();

// The desktop font of the program's windows (menus, dialogs, lists): 宋体 9 pt,
// as the Chinese desktop the program was made for draws them.
void install_application_font();

} // namespace ui
