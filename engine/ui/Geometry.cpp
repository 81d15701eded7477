/*
 * Intersects rectangles by their inner edges, clamping negative spans: x 0 to 10 against 15 to 20
 * gives width 0.
 */
#include "engine/ui/Geometry.h"

#include <algorithm>

namespace engine::ui {

Rect Rect::Intersect(const Rect& other) const {
    float left = std::max(x, other.x);
    float bottom = std::max(y, other.y);
    float right = std::min(Right(), other.Right());
    float top = std::min(Top(), other.Top());
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace engine::ui
