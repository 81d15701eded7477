/*
 * Breaks coloured text runs into lines and places those lines in a rectangle. LayoutText cuts the
 * runs into word, space and newline tokens and feeds them in order to a LineBuilder, which holds
 * the open line and the spaces seen since its last word. The finished lines go into a TextBlock,
 * which PlaceText aligns and flattens into positioned pieces. Widths and line height come from the
 * caller's TextMeasure, so maxWidth and the rectangle must use its units.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Pieces = std::vector<TextRun>;

// Text of the same colour as the last piece is joined to it, so neighbouring pieces differ in
// colour and each is measured as one string.
void AppendPiece(Pieces& pieces, std::string_view text, Color color) {
    if (text.empty()) {
        return;
    }
    if (!pieces.empty() && pieces.back().color == color) {
        pieces.back().text.append(text);
    } else {
        pieces.push_back({std::string(text), color});
    }
}

void AppendPieces(Pieces& into, const Pieces& from) {
    for (const TextRun& piece : from) {
        AppendPiece(into, piece.text, piece.color);
    }
}

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\u3000'; }

enum class TokenKind { Word, Space, Newline };

struct Token {
    TokenKind kind;
    Pieces pieces;
};

// Words (possibly several colours), runs of spaces and line breaks, in order.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        std::string_view text = run.text;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t start = at;
            char32_t cp = NextCodePoint(text, at);
            TokenKind kind = cp == U'\n' ? TokenKind::Newline : IsSpace(cp) ? TokenKind::Space : TokenKind::Word;
            // The token list spans the runs, so a word that changes colour halfway stays one Word
            // token with two pieces and cannot wrap at the colour change. Each newline gets its
            // own token, so two in a row give a blank line.
            if (kind == TokenKind::Newline || tokens.empty() || tokens.back().kind != kind) {
                tokens.push_back({kind, {}});
            }
            if (kind != TokenKind::Newline) {
                AppendPiece(tokens.back().pieces, text.substr(start, at - start), run.color);
            }
        }
    }
    return tokens;
}

float Measure(const Pieces& pieces, TextMeasure& measure) {
    float width = 0;
    for (const TextRun& piece : pieces) {
        width += measure.Width(piece.text);
    }
    return width;
}

// Splits pieces into units that must stay together: a character and the marks after it.
std::vector<TextRun> Clusters(const Pieces& pieces) {
    std::vector<TextRun> clusters;
    for (const TextRun& piece : pieces) {
        std::string_view text = piece.text;
        std::size_t at = 0;
        bool joinNext = false;
        while (at < text.size()) {
            std::size_t start = at;
            char32_t cp = NextCodePoint(text, at);
            std::string_view unit = text.substr(start, at - start);
            // A mark at the start of a piece joins the cluster before it, even across a colour
            // change, and takes that cluster's colour.
            if (!clusters.empty() && (IsCombining(cp) || joinNext)) {
                clusters.back().text.append(unit);
            } else {
                clusters.push_back({std::string(unit), piece.color});
            }
            // A virama (or a joiner) binds the next consonant into the same syllable.
            joinNext = cp == U'\u094D' || cp == U'\u200D' || cp == U'\u200C';
        }
    }
    return clusters;
}

class LineBuilder {
public:
    LineBuilder(TextMeasure& measure, float maxWidth) : measure_(measure), maxWidth_(maxWidth) {}

    void AddSpaces(const Pieces& spaces) { AppendPieces(pendingSpaces_, spaces); }

    void AddWord(const Pieces& word) {
        float wordWidth = Measure(word, measure_);
        if (hasWord_) {
            float spaceWidth = Measure(pendingSpaces_, measure_);
            if (Fits(width_ + spaceWidth + wordWidth)) {
                Commit(pendingSpaces_);
                pendingSpaces_.clear();
                Commit(word);
                return;
            }
            EndLine();
            pendingSpaces_.clear();  // the spaces at a wrap are not drawn
        } else if (!pendingSpaces_.empty()) {
            // Spaces that start a paragraph are kept (indentation).
            float spaceWidth = Measure(pendingSpaces_, measure_);
            if (Fits(spaceWidth + wordWidth)) {
                Commit(pendingSpaces_);
                pendingSpaces_.clear();
                Commit(word);
                return;
            }
            pendingSpaces_.clear();
        }
        // On every path to this test the open line is empty and no spaces are pending, so the word
        // starts at x = 0.
        if (Fits(wordWidth)) {
            Commit(word);
        } else {
            BreakWord(word);
        }
    }

    void Newline() {
        pendingSpaces_.clear();
        EndLine();
    }

    std::vector<LaidOutLine> Finish() {
        pendingSpaces_.clear();
        EndLine();
        return std::move(lines_);
    }

private:
    // The small slack keeps float rounding from wrapping text that exactly fills the line.
    bool Fits(float width) const { return width <= maxWidth_ + 0.01f; }

    void Commit(const Pieces& pieces) {
        for (const TextRun& piece : pieces) {
            AppendPiece(current_, piece.text, piece.color);
        }
        // Measured again as a whole, since joined text can be wider or narrower than the sum of
        // its parts, for example through kerning.
        width_ = Measure(current_, measure_);
        hasWord_ = true;
    }

    // Adds a line even when nothing was committed. That makes the blank lines of repeated
    // newlines, and it is why Finish gives one line of width 0 for empty text.
    void EndLine() {
        LaidOutLine line;
        float x = 0;
        for (TextRun& piece : current_) {
            float width = measure_.Width(piece.text);
            line.pieces.push_back({std::move(piece.text), piece.color, x, width});
            x += width;
        }
        line.width = x;
        lines_.push_back(std::move(line));
        current_.clear();
        width_ = 0;
        hasWord_ = false;
    }

    // A word wider than a line: as many clusters per line as fit, at least one.
    void BreakWord(const Pieces& word) {
        Pieces part;
        for (const TextRun& cluster : Clusters(word)) {
            Pieces candidate = part;
            AppendPiece(candidate, cluster.text, cluster.color);
            // Without the check for an empty part, a cluster wider than the line would first push
            // out an empty line.
            if (!part.empty() && !Fits(Measure(candidate, measure_))) {
                Commit(part);
                EndLine();
                part.clear();
                AppendPiece(part, cluster.text, cluster.color);
            } else {
                part = std::move(candidate);
            }
        }
        // The rest stays on the open line, so the next word can follow it.
        Commit(part);
    }

    TextMeasure& measure_;
    float maxWidth_;
    Pieces current_;
    Pieces pendingSpaces_;
    float width_ = 0;
    bool hasWord_ = false;
    std::vector<LaidOutLine> lines_;
};

}  // namespace

float TextBlock::Height(std::size_t lineCount) const {
    if (lineCount == 0) {
        return 0;
    }
    return lineHeight + static_cast<float>(lineCount - 1) * lineAdvance;
}

char32_t NextCodePoint(std::string_view utf8, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    unsigned char lead = byte(at);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A stray continuation byte and a sequence cut off by the end of the text both consume one
    // byte, so a caller's loop keeps moving on.
    if (length == 0 || at + static_cast<std::size_t>(length) > utf8.size()) {
        ++at;
        return U'\uFFFD';
    }
    // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Skips the lead byte alone, so a valid character that starts at the unexpected byte
            // is still decoded.
            ++at;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return cp;
}

bool IsCombining(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) ||  // Latin combining accents
           (cp >= 0x0900 && cp <= 0x0903) ||  // Devanagari signs before the letters
           (cp >= 0x093A && cp <= 0x094F) ||  // Devanagari vowel signs, nukta, virama
           (cp >= 0x0951 && cp <= 0x0957) || (cp >= 0x0962 && cp <= 0x0963) || cp == 0x200C || cp == 0x200D ||
           (cp >= 0xFE00 && cp <= 0xFE0F);  // variation selectors
}

TextBlock LayoutText(const std::vector<TextRun>& runs, TextMeasure& measure, float maxWidth, float lineSpacing) {
    LineBuilder builder(measure, maxWidth);
    for (const Token& token : Tokenize(runs)) {
        switch (token.kind) {
            case TokenKind::Word:
                builder.AddWord(token.pieces);
                break;
            case TokenKind::Space:
                builder.AddSpaces(token.pieces);
                break;
            case TokenKind::Newline:
                builder.Newline();
                break;
        }
    }
    TextBlock block;
    block.lines = builder.Finish();
    block.lineHeight = measure.LineHeight();
    block.lineAdvance = block.lineHeight * lineSpacing;
    for (const LaidOutLine& line : block.lines) {
        block.width = std::max(block.width, line.width);
    }
    return block;
}

std::vector<PlacedPiece> PlaceText(const TextBlock& block, const RectF& rect, TextAnchor anchor,
                                   VerticalOverflow overflow) {
    std::size_t lineCount = block.lines.size();
    if (overflow == VerticalOverflow::Truncate) {
        // Half a pixel of overhang is allowed. With line height 20 and advance 30, a rect 50 high
        // keeps two lines (50) of three (80), and one less than 19.5 high keeps none.
        while (lineCount > 0 && block.Height(lineCount) > rect.h + 0.5f) {
            --lineCount;
        }
    }
    // Relies on TextAnchor numbering its values row by row, three to a row: 5 gives column 2 and
    // row 1, the middle right.
    int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(anchor) / 3;     // 0 upper, 1 middle, 2 lower
    float blockHeight = block.Height(lineCount);
    // A block taller than the rect makes the difference negative: a middle anchor then sticks out
    // equally above and below, a lower one above.
    float top = rect.y + (row == 0 ? 0 : row == 1 ? (rect.h - blockHeight) / 2 : rect.h - blockHeight);
    std::vector<PlacedPiece> placed;
    for (std::size_t i = 0; i < lineCount; ++i) {
        const LaidOutLine& line = block.lines[i];
        float left = rect.x + (column == 0 ? 0 : column == 1 ? (rect.w - line.width) / 2 : rect.w - line.width);
        float y = top + static_cast<float>(i) * block.lineAdvance;
        for (const LaidOutPiece& piece : line.pieces) {
            placed.push_back({piece.text, piece.color, {left + piece.x, y}, piece.width});
        }
    }
    return placed;
}

}  // namespace engine
