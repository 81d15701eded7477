#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

class PointerTarget;

// Walks over widget trees shared by drawing, input and scripts.
namespace UiTree {

// The canvases in draw order: by sort order, then as given. Inactive ones and
// objects without a CanvasRoot are left out.
std::vector<GameObject*> DrawOrder(const std::vector<GameObject*>& canvases);
// The object of the topmost graphic that catches the pointer at that canvas
// point, searching in reverse draw order: later canvases first, children
// before their parent, later siblings first. Inactive objects, subtrees of an
// alpha group that does not block raycasts or has faded to 0, and points
// outside a clip mask are passed over.
GameObject* HitTest(const std::vector<GameObject*>& canvases, Vec2 point);
// The pointer target that answers a hit on that object: the first enabled one
// on it or above it, up to its canvas.
PointerTarget* TargetOf(GameObject* hit);
// The first target on the object or above it that moves with the pointer.
PointerTarget* DragTargetOf(GameObject* hit);
// The object at a path under any of the canvases ("Canvas/shop/img_bg" or
// "shop/img_bg"); nullptr when none has it.
GameObject* Find(const std::vector<GameObject*>& canvases, std::string_view path);

}  // namespace UiTree

}  // namespace engine::ui
