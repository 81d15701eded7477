#pragma once

#include "engine/Transform.h"

namespace engine {

// An axis-aligned rectangle in canvas pixels: origin at the top-left corner
// of the canvas, x to the right, y downwards.
struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    bool Contains(Vec2 point) const { return point.x >= x && point.y >= y && point.x < x + w && point.y < y + h; }
    // The overlap of both rectangles; empty (w = h = 0) when they do not meet.
    RectF Intersect(const RectF& other) const;
    friend bool operator==(const RectF&, const RectF&) = default;
};

// How the canvas maps onto the output. The layout is made for a reference
// canvas of 1080x1920 (portrait). The scaler keeps the reference width when
// the output is narrower than 9:16 (width/height < 0.5625) and the reference
// height otherwise; the other side of the canvas follows the output's aspect,
// so the canvas covers the whole output and nothing is letterboxed. An output
// pixel is canvas pixel * scale + offset.
struct Canvas {
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    static constexpr float kMatchWidthBelowAspect = 0.5625f;

    int outputWidth = 1080;
    int outputHeight = 1920;
    float width = kReferenceWidth;  // canvas size in canvas pixels
    float height = kReferenceHeight;
    float scale = 1;  // output pixels per canvas pixel
    float offsetX = 0;
    float offsetY = 0;
    bool matchesWidth = true;

    // The scaler rule for an output of that size (a zero or negative size is
    // treated as one pixel).
    static Canvas ForOutput(int outputWidth, int outputHeight);

    Vec2 ToOutput(Vec2 canvasPoint) const { return {canvasPoint.x * scale + offsetX, canvasPoint.y * scale + offsetY}; }
    Vec2 ToCanvas(Vec2 outputPoint) const { return {(outputPoint.x - offsetX) / scale, (outputPoint.y - offsetY) / scale}; }
    RectF ToOutput(const RectF& canvasRect) const;
    // The canvas itself in canvas pixels: {0, 0, width, height}.
    RectF Bounds() const { return {0, 0, width, height}; }
};

}  // namespace engine
