#include "platform/rtf/rtf_tokenizer.h"

#include <algorithm>
#include <climits>

namespace platform::rtf {

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Token Tokenizer::next()
{
    Token t;
    const std::size_t n = input_.size();
    if (pending_binary_ > 0) {
        t.kind = TokenKind::binary;
        t.offset = pos_;
        t.word = input_.substr(pos_, pending_binary_);
        pos_ += pending_binary_;
        pending_binary_ = 0;
        return t;
    }
    // line breaks carry no meaning in RTF
    while (pos_ < n && (input_[pos_] == '\r' || input_[pos_] == '\n')) ++pos_;
    t.offset = pos_;
    if (pos_ >= n) return t;

    const char c = input_[pos_];
    if (c == '{') {
        ++pos_;
        t.kind = TokenKind::group_open;
        return t;
    }
    if (c == '}') {
        ++pos_;
        t.kind = TokenKind::group_close;
        return t;
    }
    if (c != '\\') {
        const std::size_t start = pos_;
        while (pos_ < n) {
            const char d = input_[pos_];
            if (d == '\\' || d == '{' || d == '}' || d == '\r' || d == '\n') break;
            ++pos_;
        }
        t.kind = TokenKind::text;
        t.word = input_.substr(start, pos_ - start);
        return t;
    }

    // a backslash
    ++pos_;
    if (pos_ >= n) {
        t.kind = TokenKind::end;
        return t;
    }
    const char d = input_[pos_];
    if (is_letter(d)) {
        const std::size_t start = pos_;
        while (pos_ < n && is_letter(input_[pos_])) ++pos_;
        t.kind = TokenKind::control_word;
        t.word = input_.substr(start, std::min(pos_ - start, max_word_length));
        // optional signed parameter
        bool negative = false;
        if (pos_ < n && input_[pos_] == '-' && pos_ + 1 < n && is_digit(input_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        if (pos_ < n && is_digit(input_[pos_])) {
            long long value = 0;
            while (pos_ < n && is_digit(input_[pos_])) {
                if (value <= INT_MAX) value = value * 10 + (input_[pos_] - '0');
                ++pos_;
            }
            if (negative) value = -value;
            t.has_param = true;
            t.param = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
        }
        if (pos_ < n && input_[pos_] == ' ') ++pos_;
        if (t.word == "bin" && t.has_param && t.param > 0)
            pending_binary_ = std::min<std::size_t>(static_cast<std::size_t>(t.param), n - pos_);
        return t;
    }
    if (d == '\'') {
        ++pos_;
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos_ < n && hex_value(input_[pos_]) >= 0) {
            value = value * 16 + hex_value(input_[pos_]);
            ++pos_;
            ++digits;
        }
        if (digits == 0) {
            // "\'" without hex digits: nothing to give
            t.kind = TokenKind::control_symbol;
            t.symbol = '\'';
            return t;
        }
        t.kind = TokenKind::hex_byte;
        t.byte = static_cast<std::uint8_t>(value);
        return t;
    }
    ++pos_;
    if (d == '\\' || d == '{' || d == '}') {
        t.kind = TokenKind::text;
        t.word = input_.substr(pos_ - 1, 1);
        return t;
    }
    if (d == '\r' || d == '\n') {
        // a backslash before a line break is a paragraph mark
        t.kind = TokenKind::control_word;
        t.word = "par";
        return t;
    }
    t.kind = TokenKind::control_symbol;
    t.symbol = d;
    return t;
}

}  // namespace platform::rtf
