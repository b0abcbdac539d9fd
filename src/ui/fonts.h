#pragma once

namespace ui {

// "宋体" stays the font name the program sets and stores; for drawing it is
// replaced by an installed CJK font. Call once at start, before any window.
void install_font_substitutes();

} // namespace ui
