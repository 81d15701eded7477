#pragma once

#include "engine/Color.h"
#include "engine/Transform.h"

namespace engine::ui {

// The reference canvas every layout is designed for (portrait).
inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;

// An axis-aligned rectangle in canvas units, y up: (x, y) is the lower-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float Right() const { return x + width; }
    float Top() const { return y + height; }
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < Right() && point.y >= y && point.y < Top();
    }
    // The overlap of two rectangles (empty, width or height 0, when they do not meet).
    Rect Intersect(const Rect& other) const;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Color WithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

}  // namespace engine::ui
