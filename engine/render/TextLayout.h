#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"

namespace engine {

// Text widths in canvas pixels for one font slot at one size.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual float Width(std::string_view utf8) = 0;
    // Height of one line (ascent + descent); lines advance by it times the spacing.
    virtual float LineHeight() = 0;
};

struct LaidOutPiece {
    std::string text;
    Color color;
    float x = 0;  // from the start of its line
    float width = 0;
};

struct LaidOutLine {
    std::vector<LaidOutPiece> pieces;
    float width = 0;  // trailing spaces excluded
};

struct TextBlock {
    std::vector<LaidOutLine> lines;
    float lineHeight = 0;
    float lineAdvance = 0;  // lineHeight * spacing
    float width = 0;        // widest line
    float Height(std::size_t lineCount) const;
    float Height() const { return Height(lines.size()); }
};

// Breaks colour runs into lines: at every '\n', and where the next word would
// pass maxWidth (Renderer::kNoWrap = never). The spaces at a wrap are dropped;
// a word wider than a whole line is broken between characters (never inside a
// combining sequence such as a Devanagari syllable's marks).
TextBlock LayoutText(const std::vector<TextRun>& runs, TextMeasure& measure, float maxWidth, float lineSpacing);

struct PlacedPiece {
    std::string text;
    Color color;
    Vec2 position;  // top-left, canvas pixels
    float width = 0;
};

// Positions the lines in rect by the anchor. Truncate keeps only the lines
// that fit the rect's height entirely (and aligns those).
std::vector<PlacedPiece> PlaceText(const TextBlock& block, const RectF& rect, TextAnchor anchor,
                                   VerticalOverflow overflow);

// Decodes the code point at `at` and advances past it (invalid bytes count as
// one U+FFFD each).
char32_t NextCodePoint(std::string_view utf8, std::size_t& at);
// Code points that attach to the character before them (marks, joiners, virama).
bool IsCombining(char32_t cp);

}  // namespace engine
