#pragma once
// Names for the cases of parameterised suites. GoogleTest takes only
// letters, digits and '_' in a name; the cases describe themselves in words.
#include <string>
#include <string_view>

// The text with every character other than an ASCII letter or digit made '_'.
inline std::string test_name(std::string_view text)
{
    std::string name(text);
    for (char& c : name) {
        const bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter_or_digit)
            c = '_';
    }
    return name;
}

// Name generators for INSTANTIATE_TEST_SUITE_P: each case after its `what`
// (a description in words) or its `name` (already a valid name).
inline constexpr auto named_by_what = [](const auto& info) { return test_name(info.param.what); };
inline constexpr auto named_by_name = [](const auto& info) { return std::string(info.param.name); };
