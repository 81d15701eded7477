/*
 * Fits a canvas to the output with one scale for both axes, maps canvas rectangles to output
 * pixels and intersects rectangles.
 */
#include "engine/render/Canvas.h"

#include <algorithm>

namespace engine {

RectF RectF::Intersect(const RectF& other) const {
    float left = std::max(x, other.x);
    float top = std::max(y, other.y);
    float right = std::min(x + w, other.x + other.w);
    float bottom = std::min(y + h, other.y + other.h);
    // Rectangles that only share an edge count as apart: 0 to 10 and 10 to 20 give an empty
    // result.
    if (right <= left || bottom <= top) {
        return {left, top, 0, 0};
    }
    return {left, top, right - left, bottom - top};
}

Canvas Canvas::ForOutput(int outputWidth, int outputHeight) {
    Canvas canvas;
    // At least one pixel each way keeps the divisions below from dividing by zero.
    canvas.outputWidth = std::max(1, outputWidth);
    canvas.outputHeight = std::max(1, outputHeight);
    float outW = static_cast<float>(canvas.outputWidth);
    float outH = static_cast<float>(canvas.outputHeight);
    canvas.matchesWidth = outW / outH < kMatchWidthBelowAspect;
    // The matched side comes out at its reference length; the other follows the output's shape.
    canvas.scale = canvas.matchesWidth ? outW / kReferenceWidth : outH / kReferenceHeight;
    canvas.width = outW / canvas.scale;
    canvas.height = outH / canvas.scale;
    return canvas;
}

RectF Canvas::ToOutput(const RectF& canvasRect) const {
    Vec2 topLeft = ToOutput(Vec2{canvasRect.x, canvasRect.y});
    return {topLeft.x, topLeft.y, canvasRect.w * scale, canvasRect.h * scale};
}

}  // namespace engine
