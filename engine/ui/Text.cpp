/*
 * Measures a label and hands its settings to the renderer for drawing. PreferredSize asks the
 * current renderer, or falls back to an estimate by character count, and FitToContent applies the
 * result to the rectangle.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiServices.h"

namespace engine::ui {
namespace {

std::size_t CodePoints(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

Vec2 EstimateSize(const TextStyle& style, std::string_view text) {
    std::size_t widest = 0;
    std::size_t lines = 0;
    std::size_t start = 0;
    // The <= gives empty text one line and counts the empty line after a final newline; end + 1
    // then passes the size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        widest = std::max(widest, CodePoints(text.substr(start, end - start)));
        ++lines;
        start = end + 1;
    }
    // At size 20 and spacing 1, "abc\nde" gives 3 * 20 * 0.5 = 30 by 2 * 20 * 1.2 = 48.
    return {static_cast<float>(widest) * style.size * 0.5f,
            static_cast<float>(lines) * style.size * 1.2f * style.lineSpacing};
}

}  // namespace

Vec2 Text::PreferredSize(float maxWidth) const {
    if (Renderer* renderer = CurrentRenderer()) {
        return renderer->MeasureText(style_, text_, maxWidth);
    }
    // The estimate ignores maxWidth, so only explicit newlines add height.
    return EstimateSize(style_, text_);
}

void Text::FitToContent(bool width, bool height) {
    Vec2 current = RectLayout::Size(Owner());
    // When the width is kept, the text is measured wrapped at it, so the height fits the wrapped
    // lines.
    Vec2 preferred = PreferredSize(width ? Renderer::kNoWrap : current.x);
    RectLayout::SetSize(Owner(), {width ? preferred.x : current.x, height ? preferred.y : current.y});
}

void Text::Draw(Renderer& renderer, const DrawPlace& place) {
    if (text_.empty()) {
        return;
    }
    TextDraw draw;
    draw.text = text_;
    draw.style = style_;
    draw.color = DrawColor(place.alpha);
    draw.cornerColors = CornerColors();
    draw.alignment = alignment_;
    draw.rect = place.rect;
    draw.horizontalOverflow = horizontal_;
    draw.verticalOverflow = vertical_;
    draw.rotation = place.rotation;
    draw.pivot = place.pivot;
    // The letters shrink and grow with the box (a squeezed box takes the
    // smaller side, so they stay inside it).
    draw.scale = std::min(place.scale.x, place.scale.y);
    renderer.DrawText(draw);
}

}  // namespace engine::ui
