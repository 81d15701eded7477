/*
 * Checks the splitting of text with colour tags into coloured runs, and the reading of a single
 * colour value. ParseRichText starts in the base colour, and each valid tag sets the colour until
 * its close brings back the one before. Markup that cannot be used is kept as ordinary text, so no
 * characters are lost. ParseHtmlColor instead reports a bad value as an empty optional.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"
#include "support/CaseNames.h"

namespace engine {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
// Full green, as in #00FF00. The colour named green is half as bright, {0, 0.5, 0}, so its case
// below does not use this constant.
constexpr Color kGreen{0, 1, 0, 1};

struct RichCase {
    const char* name;
    const char* text;
    Color base;
    // Compared exactly, in order and count: neighbouring runs of one colour must already be
    // merged, and empty text gives no run at all.
    std::vector<TextRun> expected;
};

class ParseRichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(ParseRichTextTest, Runs) {
    EXPECT_EQ(ParseRichText(GetParam().text, GetParam().base), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseRichTextTest,
    ::testing::Values(
        RichCase{"plain", "Hello", kWhite, {{"Hello", kWhite}}}, RichCase{"empty", "", kWhite, {}},
        RichCase{"one tag",
                 "Win <color=#FF0000>500</color> coins",
                 kWhite,
                 {{"Win ", kWhite}, {"500", kRed}, {" coins", kWhite}}},
        RichCase{"lower-case hex and alpha",
                 "<color=#00ff0080>x</color>",
                 kWhite,
                 {{"x", {0, 1, 0, 128.0f / 255}}}},
        RichCase{"nested",
                 "<color=#FF0000>a<color=#00FF00>b</color>c</color>",
                 kWhite,
                 {{"a", kRed}, {"b", kGreen}, {"c", kRed}}},
        RichCase{
            "unclosed lasts to the end", "a<color=#00FF00>b\nc", kWhite, {{"a", kWhite}, {"b\nc", kGreen}}},
        RichCase{"stray close stays literal", "a</color>b", kWhite, {{"a</color>b", kWhite}}},
        RichCase{
            "bad colour stays literal", "<color=#12>x</color>", kWhite, {{"<color=#12>x</color>", kWhite}}},
        RichCase{"unterminated tag stays literal", "<color=#FF0000", kWhite, {{"<color=#FF0000", kWhite}}},
        RichCase{"quoted and named",
                 "<color=\"red\">r</color><color=green>g</color>",
                 kWhite,
                 {{"r", kRed}, {"g", {0, 0.5f, 0, 1}}}},
        RichCase{"same colour runs merge", "a<color=#FFFFFF>b</color>c", kWhite, {{"abc", kWhite}}},
        RichCase{"base alpha fades tagged runs",
                 "a<color=#FF0000>b</color>",
                 Color{1, 1, 1, 0.5f},
                 {{"a", {1, 1, 1, 0.5f}}, {"b", {1, 0, 0, 0.5f}}}},
        RichCase{"other tags are text", "<b>x</b>", kWhite, {{"<b>x</b>", kWhite}}}),
    testsupport::NameField{});

struct ColorCase {
    const char* name;
    const char* text;
    // Empty when the text must be refused. This differs from #00000000, which is a valid colour
    // that is fully transparent.
    std::optional<Color> expected;
};

class ParseHtmlColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ParseHtmlColorTest, Parses) {
    auto got = ParseHtmlColor(GetParam().text);
    // Must stop the test on a mismatch, because the lines below read the expected colour whenever
    // one was parsed.
    ASSERT_EQ(got.has_value(), GetParam().expected.has_value()) << GetParam().text;
    if (got) {
        EXPECT_NEAR(got->r, GetParam().expected->r, 1e-6);
        EXPECT_NEAR(got->g, GetParam().expected->g, 1e-6);
        EXPECT_NEAR(got->b, GetParam().expected->b, 1e-6);
        EXPECT_NEAR(got->a, GetParam().expected->a, 1e-6);
    }
}

// Each pair of hex digits is divided by 255: 64, 3D and B3 are 100, 61 and 179. Without an alpha
// pair the colour is opaque. Names match in any case, but the three-digit short form known from
// CSS is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseHtmlColorTest,
    ::testing::Values(ColorCase{"SixDigitHex", "#643DB3", Color{100 / 255.0f, 61 / 255.0f, 179 / 255.0f, 1}},
                      ColorCase{"LowerCaseHex", "#ffdd00", Color{1, 221 / 255.0f, 0, 1}},
                      ColorCase{"EightDigitHexWithAlpha", "#00000000", Color{0, 0, 0, 0}},
                      ColorCase{"NamedColourInCapitals", "WHITE", Color{1, 1, 1, 1}},
                      ColorCase{"ThreeDigitHexIsRefused", "#FFF", std::nullopt},
                      ColorCase{"NonHexDigitsAreRefused", "#GG0000", std::nullopt},
                      ColorCase{"EmptyTextIsRefused", "", std::nullopt},
                      ColorCase{"UnknownNameIsRefused", "chartreuse", std::nullopt}),
    testsupport::NameField{});

}  // namespace
}  // namespace engine
