// Reading a skin's text: what is accepted, what is refused and why, and how
// the effects section and palette colours are taken apart.
#include <gtest/gtest.h>

#include "platform/skin_engine/skin_sheet.h"
#include "support/test_name.h"

namespace {

using platform::skin::read_skin_sheet;
using platform::skin::SheetFault;

struct SheetCase {
    const char* name;
    QByteArray text;
    SheetFault fault;
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class SheetFaults : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetFaults, AreFoundBeforeAnythingIsApplied)
{
    EXPECT_EQ(read_skin_sheet(GetParam().text).fault, GetParam().fault) << GetParam().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SheetFaults,
    ::testing::Values(
        SheetCase{"one_rule", "QLabel { color: #101010; }", SheetFault::none},
        SheetCase{"last_declaration_without_semicolon", "QLabel { color: #101010 }", SheetFault::none},
        SheetCase{"empty_block", "QLabel { }", SheetFault::none},
        SheetCase{"byte_order_mark", "\xEF\xBB\xBFQLabel { color: red; }", SheetFault::none},
        SheetCase{"chinese_comment", "/* 黑炫静目 */ QLabel { color: red; }", SheetFault::none},
        SheetCase{"braces_in_string", "QLabel[text=\"{;}\"] { color: red; }", SheetFault::none},
        SheetCase{"braces_in_comment", "QLabel { /* } { */ color: red; }", SheetFault::none},
        SheetCase{"semicolon_in_url", "QLabel { background-image: url(\"a;b.png\"); }", SheetFault::none},
        SheetCase{"gradient", "QLabel { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #fff, stop: 1 #000); }",
                  SheetFault::none},
        SheetCase{"sub_controls_and_states", "QComboBox::drop-down:!editable:hover, QToolButton[popupMode=\"1\"] { width: 0px; }",
                  SheetFault::none},
        SheetCase{"two_effects_sections", "/* @effects */ A { b: c; } /* @end-effects */ D { e: f; } /* @effects */ G { h: i; } /* @end-effects */",
                  SheetFault::none},

        SheetCase{"empty", "", SheetFault::no_rules},
        SheetCase{"blanks", " \n\t\r\n ", SheetFault::no_rules},
        SheetCase{"only_comments", "/* nothing */\n/* here */", SheetFault::no_rules},
        SheetCase{"only_a_palette", "/* @palette link: #123456 */", SheetFault::no_rules},

        SheetCase{"not_utf8", "QLabel { color: red; } /* \xBA\xDA */", SheetFault::bad_encoding},
        SheetCase{"nul_character", QByteArray("QLabel { color: red; }\0", 23), SheetFault::bad_encoding},

        SheetCase{"open_comment", "QLabel { color: red; } /* and then", SheetFault::open_comment},
        SheetCase{"open_string", "QLabel[text=\"abc] { color: red; }", SheetFault::open_string},
        SheetCase{"string_across_lines", "QLabel[text='a\nb'] { color: red; }", SheetFault::open_string},

        SheetCase{"missing_close_brace", "QLabel { color: red;", SheetFault::unbalanced_braces},
        SheetCase{"extra_close_brace", "QLabel { color: red; } }", SheetFault::unbalanced_braces},
        SheetCase{"block_in_block", "QLabel { color: red; QMenu { color: blue; } }", SheetFault::unbalanced_braces},
        SheetCase{"open_bracket", "QLabel { background: qlineargradient(x1: 0, stop: 0 red; }", SheetFault::unbalanced_brackets},
        SheetCase{"crossed_brackets", "QLabel[a=(1] { color: red; }", SheetFault::unbalanced_brackets},
        SheetCase{"extra_close_bracket", "QLabel { color: rgb(1, 2, 3)); }", SheetFault::unbalanced_brackets},

        SheetCase{"rule_without_selector", "{ color: red; }", SheetFault::stray_text},
        SheetCase{"text_after_last_rule", "QLabel { color: red; } QMenu", SheetFault::stray_text},
        SheetCase{"declaration_outside_rule", "color: red; QLabel { color: red; }", SheetFault::stray_text},

        SheetCase{"declaration_without_colon", "QLabel { color red; }", SheetFault::bad_declaration},
        SheetCase{"declaration_without_value", "QLabel { color: ; }", SheetFault::bad_declaration},
        SheetCase{"declaration_without_name", "QLabel { : red; }", SheetFault::bad_declaration},

        SheetCase{"unknown_marker", "/* @effect */ QLabel { color: red; }", SheetFault::bad_marker},
        SheetCase{"marker_inside_rule", "QLabel { /* @effects */ color: red; }", SheetFault::bad_marker},
        SheetCase{"effects_never_closed", "/* @effects */ QLabel { color: red; }", SheetFault::bad_marker},
        SheetCase{"effects_closed_twice", "/* @effects */ A { b: c; } /* @end-effects */ /* @end-effects */", SheetFault::bad_marker},
        SheetCase{"effects_inside_effects", "/* @effects */ /* @effects */ A { b: c; } /* @end-effects */", SheetFault::bad_marker},
        SheetCase{"marker_inside_selector", "QLabel /* @effects */ { color: red; } /* @end-effects */", SheetFault::stray_text},

        SheetCase{"palette_base_is_the_editors", "/* @palette base: #000000 */ A { b: c; }", SheetFault::bad_palette},
        SheetCase{"palette_text_is_the_editors", "/* @palette text: #ffffff */ A { b: c; }", SheetFault::bad_palette},
        SheetCase{"palette_unknown_role", "/* @palette linky: #123456 */ A { b: c; }", SheetFault::bad_palette},
        SheetCase{"palette_bad_colour", "/* @palette link: #12345g */ A { b: c; }", SheetFault::bad_palette},
        SheetCase{"palette_without_colon", "/* @palette link #123456 */ A { b: c; }", SheetFault::bad_palette},
        SheetCase{"palette_empty", "/* @palette */ A { b: c; }", SheetFault::bad_palette},

        // Qt undoes escapes before it reads the text, in comments and strings too.
        SheetCase{"escape_in_value", "QLabel { background-image: \\75rl(a.png); }", SheetFault::escape},
        SheetCase{"escape_in_comment", "/* \\2a/ QLabel { image: url(a.png); } /* */ A { b: c; }", SheetFault::escape},
        SheetCase{"escape_in_string", "QLabel[text=\"\\\"\"] { color: red; }", SheetFault::escape},
        SheetCase{"escape_in_selector", "\\51Label { color: red; }", SheetFault::escape},
        SheetCase{"string_across_form_feed", "QLabel[text='a\fb'] { color: red; }", SheetFault::open_string}),
    named_by_name);

TEST(SkinSheet, EffectsSectionIsTakenApartFromTheRest)
{
    const auto reading = read_skin_sheet(
        "A { b: c; }\n/* @effects */\nD { e: f; }\n/* @end-effects */\nG { h: i; }\n/* @effects */ J { k: l; } /* @end-effects */");
    ASSERT_EQ(reading.fault, SheetFault::none);
    EXPECT_TRUE(reading.sheet.base.contains(u"A { b: c; }"));
    EXPECT_TRUE(reading.sheet.base.contains(u"G { h: i; }"));
    EXPECT_FALSE(reading.sheet.base.contains(u"D {"));
    EXPECT_FALSE(reading.sheet.base.contains(u"J {"));
    EXPECT_TRUE(reading.sheet.effects.contains(u"D { e: f; }"));
    EXPECT_TRUE(reading.sheet.effects.contains(u"J { k: l; }"));
    EXPECT_FALSE(reading.sheet.effects.contains(u"A {"));
    EXPECT_FALSE(reading.sheet.base.contains(u"@"));
    EXPECT_FALSE(reading.sheet.effects.contains(u"@"));
}

TEST(SkinSheet, PlainCommentsStayAndMarkersGo)
{
    const auto reading = read_skin_sheet("/* look */ A { b: c; } /* @palette link: #123456 */");
    ASSERT_EQ(reading.fault, SheetFault::none);
    EXPECT_TRUE(reading.sheet.base.contains(u"/* look */"));
    EXPECT_FALSE(reading.sheet.base.contains(u"palette"));
    EXPECT_TRUE(reading.sheet.effects.isEmpty());
}

TEST(SkinSheet, PaletteColoursAreReadInOrder)
{
    const auto reading = read_skin_sheet(
        "/* @palette link: #123456; window: #abcdef;\n   placeholder-text: #010203; */\nA { b: c; }");
    ASSERT_EQ(reading.fault, SheetFault::none);
    ASSERT_EQ(reading.sheet.palette.size(), 3);
    EXPECT_EQ(reading.sheet.palette[0].first, QPalette::Link);
    EXPECT_EQ(reading.sheet.palette[0].second, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(reading.sheet.palette[1].first, QPalette::Window);
    EXPECT_EQ(reading.sheet.palette[1].second, QColor(0xab, 0xcd, 0xef));
    EXPECT_EQ(reading.sheet.palette[2].first, QPalette::PlaceholderText);
}

TEST(SkinSheet, NothingIsReturnedWithAFault)
{
    const auto reading = read_skin_sheet("/* @palette link: #123456 */ A { b: c; } B {");
    EXPECT_NE(reading.fault, SheetFault::none);
    EXPECT_TRUE(reading.sheet.base.isEmpty());
    EXPECT_TRUE(reading.sheet.palette.isEmpty());
}

} // namespace
