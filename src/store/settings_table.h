#pragma once
// Every key of config.ini in one table: the section it lives in, its name as
// the file stores it, and what a reader gets when the key is missing. Values
// are text; numbers decimal, switches "1" or "0". Every reader and writer of
// the file names its keys from here.
#include <QStringView>

namespace store {

struct Setting {
    QStringView section;
    QStringView key;
    // The value of a missing key. Two defaults depend on the running program
    // and are given by their reader: the window size (the main window's
    // design size) and the floating icon picture (ico/2.jpg in the program
    // folder).
    QStringView fallback;
};

namespace settings {

// PFSZ: the look.
inline constexpr Setting skin{u"PFSZ", u"PF", u"1"};             // a built-in skin's number, or a skin file's path
inline constexpr Setting skin_effects{u"PFSZ", u"TX", u"0"};     // "1": effects on
inline constexpr Setting transparency{u"PFSZ", u"TM", u"255"};   // the transparency slider's position

// KNSZ: the function switches and the floating icon's picture.
inline constexpr Setting keep_window_size{u"KNSZ", u"BKBC", u"0"};
inline constexpr Setting floating_icon{u"KNSZ", u"PFTB", u"0"};
inline constexpr Setting start_with_session{u"KNSZ", u"KJQD", u"0"};
inline constexpr Setting floating_picture{u"KNSZ", u"FDTB", u""};   // default: ico/2.jpg in the program folder

// BKKG: the window's outer size, kept while KNSZ BKBC is on.
inline constexpr Setting window_width{u"BKKG", u"KD", u""};    // default: the design width
inline constexpr Setting window_height{u"BKKG", u"GD", u""};   // default: the design height

// FWJL: the last visit.
inline constexpr Setting last_catalog{u"FWJL", u"FL", u""};
inline constexpr Setting last_record{u"FWJL", u"WZ", u""};
inline constexpr Setting last_caret{u"FWJL", u"ZB", u""};

// BJCS: the editor defaults of the format settings dialog.
inline constexpr Setting keep_format{u"BJCS", u"SFKQBCYS", u"0"};   // "1": kept and applied at start-up
inline constexpr Setting format_size{u"BJCS", u"DX", u"12"};
inline constexpr Setting format_font_name{u"BJCS", u"ZTMC", u"宋体"};
inline constexpr Setting format_text_colour{u"BJCS", u"WBYS", u"0"};          // 0x00BBGGRR as decimal text
inline constexpr Setting format_background{u"BJCS", u"BJYS", u"16777215"};    // 0x00BBGGRR as decimal text
inline constexpr Setting format_line_height{u"BJCS", u"HG", u"0"};
inline constexpr Setting format_bullets{u"BJCS", u"XMSY", u"0"};              // "1": bulleted
inline constexpr Setting format_first_indent{u"BJCS", u"SHSJ", u"10"};
inline constexpr Setting format_other_indent{u"BJCS", u"FSHSJ", u"0"};
inline constexpr Setting format_right_indent{u"BJCS", u"YSJ", u"0"};
inline constexpr Setting format_alignment{u"BJCS", u"DQFS", u"1"};           // 1 left, 2 centre, 3 right

// SJKSZ: the password that opens the notebook; read, never written.
inline constexpr Setting database_key{u"SJKSZ", u"SJKMM", u"torvek5381.."};

inline constexpr Setting all[] = {
    skin, skin_effects, transparency,
    keep_window_size, floating_icon, start_with_session, floating_picture,
    window_width, window_height,
    last_catalog, last_record, last_caret,
    keep_format, format_size, format_font_name, format_text_colour, format_background, format_line_height,
    format_bullets, format_first_indent, format_other_indent, format_right_indent, format_alignment,
    database_key,
};

} // namespace settings
} // namespace store
