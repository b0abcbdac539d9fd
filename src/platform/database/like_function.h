#pragma once
// The LIKE operator of the notebook's connections: % matches any run of
// characters, _ any one character, and letters match without regard to case
// by Unicode simple case folding (ASCII, full-width, Greek, Cyrillic, ...),
// not only ASCII as SQLite's own; a full-width form of an ASCII character
// matches that character. Characters are whole code points, so a pattern
// never matches half of a character.
#include <QStringView>

struct sqlite3;

namespace platform::sqlite {

// Whether text matches pattern by the rules above (no escape character).
bool like_matches(QStringView pattern, QStringView text);

// Puts like(pattern, text) in place of SQLite's own on the connection.
bool register_like(sqlite3* db);

} // namespace platform::sqlite
