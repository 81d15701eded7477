#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

// Marks the root of a widget tree. Its rectangle is the whole canvas: the
// reference 1080x1920 widened or heightened to the output's shape by the
// renderer's scaler rule, so layouts keep their design units.
//
// The widget layer works y up (anchors (0,0) = lower-left), the renderer y
// down; ToDrawSpace / FromDrawSpace convert between the two.
class CanvasRoot : public Component {
public:
    // Canvases draw in increasing order; equal orders in the order they were made.
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    Vec2 Size() const { return {canvas_.width, canvas_.height}; }
    const Canvas& Scaler() const { return canvas_; }
    // Refits the canvas to an output of that many pixels.
    void FitOutput(int widthPx, int heightPx) { canvas_ = Canvas::ForOutput(widthPx, heightPx); }
    void SetScaler(const Canvas& canvas) { canvas_ = canvas; }

    // Renderer canvas pixels (y down) to widget canvas units (y up) and back.
    Vec2 FromDrawSpace(Vec2 point) const { return {point.x, canvas_.height - point.y}; }
    RectF ToDrawSpace(const Rect& rect) const {
        return {rect.x, canvas_.height - rect.Top(), rect.width, rect.height};
    }

private:
    int sortOrder_ = 0;
    Canvas canvas_ = Canvas::ForOutput(static_cast<int>(kReferenceWidth), static_cast<int>(kReferenceHeight));
};

}  // namespace engine::ui
