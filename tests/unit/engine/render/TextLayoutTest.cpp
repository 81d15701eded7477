/*
 * Checks how coloured text runs become lines and then positions on the screen. A measure with
 * fixed sizes stands in for a real font, so each expected width and position can be worked out by
 * hand. Runs go through LayoutText, which yields a block of lines made of pieces, and PlaceText
 * then turns that block into placed pieces inside a rect. The measure walks its text with
 * NextCodePoint, the decoder that the last test exercises on bad bytes.
 */
#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"
#include "support/CaseNames.h"

namespace engine {
namespace {

// Every code point is 10 px wide; lines are 20 px high.
class FixedMeasure final : public TextMeasure {
public:
    // The loop has no step of its own: NextCodePoint moves `at` forward, and must do so on every
    // call or the loop would not end. Code points count, not bytes, so a three-byte Devanagari
    // letter is still 10 px.
    float Width(std::string_view utf8) override {
        float width = 0;
        for (std::size_t at = 0; at < utf8.size();) {
            NextCodePoint(utf8, at);
            width += 10;
        }
        return width;
    }
    float LineHeight() override { return 20; }
};

// Joins the pieces of each line, which hides where colours split it; tests that care about the
// split look at the pieces themselves.
std::vector<std::string> Lines(const TextBlock& block) {
    std::vector<std::string> lines;
    for (const auto& line : block.lines) {
        std::string text;
        for (const auto& piece : line.pieces) {
            text += piece.text;
        }
        lines.push_back(text);
    }
    return lines;
}

struct WrapCase {
    const char* name;
    const char* text;
    float maxWidth;
    std::vector<std::string> lines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksLines) {
    FixedMeasure measure;
    auto block = LayoutText({{GetParam().text, Color{}}}, measure, GetParam().maxWidth, 1);
    EXPECT_EQ(Lines(block), GetParam().lines) << GetParam().name;
}

// The limit is inclusive: "one two" is 7 code points, 70 px, and stays whole at 70. At 80 it still
// fits, but adding " three" would make 130. A word wider than the limit is cut at the last code
// point that fits, three per line at 30 px, while the 40 px Devanagari cluster stays whole
// although it overflows its 20 px limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(WrapCase{"fits", "one two", 100, {"one two"}},
                      WrapCase{"wraps at the word", "one two three", 80, {"one two", "three"}},
                      WrapCase{"exact fit", "one two", 70, {"one two"}},
                      WrapCase{"spaces at the wrap are dropped", "one    two", 50, {"one", "two"}},
                      WrapCase{"newline breaks", "a\nb", 1000, {"a", "b"}},
                      WrapCase{"empty lines kept", "a\n\nb", 1000, {"a", "", "b"}},
                      WrapCase{"long word broken", "abcdefgh", 30, {"abc", "def", "gh"}},
                      WrapCase{"no wrap", "one two three", Renderer::kNoWrap, {"one two three"}},
                      WrapCase{"leading indent kept", "  ab", 100, {"  ab"}},
                      // क्षि: a consonant, virama, consonant and vowel sign form one unit
                      WrapCase{"devanagari cluster kept whole", "\u0915\u094D\u0937\u093F\u0915", 20,
                               {"\u0915\u094D\u0937\u093F", "\u0915"}}),
    testsupport::NameField{});

TEST(TextLayoutTest, ColourRunsSplitPiecesWithoutBreakingTheWord) {
    FixedMeasure measure;
    Color red{1, 0, 0, 1};
    auto block = LayoutText({{"ab", Color{}}, {"cd ef", red}}, measure, 40, 1);
    // No space separates the runs, so "ab" and "cd" form one 40 px word that just fills the first
    // line; " ef" would bring it to 70.
    ASSERT_EQ(Lines(block), (std::vector<std::string>{"abcd", "ef"}));
    ASSERT_EQ(block.lines[0].pieces.size(), 2u);
    EXPECT_EQ(block.lines[0].pieces[1].text, "cd");
    EXPECT_EQ(block.lines[0].pieces[1].color, red);
    // A piece's x counts from the start of its line: "ab" takes up the first 20 px.
    EXPECT_FLOAT_EQ(block.lines[0].pieces[1].x, 20);
    EXPECT_FLOAT_EQ(block.width, 40);
}

