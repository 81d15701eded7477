/*
 * Lays sprites out in a grid under a title and reports what the renderer did with each. Draw sizes
 * the grid from the number of sprites and wraps the whole sheet in one frame; DrawCell must run
 * inside that frame, and both looks the sprite up and draws it. The entries come back in the order
 * of the sprites, for the caller to compare with the listed sizes.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace artcheck {
namespace {

constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;
constexpr float kTitleHeight = 70;
constexpr float kLabelHeight = 44;

// Enough columns that the cells stay roughly square on the tall canvas: 2 for a few sprites, up to 4.
int ColumnsFor(std::size_t count) {
    // The factor 0.6 is close to the grid's width over its height, 1080 / 1850. 4 sprites give 2
    // columns, 10 give 3 (the root of 6, rounded up), and 30 would give 5 but stop at 4.
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count) * 0.6)));
    return std::clamp(columns, 2, 4);
}

engine::TextDraw Label(const std::string& text, const engine::RectF& rect, float size) {
    engine::TextDraw draw;
    draw.text = text;
    draw.style.font = "normal_Bold1";
    draw.style.size = size;
    draw.style.richText = false;
    draw.color = {1, 1, 1, 1};
    draw.alignment = engine::TextAnchor::MiddleCenter;
    draw.rect = rect;
    return draw;
}

// The largest rect of the sprite's shape that fits the box, centred in it.
engine::RectF Fitted(float width, float height, const engine::RectF& box) {
    // The smaller ratio wins, so neither side leaves the box, and small sprites grow: 200x100 in a
    // 300x300 box becomes 300x150, 75 down. A size of zero counts as 1 to avoid dividing by it.
    float scale = std::min(box.w / std::max(width, 1.0f), box.h / std::max(height, 1.0f));
    float w = width * scale;
    float h = height * scale;
    return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

}  // namespace

std::vector<SheetEntry> ContactSheet::Draw(const std::vector<ListedSprite>& sprites, const std::string& title) {
    int columns = ColumnsFor(sprites.size());
    // Division rounded up: 10 sprites in 3 columns take 4 rows of 462.5 each. At least one row, so
    // an empty list does not divide by zero below.
    int rows = std::max(1, static_cast<int>((sprites.size() + columns - 1) / columns));
    float cellWidth = kCanvasWidth / static_cast<float>(columns);
    float cellHeight = (kCanvasHeight - kTitleHeight) / static_cast<float>(rows);
    renderer_.BeginFrame({0.16f, 0.1f, 0.22f, 1});
    renderer_.DrawText(Label(title, {0, 0, kCanvasWidth, kTitleHeight}, 40));
    std::vector<SheetEntry> entries;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        float x = static_cast<float>(i % static_cast<std::size_t>(columns)) * cellWidth;
        float y = kTitleHeight + static_cast<float>(i / static_cast<std::size_t>(columns)) * cellHeight;
        entries.push_back(DrawCell(sprites[i], {x, y, cellWidth, cellHeight}));
    }
    renderer_.EndFrame();
    return entries;
}

SheetEntry ContactSheet::DrawCell(const ListedSprite& sprite, const engine::RectF& cell) {
    SheetEntry entry;
    entry.listed = sprite;
    auto info = renderer_.FindSprite(sprite.atlas, sprite.name);
    entry.found = info.has_value();
    if (info) {
        // The renderer's sizes are floats; they are rounded to compare with the whole numbers of
        // the list.
        entry.nativeWidth = static_cast<int>(std::lround(info->nativeWidth));
        entry.nativeHeight = static_cast<int>(std::lround(info->nativeHeight));
    }
    // A checker of two greys behind each sprite shows its transparent parts.
    engine::RectF box{cell.x + 8, cell.y + 8, cell.w - 16, cell.h - kLabelHeight - 12};
    renderer_.DrawRect(box, {0.24f, 0.17f, 0.32f, 1});
    renderer_.DrawRect({box.x, box.y, box.w / 2, box.h / 2}, {0.3f, 0.22f, 0.38f, 1});
    renderer_.DrawRect({box.x + box.w / 2, box.y + box.h / 2, box.w / 2, box.h / 2}, {0.3f, 0.22f, 0.38f, 1});

    engine::SpriteDraw draw;
    draw.atlas = sprite.atlas;
    draw.name = sprite.name;
    // Fitted by the listed size, not the native one, so there is a shape to draw even when the
    // sprite was not found.
    draw.rect = Fitted(static_cast<float>(sprite.width), static_cast<float>(sprite.height), box);
    // The renderer keeps a running count of placeholders, so a change across this one draw tells
    // that this sprite got one.
    int placeholdersBefore = renderer_.PlaceholderDraws();
    renderer_.DrawSprite(draw);
    entry.drewPlaceholder = renderer_.PlaceholderDraws() != placeholdersBefore;

    // The label starts 48 above the cell's bottom, exactly where the checkered box ends.
    renderer_.DrawText(Label(sprite.name, {cell.x, cell.y + cell.h - kLabelHeight - 4, cell.w, kLabelHeight}, 22));
    return entry;
}

}  // namespace artcheck
