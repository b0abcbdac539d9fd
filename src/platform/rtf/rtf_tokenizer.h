#pragma once
// Splits RTF bytes into tokens: group braces, control words with their
// parameters, control symbols, \'hh bytes, text runs and \bin data. It only
// tokenizes; what a token means is the reader's business. Malformed input
// never stops it: a stray backslash, bad hex or an overlong number gives
// the nearest sensible token.
#include <cstdint>
#include <string_view>

namespace platform::rtf {

enum class TokenKind { end, group_open, group_close, control_word, control_symbol, hex_byte, text, binary };

struct Token {
    TokenKind kind = TokenKind::end;
    std::string_view word;    // control word letters; text run; binary data
    bool has_param = false;
    int param = 0;            // clamped to the int range
    char symbol = 0;          // control symbol character
    std::uint8_t byte = 0;    // hex_byte value
    std::size_t offset = 0;   // where the token starts in the input
};

class Tokenizer {
public:
    explicit Tokenizer(std::string_view input) : input_(input) {}

    Token next();
    std::size_t offset() const { return pos_; }
    std::string_view input() const { return input_; }

    static constexpr std::size_t max_word_length = 32;

private:
    std::string_view input_;
    std::size_t pos_ = 0;
    std::size_t pending_binary_ = 0;   // bytes of \bin data that follow
};

}  // namespace platform::rtf
