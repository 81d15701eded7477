/*
 * Converts between canvas units and world units for an object on a canvas. Reading goes from the
 * object's layout placement through the canvas size to a world point; writing measures that point
 * again and adds the difference to the local offset. Size and placement are looked up on each
 * call, with nothing cached.
 */
#include "game/ui/effects/EffectSpace.h"

#include "engine/ui/CanvasRoot.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RectLayout.h"

namespace game::EffectSpace {
namespace {

engine::Vec2 CanvasSize(const engine::GameObject& object) {
    if (engine::GameObject* canvas = engine::ui::RectLayout::CanvasObjectOf(object)) {
        if (auto* root = canvas->GetComponent<engine::ui::CanvasRoot>()) {
            return root->Size();
        }
    }
    // An object without a canvas is measured against the reference size.
    return {engine::ui::kReferenceWidth, engine::ui::kReferenceHeight};
}

}  // namespace

engine::Vec3 CanvasToWorld(const engine::GameObject& object, engine::Vec2 canvasPoint) {
    engine::Vec2 size = CanvasSize(object);
    // On a 1000 by 600 canvas the point (700, 300) gives x = (700 - 500) / 100 = 2 and y = 0.
    return {(canvasPoint.x - size.x / 2) / kCanvasUnitsPerWorldUnit,
            (canvasPoint.y - size.y / 2) / kCanvasUnitsPerWorldUnit, 0};
}

engine::Vec3 WorldPosition(const engine::GameObject& object) {
    engine::Vec3 world = CanvasToWorld(object, engine::ui::RectLayout::PlacementOf(object).origin);
    world.z = object.Local().localPosition.z;
    return world;
}

void SetWorldPosition(engine::GameObject& object, engine::Vec3 world) {
    engine::Vec3 current = WorldPosition(object);
    float sx = 1;
    float sy = 1;
    if (const engine::GameObject* parent = object.Parent()) {
        engine::Vec2 scale = engine::ui::RectLayout::PlacementOf(*parent).scale;
        // The local offset is scaled by the parent: at scale 2, one world unit adds 1 * 100 / 2 =
        // 50. A zero scale counts as 1 to avoid dividing by zero.
        sx = scale.x == 0 ? 1 : scale.x;
        sy = scale.y == 0 ? 1 : scale.y;
    }
    engine::Vec3& local = object.Local().localPosition;
    local.x += (world.x - current.x) * kCanvasUnitsPerWorldUnit / sx;
    local.y += (world.y - current.y) * kCanvasUnitsPerWorldUnit / sy;
    local.z = world.z;
}

float ScreenRightEdgeWorldX(const engine::GameObject& object) {
    return CanvasSize(object).x / 2 / kCanvasUnitsPerWorldUnit;
}

}  // namespace game::EffectSpace
