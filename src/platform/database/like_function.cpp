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
template <typename CodePoints>
void fold_into(const CodePoints& text, bool pattern, std::vector<char32_t>& out)
{
    out.clear();
    for (char32_t c : text) {
        if (pattern && c == U'%')
            out.push_back(any_run);
        else if (pattern && c == U'_')
            out.push_back(any_one);
        else if (c < 0x80)
            out.push_back(c >= U'A' && c <= U'Z' ? c + 32 : c);
        else
            out.push_back(fold(c));
    }
}

std::vector<char32_t> folded(QStringView text, bool pattern)
{
    std::vector<char32_t> out;
    out.reserve(std::size_t(text.size()));
    fold_into(text.toUcs4(), pattern, out);
    return out;
}

// The code points of UTF-8 text as SQLite stores it (valid UTF-8; anything
// else becomes U+FFFD, one per byte).
class Utf8 {
public:
    Utf8(const unsigned char* bytes, int size) : bytes_(bytes), size_(size) {}
    class Iterator {
    public:
        Iterator(const unsigned char* p, const unsigned char* end) : p_(p), end_(end) { read(); }
        char32_t operator*() const { return current_; }
        Iterator& operator++()
        {
            p_ += length_;
            read();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return p_ != other.p_; }

    private:
        void read()
        {
            if (p_ >= end_) {
                p_ = end_;
                return;
            }
            const unsigned char b = *p_;
            int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
            if (extra < 0 || end_ - p_ <= extra) {
                current_ = 0xFFFD;
                length_ = 1;
                return;
            }
            char32_t c = extra == 0 ? b : b & (0x3F >> extra);
            for (int i = 1; i <= extra; ++i) {
                if ((p_[i] & 0xC0) != 0x80) {
                    current_ = 0xFFFD;
                    length_ = 1;
                    return;
                }
                c = (c << 6) | (p_[i] & 0x3F);
            }
            current_ = c;
            length_ = extra + 1;
        }
        const unsigned char* p_;
        const unsigned char* end_;
        char32_t current_ = 0;
        int length_ = 1;
    };
    Iterator begin() const { return {bytes_, bytes_ + size_}; }
    Iterator end() const { return {bytes_ + size_, bytes_ + size_}; }

private:
    const unsigned char* bytes_;
    int size_;
};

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
    // The folded pattern is made once per statement and kept by SQLite, which
    // may also drop it at once (then it is made again for the next row).
    std::vector<char32_t> made;
    const auto* pattern = static_cast<const std::vector<char32_t>*>(sqlite3_get_auxdata(context, 0));
    if (!pattern) {
        fold_into(Utf8(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0])), true, made);
        pattern = &made;
        sqlite3_set_auxdata(context, 0, new std::vector<char32_t>(made),
                            [](void* p) { delete static_cast<std::vector<char32_t>*>(p); });
    }
    thread_local std::vector<char32_t> text;
    fold_into(Utf8(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1])), false, text);
    sqlite3_result_int(context, matches(*pattern, text) ? 1 : 0);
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
