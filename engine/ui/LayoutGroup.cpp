/*
 * Lines up an object's active children as a column, a row or a grid, and can resize the object to
 * hold them. Arrange collects the children, places each through PlaceTopLeft and works out the
 * extent along the flow, which becomes the object's new size when fitting is on. Positions are
 * counted right and down from the top-left corner until PlaceTopLeft converts them.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui {
namespace {

// Anchors the child to the parent's top-left corner with its top-left corner
// at (x, y) below and right of it, at that size.
void PlaceTopLeft(GameObject& child, float x, float y, Vec2 size) {
    Transform& t = child.Local();
    t.anchorMin = {0, 1};
    t.anchorMax = {0, 1};
    t.sizeDelta = size;
    // The anchored position is that of the pivot, whose y counts from the bottom, while y here
    // runs down. At (10, 20) with size 100 by 40 and a centred pivot this gives (60, -40).
    t.anchoredPosition = {x + size.x * t.pivot.x, -(y + size.y * (1 - t.pivot.y))};
}

}  // namespace

int LayoutGroup::GridColumns(float width) const {
    if (columns_ > 0) {
        return columns_;
    }
    // The last column needs no gap after it, so one spacing is added back: 320 wide with cells of
    // 100 and spacing 10 gives 330 / 110 = 3 columns. The result is at least 1 because Arrange
    // divides by it.
    float usable = width - padding_.left - padding_.right + spacing_.x;
    float step = cellSize_.x + spacing_.x;
    return step > 0 ? std::max(1, static_cast<int>(std::floor(usable / step))) : 1;
}

void LayoutGroup::Arrange() {
    GameObject& self = Owner();
    std::vector<GameObject*> children;
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        GameObject& child = self.Child(i);
        if (child.ActiveSelf() && !child.IsDestroyPending()) {
            children.push_back(&child);
        }
    }
    Vec2 ownSize = RectLayout::Size(self);
    float x = padding_.left;
    float y = padding_.top;
    float extent = 0;  // along the flow, padding included
    if (kind_ == LayoutKind::Grid) {
        int columns = GridColumns(ownSize.x);
        for (std::size_t i = 0; i < children.size(); ++i) {
            int column = static_cast<int>(i) % columns;
            int row = static_cast<int>(i) / columns;
            PlaceTopLeft(*children[i], padding_.left + static_cast<float>(column) * (cellSize_.x + spacing_.x),
                         padding_.top + static_cast<float>(row) * (cellSize_.y + spacing_.y), cellSize_);
        }
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        int rows = children.empty() ? 0 : (static_cast<int>(children.size()) + columns - 1) / columns;
        extent = padding_.top + padding_.bottom + static_cast<float>(rows) * cellSize_.y +
                 static_cast<float>(std::max(0, rows - 1)) * spacing_.y;
    } else {
        bool vertical = kind_ == LayoutKind::Vertical;
        for (GameObject* child : children) {
            Vec2 size = RectLayout::Size(*child);
            PlaceTopLeft(*child, x, y, size);
            if (vertical) {
                y += size.y + spacing_.y;
            } else {
                x += size.x + spacing_.x;
            }
        }
        // The loop also adds a spacing after the last child, which is taken off here; with no
        // children none was added.
        float gaps = children.empty() ? 0 : (vertical ? spacing_.y : spacing_.x);
        extent = vertical ? y - gaps + padding_.bottom : x - gaps + padding_.right;
    }
    if (fitContent_) {
        if (kind_ == LayoutKind::Horizontal) {
            RectLayout::SetSize(self, {extent, ownSize.y});
        } else {
            // Only the height follows the content; the width stays, so fitting a grid does not
            // change its own column count.
            RectLayout::SetSize(self, {ownSize.x, extent});
        }
    }
}

}  // namespace engine::ui
