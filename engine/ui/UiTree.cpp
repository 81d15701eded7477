/*
 * Searches the widget trees in two directions: HitTest goes down from the canvases to the topmost
 * graphic under a point, and TargetOf and DragTargetOf climb from that object to a PointerTarget.
 * Find is separate and looks objects up by path.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/CanvasRoot.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui::UiTree {
namespace {

// One enabled group is enough to let the pointer through, and HitNode then skips the children too.
// An alpha of 0.01 still catches the pointer; 0 does not.
bool PassesPointerThrough(const GameObject& node) {
    for (auto* group : node.GetComponents<AlphaGroup>()) {
        if (group->Enabled() && (!group->BlocksRaycasts() || group->Alpha() <= 0)) {
            return true;
        }
    }
    return false;
}

bool HasClipMask(const GameObject& node) {
    auto* mask = node.GetComponent<ClipMask>();
    return mask && mask->Enabled();
}

GameObject* HitNode(GameObject& node, const Placement& place, Vec2 point) {
    if (!node.ActiveSelf() || node.IsDestroyPending() || PassesPointerThrough(node)) {
        return nullptr;
    }
    Rect rect = place.CanvasRect();
    // Only a clip mask cuts the search short. Without one the children are tried even when the
    // point is outside this rect, as a child may reach beyond its parent.
    if (HasClipMask(node) && !rect.Contains(point)) {
        return nullptr;
    }
    // Counts down on an unsigned index: three children are visited as 2, 1, 0, and with none the
    // loop does not run.
    for (std::size_t i = node.ChildCount(); i-- > 0;) {
        GameObject& child = node.Child(i);
        if (GameObject* hit = HitNode(child, RectLayout::ChildPlacement(place, child.Local()), point)) {
            return hit;
        }
    }
    for (auto* graphic : node.GetComponents<Graphic>()) {
        if (graphic->Enabled() && graphic->RaycastTarget() && rect.Contains(point)) {
            return &node;
        }
    }
    return nullptr;
}

template <class Accept>
PointerTarget* FirstTargetUp(GameObject* hit, Accept accept) {
    // The canvas's own targets are checked before the climb stops there, and a null hit gives
    // nullptr. Disabled targets are skipped, but one that is merely not interactive is still
    // returned, so callers check that themselves.
    for (GameObject* node = hit; node; node = node->Parent()) {
        for (auto* target : node->GetComponents<PointerTarget>()) {
            if (target->Enabled() && accept(*target)) {
                return target;
            }
        }
        if (node->GetComponent<CanvasRoot>()) {
            break;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<GameObject*> DrawOrder(const std::vector<GameObject*>& canvases) {
    std::vector<GameObject*> ordered;
    for (GameObject* canvas : canvases) {
        if (canvas && canvas->GetComponent<CanvasRoot>() && canvas->ActiveInHierarchy() &&
            !canvas->IsDestroyPending()) {
            ordered.push_back(canvas);
        }
    }
    // The stable sort keeps the given order among equals: canvases A, B, C with orders 5, 0, 5
    // become B, A, C, and HitTest tries C, A, B. The comparison needs no null check because the
    // loop above let in only objects with a CanvasRoot.
    std::stable_sort(ordered.begin(), ordered.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<CanvasRoot>()->SortOrder() < b->GetComponent<CanvasRoot>()->SortOrder();
    });
    return ordered;
}

GameObject* HitTest(const std::vector<GameObject*>& canvases, Vec2 point) {
    auto ordered = DrawOrder(canvases);
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        if (GameObject* hit = HitNode(**it, RectLayout::RootPlacement(**it), point)) {
            return hit;
        }
    }
    return nullptr;
}

PointerTarget* TargetOf(GameObject* hit) {
    return FirstTargetUp(hit, [](PointerTarget&) { return true; });
}

PointerTarget* DragTargetOf(GameObject* hit) {
    return FirstTargetUp(hit, [](PointerTarget& target) { return target.HandlesDrag(); });
}

GameObject* Find(const std::vector<GameObject*>& canvases, std::string_view path) {
    for (GameObject* canvas : canvases) {
        if (!canvas) {
            continue;
        }
        // For "Canvas/shop/img_bg" the first part is compared with the canvas name and
        // "shop/img_bg" is looked up below it. If that fails, the whole path is tried below the
        // same canvas, so a child that shares the canvas's name can still be reached. The first
        // canvas with a match wins.
        auto slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        if (first == canvas->Name()) {
            if (slash == std::string_view::npos) {
                return canvas;
            }
            if (GameObject* found = canvas->FindPath(path.substr(slash + 1))) {
                return found;
            }
        }
        if (GameObject* found = canvas->FindPath(path)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine::ui::UiTree