TEST(TextLayoutTest, LineSpacingSetsTheAdvance) {
    FixedMeasure measure;
    auto block = LayoutText({{"a\nb\nc", Color{}}}, measure, 100, 1.5f);
    // Spacing stretches the step between lines (20 * 1.5 = 30) but not the last line's own height,
    // giving 80 rather than 90.
    EXPECT_FLOAT_EQ(block.Height(), 20 + 2 * 30);
}

struct PlaceCase {
    const char* name;
    TextAnchor anchor;
    Vec2 firstLine;  // top-left of the first line's first piece
};

class PlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, AlignsInTheRect) {
    FixedMeasure measure;
    // Two lines: "abcd" (40 px) and "ab" (20 px), 40 px high, in a 100x100 rect at (10, 10).
    auto block = LayoutText({{"abcd\nab", Color{}}}, measure, 100, 1);
    auto placed = PlaceText(block, {10, 10, 100, 100}, GetParam().anchor, VerticalOverflow::Overflow);
    // One colour means one piece per line, so index 1 below is the second line.
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_FLOAT_EQ(placed[0].position.x, GetParam().firstLine.x);
    EXPECT_FLOAT_EQ(placed[0].position.y, GetParam().firstLine.y);
    EXPECT_FLOAT_EQ(placed[1].position.y, GetParam().firstLine.y + 20);
}

// The free space is 60 px on both axes (100 - 40): centring adds 30 to the rect's 10, and right or
// lower alignment adds all 60.
INSTANTIATE_TEST_SUITE_P(Anchors, PlaceTest,
                         ::testing::Values(PlaceCase{"UpperLeft", TextAnchor::UpperLeft, {10, 10}},
                                           PlaceCase{"UpperCenter", TextAnchor::UpperCenter, {40, 10}},
                                           PlaceCase{"UpperRight", TextAnchor::UpperRight, {70, 10}},
                                           PlaceCase{"MiddleLeft", TextAnchor::MiddleLeft, {10, 40}},
                                           PlaceCase{"MiddleCenter", TextAnchor::MiddleCenter, {40, 40}},
                                           PlaceCase{"LowerRight", TextAnchor::LowerRight, {70, 70}}),
                         testsupport::NameField{});

// The three lines end at 20, 40 and 60 px, so a height of 45 holds two whole lines and a height of
// 10 none.
TEST(PlaceTest, TruncateDropsLinesThatDoNotFitWhole) {
    FixedMeasure measure;
    auto block = LayoutText({{"a\nb\nc", Color{}}}, measure, 100, 1);
    auto truncated = PlaceText(block, {0, 0, 100, 45}, TextAnchor::UpperLeft, VerticalOverflow::Truncate);
    EXPECT_EQ(truncated.size(), 2u);
    auto overflowing = PlaceText(block, {0, 0, 100, 45}, TextAnchor::UpperLeft, VerticalOverflow::Overflow);
    EXPECT_EQ(overflowing.size(), 3u);
    auto none = PlaceText(block, {0, 0, 100, 10}, TextAnchor::UpperLeft, VerticalOverflow::Truncate);
    EXPECT_TRUE(none.empty());
}

// Each bad byte yields one U+FFFD and moves `at` by one, so the unfinished sequence at the end
// gives two. The calls depend on their order, since they share `at`.
TEST(Utf8Test, InvalidBytesDecodeOneAtATime) {
    std::string text = "a\xff\xe0\x80";
    std::size_t at = 0;
    EXPECT_EQ(NextCodePoint(text, at), U'a');
    EXPECT_EQ(NextCodePoint(text, at), U'\uFFFD');
    EXPECT_EQ(at, 2u);
    EXPECT_EQ(NextCodePoint(text, at), U'\uFFFD');  // truncated sequence
    EXPECT_EQ(NextCodePoint(text, at), U'\uFFFD');
    EXPECT_EQ(at, text.size());
}

}  // namespace
}  // namespace engine
