#pragma once
// Reading a skin file's text.
//
// A skin is a Qt style sheet in UTF-8 (a byte order mark is allowed). Three
// kinds of marker comment may stand between rules, never inside one:
//
//   /* @effects */ ... /* @end-effects */
//       the rules between them are the effects section, shown only while the
//       effects switch is on; there may be several such sections.
//   /* @palette window: #23272e; window-text: #d7dae0; link: #8ab4f8 */
//       application palette colours for what a style sheet cannot reach
//       (links in labels, place-holder text, natively drawn frames, windows
//       no rule names). The roles are window, window-text, button,
//       button-text, light, midlight, mid, dark, shadow, alternate-base,
//       tooltip-base, tooltip-text, link, link-visited and placeholder-text;
//       base and text are refused, as the note editor draws with them.
//       Palette colours hold whether the effects are on or off.
//
// Qt says nothing about a style sheet it cannot parse, so the text is checked
// here: comments, strings, brackets and braces balanced, no block inside a
// block, every rule with a selector, every declaration "property: value",
// no text after the last rule, no unknown marker, and at least one rule.
//
// Declarations may name pictures with url(...). Each named file is put to the
// reader's test; a declaration that names a file the test refuses, or names
// one with CSS escapes (which could hide any name), is left out of the sheet,
// and the rest of the skin stands.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace platform::skin {

enum class SheetFault {
    none,
    bad_encoding,        // not UTF-8, or holds a NUL character
    no_rules,            // empty, or only comments and blanks
    open_comment,        // a comment that never ends
    open_string,         // a string that never ends, or runs past its line
    unbalanced_brackets, // ( ) or [ ] do not pair up
    unbalanced_braces,   // { } do not pair up, or a block inside a block
    stray_text,          // text that belongs to no rule, or a rule without selector
    bad_declaration,     // a declaration that is not "property: value"
    bad_marker,          // unknown @ marker, a marker inside a rule, or effects not closed
    bad_palette,         // a palette marker with an unknown role or colour
};

struct SkinSheet {
    QString base;    // every rule outside the effects sections
    QString effects; // the rules inside them
    QList<std::pair<QPalette::ColorRole, QColor>> palette;
};

struct SheetReading {
    SheetFault fault = SheetFault::none;
    SkinSheet sheet; // meaningful only without a fault
};

// Whether a picture a skin names may be read; empty: every one may.
using PictureTest = std::function<bool(const QString& path)>;

SheetReading read_skin_sheet(const QByteArray& bytes, const PictureTest& may_read_picture = {});

// The files that the url(...) terms of a declaration name, in order; false
// when one of them is written with escapes.
bool named_pictures(QStringView declaration, QStringList* paths);

} // namespace platform::skin
