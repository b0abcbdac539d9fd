#pragma once
// The toolbar's format commands and the preset operations of the size, text
// colour and background menus. Each changes one thing and keeps the rest:
// a style flip or a preset changes one member on every run of the selection
// (each run keeps its own font, size, colour and other style bits), an
// alignment changes only each paragraph's alignment (its bullets and indents
// stay its own). With nothing selected they act at the caret: text typed
// next takes the change, and the caret's paragraph takes the alignment.
#include <QtGlobal>

namespace platform { class RichEdit; }

namespace editor {

// Flips one style bit (platform::style_bold, _italic, _underline): the bit's
// new value is the opposite of what the selection's format reports, and
// every selected character takes that value; nothing else of any run changes.
void flip_selection_style(platform::RichEdit& editor, int bit);

// alignment: 1 left, 2 centre, 3 right, for every paragraph the selection touches.
void align_selection(platform::RichEdit& editor, int alignment);

void set_selection_font_size(platform::RichEdit& editor, int points);
void set_selection_text_colour(platform::RichEdit& editor, quint32 bgr);   // 0x00BBGGRR
void set_editor_background(platform::RichEdit& editor, quint32 bgr);       // the whole editor

// The preset menus' values, colours as 0x00BBGGRR.
namespace presets {
inline constexpr int size_7 = 7;     // 小六
inline constexpr int size_8 = 8;     // 六号
inline constexpr int size_9 = 9;     // 小五
inline constexpr int size_11 = 11;   // 五号
inline constexpr int size_12 = 12;   // 小四
inline constexpr int size_14 = 14;   // 四号
inline constexpr int size_15 = 15;   // 小三

inline constexpr quint32 text_black = 0x000000;
inline constexpr quint32 text_cyan_green = 0x80E000;
inline constexpr quint32 text_sky_blue = 0xFF8800;
inline constexpr quint32 text_orange_yellow = 0x0080FF;
inline constexpr quint32 text_red = 0x0000FF;
inline constexpr quint32 text_blue = 0xFF0000;
inline constexpr quint32 text_white = 0xFFFFFF;

inline constexpr quint32 background_black = 0x000000;
inline constexpr quint32 background_grey = 0x808080;
inline constexpr quint32 background_silver = 0xECECEC;
inline constexpr quint32 background_grey_green = 0x80A080;
inline constexpr quint32 background_yellow_brown = 0x0060C0;
inline constexpr quint32 background_brown_green = 0x008080;
inline constexpr quint32 background_white = 0xFFFFFF;
} // namespace presets

} // namespace editor
