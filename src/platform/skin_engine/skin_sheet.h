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
// A backslash anywhere makes the text unusable: Qt undoes CSS escapes
// ("\75rl(", "u\rl(", "\2a/") before it reads anything, so escapes could
// spell a picture, or the end of a comment, that this reading does not see.
// Without one, Qt reads comments and strings where this reading does.
//
// Declarations may name pictures with url(...). Every url( in a declaration,
// in any case and wherever it stands (in a string or a comment too), must be
// written plainly: url(name) without blanks, brackets, quotes or comments in
// the name, or url("name") / url('name') with the closing bracket right after
// the quote; Qt then reads exactly that name. Each named file is put to the
// reader's test. A declaration with a url( that is not written plainly, that
// names a file the test refuses, or that sets a widget property to a string
// (qproperty-text: "<img src=...>" and qproperty-styleSheet name pictures
// without url) is left out of the sheet, and the rest of the skin stands.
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
    escape,              // a backslash: a CSS escape, which Qt undoes before reading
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
// when one of them is not written plainly (see above).
bool named_pictures(QStringView declaration, QStringList* paths);

} // namespace platform::skin
