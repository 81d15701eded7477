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
    return {engine::ui::kReferenceWidth, engine::ui::kReferenceHeight};
}

}  // namespace

engine::Vec3 WorldPosition(const engine::GameObject& object) {
    engine::Vec2 size = CanvasSize(object);
    engine::Vec2 canvas = engine::ui::RectLayout::PlacementOf(object).origin;
    return {(canvas.x - size.x / 2) / kCanvasUnitsPerWorldUnit, (canvas.y - size.y / 2) / kCanvasUnitsPerWorldUnit,
            object.Local().localPosition.z};
}

void SetWorldPosition(engine::GameObject& object, engine::Vec3 world) {
    engine::Vec3 current = WorldPosition(object);
    float sx = 1;
    float sy = 1;
    if (const engine::GameObject* parent = object.Parent()) {
        engine::Vec2 scale = engine::ui::RectLayout::PlacementOf(*parent).scale;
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
