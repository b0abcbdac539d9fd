#include "platform/database/like_function.h"

#include "platform/database/sqlcipher.h"

#include <QChar>
#include <QList>
#include <QString>

#include <vector>

namespace platform::sqlite {

namespace {

// Outside Unicode: the pattern's wildcards, never equal to a character.
constexpr char32_t any_run = 0x110000;
constexpr char32_t any_one = 0x110001;

// A character as compared: case-folded, and a full-width form of an ASCII
// character taken as that character ("ＡＢＣ" is "abc").
char32_t fold(char32_t c)
{
    c = QChar::toCaseFolded(c);
    if (c >= 0xFF01 && c <= 0xFF5E)
        c = QChar::toCaseFolded(c - 0xFEE0);
    return c;
}

// Code points as compared; in a pattern the ASCII % and _ become wildcards
// (their full-width forms stay characters).
std::vector<char32_t> folded(QStringView text, bool pattern)
{
    std::vector<char32_t> out;
    out.reserve(std::size_t(text.size()));
    for (char32_t c : text.toUcs4()) {
        if (pattern && c == U'%')
            out.push_back(any_run);
        else if (pattern && c == U'_')
            out.push_back(any_one);
        else
            out.push_back(fold(c));
    }
    return out;
}

bool matches(const std::vector<char32_t>& p, const std::vector<char32_t>& t)
{
    // The usual walk with one remembered %: on a mismatch the last % takes
    // one more character. Linear in the text for each %, never recursive.
    std::size_t pi = 0, ti = 0;
    std::size_t star = std::size_t(-1), star_text = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == any_run) {
            star = pi++;
            star_text = ti;
        } else if (pi < p.size() && (p[pi] == any_one || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (star != std::size_t(-1)) {
            pi = star + 1;
            ti = ++star_text;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == any_run)
        ++pi;
    return pi == p.size();
}

QStringView utf8_view(sqlite3_value* value, QString& holder)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    holder = QString::fromUtf8(bytes, sqlite3_value_bytes(value));
    return holder;
}

void like_function(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The same bound on patterns as SQLite's own LIKE.
    const int limit = sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1);
    if (sqlite3_value_bytes(argv[0]) > limit) {
        sqlite3_result_error(context, "LIKE pattern too complex", -1);
        return;
    }
    QString pattern_holder, text_holder;
    const QStringView pattern = utf8_view(argv[0], pattern_holder);
    const QStringView text = utf8_view(argv[1], text_holder);
    sqlite3_result_int(context, like_matches(pattern, text) ? 1 : 0);
}

} // namespace

bool like_matches(QStringView pattern, QStringView text)
{
    return matches(folded(pattern, true), folded(text, false));
}

bool register_like(sqlite3* db)
{
    return db
           && sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      like_function, nullptr, nullptr)
                  == SQLITE_OK;
}

} // namespace platform::sqlite
