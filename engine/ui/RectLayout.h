#pragma once

#include "engine/GameObject.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

// Where an object's rectangle lands on its canvas. A point p of the object's
// own space (relative to its pivot, unscaled) sits at origin + scale * p in
// canvas units. Rotation is carried for drawing only: hit tests and clipping
// treat rectangles as axis-aligned.
struct Placement {
    Vec2 origin;
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise, summed down the tree
    Rect local;          // the object's rectangle in its own space

    Vec2 ToCanvas(Vec2 localPoint) const {
        return {origin.x + scale.x * localPoint.x, origin.y + scale.y * localPoint.y};
    }
    Vec2 ToLocal(Vec2 canvasPoint) const;
    // The object's rectangle in canvas units.
    Rect CanvasRect() const;
};

namespace RectLayout {

// The rectangle of a child inside a parent rectangle, in the parent's space.
Rect ChildRect(const Rect& parentRect, const Transform& child);
// The placement of a canvas root: its rectangle is the canvas, its pivot the
// lower-left corner.
Placement RootPlacement(const GameObject& root);
// A child's placement from its parent's.
Placement ChildPlacement(const Placement& parent, const Transform& child);
// The object's placement, computed from the nearest CanvasRoot above it (or the
// top of its tree, taken as the reference canvas).
Placement PlacementOf(const GameObject& object);
Rect CanvasRect(const GameObject& object);
// The rectangle's size in its own (unscaled) units.
Vec2 Size(const GameObject& object);
// The canvas a rectangle belongs to: its nearest CanvasRoot ancestor (or itself), or nullptr.
GameObject* CanvasObjectOf(const GameObject& object);
// Changes the anchored position so the pivot lands on that canvas point.
void SetCanvasPosition(GameObject& object, Vec2 canvasPoint);
// Sets the size, whatever the anchors (the parent's span is subtracted when stretched).
void SetSize(GameObject& object, Vec2 size);

}  // namespace RectLayout

}  // namespace engine::ui
