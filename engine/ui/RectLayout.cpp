/*
 * Turns anchors, pivots and scales into rectangles on a canvas. ChildRect() works in the parent's
 * own units, ChildPlacement() carries the result into canvas units, and PlacementOf() repeats that
 * step from the canvas root down to the object. Nothing is cached, so each query walks the tree
 * again, and the two setters measure the current state first and then add the difference to the
 * transform.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <vector>

#include "engine/ui/CanvasRoot.h"

namespace engine::ui {

// Inverse of ToCanvas(): with origin (100, 50) and scale 2, canvas point (140, 70) becomes (20,
// 10). A zero scale counts as 1 to avoid dividing by zero.
Vec2 Placement::ToLocal(Vec2 canvasPoint) const {
    float sx = scale.x == 0 ? 1 : scale.x;
    float sy = scale.y == 0 ? 1 : scale.y;
    return {(canvasPoint.x - origin.x) / sx, (canvasPoint.y - origin.y) / sy};
}

Rect Placement::CanvasRect() const {
    Vec2 a = ToCanvas({local.x, local.y});
    Vec2 b = ToCanvas({local.Right(), local.Top()});
    // A negative scale swaps the corners, so the lower one is picked anew: origin 100, scale -1
    // and local -20..20 give 120 and 80, hence x = 80 and width 40.
    Rect rect{std::min(a.x, b.x), std::min(a.y, b.y), 0, 0};
    rect.width = std::max(a.x, b.x) - rect.x;
    rect.height = std::max(a.y, b.y) - rect.y;
    return rect;
}

namespace RectLayout {
namespace {

Rect CanvasRootRect(const GameObject& root) {
    Vec2 size{kReferenceWidth, kReferenceHeight};
    if (auto* canvas = root.GetComponent<CanvasRoot>()) {
        size = canvas->Size();
    }
    return {0, 0, size.x, size.y};
}

}  // namespace

// The size is the span between the anchors plus sizeDelta, so with both anchors at one point
// sizeDelta is the size itself. In a 200 x 100 parent at (0, 0), anchors 0..1, sizeDelta (-20,
// -10), a centred pivot and no offsets give width 180, height 90 and the corner (10, 5).
Rect ChildRect(const Rect& parentRect, const Transform& child) {
    float minX = parentRect.x + parentRect.width * child.anchorMin.x;
    float minY = parentRect.y + parentRect.height * child.anchorMin.y;
    float maxX = parentRect.x + parentRect.width * child.anchorMax.x;
    float maxY = parentRect.y + parentRect.height * child.anchorMax.y;
    float width = maxX - minX + child.sizeDelta.x;
    float height = maxY - minY + child.sizeDelta.y;
    float pivotX = minX + (maxX - minX) * child.pivot.x + child.anchoredPosition.x + child.localPosition.x;
    float pivotY = minY + (maxY - minY) * child.pivot.y + child.anchoredPosition.y + child.localPosition.y;
    return {pivotX - width * child.pivot.x, pivotY - height * child.pivot.y, width, height};
}

GameObject* CanvasObjectOf(const GameObject& object) {
    for (const GameObject* node = &object; node; node = node->Parent()) {
        if (node->GetComponent<CanvasRoot>()) {
            return const_cast<GameObject*>(node);
        }
    }
    return nullptr;
}

Placement RootPlacement(const GameObject& root) {
    Placement placement;
    placement.local = CanvasRootRect(root);
    return placement;
}

Placement ChildPlacement(const Placement& parent, const Transform& child) {
    Rect inParent = ChildRect(parent.local, child);
    Vec2 pivotInParent{inParent.x + inParent.width * child.pivot.x, inParent.y + inParent.height * child.pivot.y};
    Placement placement;
    placement.origin = parent.ToCanvas(pivotInParent);
    // The child's scale goes into the placement only; the local rectangle keeps its unscaled size.
    placement.scale = {parent.scale.x * child.localScale.x, parent.scale.y * child.localScale.y};
    placement.rotation = parent.rotation + child.localRotationZ;
    // The rectangle is moved so that the pivot is the zero point: 180 x 90 with a centred pivot
    // starts at (-90, -45).
    placement.local = {-inParent.width * child.pivot.x, -inParent.height * child.pivot.y, inParent.width,
                       inParent.height};
    return placement;
}

Placement PlacementOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* node = &object; node; node = node->Parent()) {
        chain.push_back(node);
        if (node->GetComponent<CanvasRoot>()) {
            break;
        }
    }
    Placement placement = RootPlacement(*chain.back());
    // The chain runs from the object up, so it is read backwards. The root is skipped because
    // RootPlacement() has already placed it; its own transform plays no part.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        placement = ChildPlacement(placement, (*it)->Local());
    }
    return placement;
}

Rect CanvasRect(const GameObject& object) { return PlacementOf(object).CanvasRect(); }

Vec2 Size(const GameObject& object) {
    Rect local = PlacementOf(object).local;
    return {local.width, local.height};
}

void SetCanvasPosition(GameObject& object, Vec2 canvasPoint) {
    if (!object.Parent()) {
        return;
    }
    Placement current = PlacementOf(object);
    Placement parent = PlacementOf(*object.Parent());
    // Both points go into the parent's space because anchoredPosition is in the parent's units:
    // under a parent scale of 2, a move of 40 on the canvas adds 20.
    Vec2 want = parent.ToLocal(canvasPoint);
    Vec2 have = parent.ToLocal(current.origin);
    object.Local().anchoredPosition.x += want.x - have.x;
    object.Local().anchoredPosition.y += want.y - have.y;
}

// The anchor span is part of the current size, so adding the difference works for stretched
// objects too: span 200 and sizeDelta -20 make 180, and asking for 150 turns sizeDelta into -50.
void SetSize(GameObject& object, Vec2 size) {
    Vec2 current = Size(object);
    object.Local().sizeDelta.x += size.x - current.x;
    object.Local().sizeDelta.y += size.y - current.y;
}

}  // namespace RectLayout

}  // namespace engine::ui
