#pragma once

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

// The effects place objects in world units: the canvas seen through the UI
// camera, with the origin at the canvas centre, y up and 100 canvas units to a
// world unit (so "distance / 100 world units" is `distance` canvas units).
// z is the object's own local z.
namespace EffectSpace {

inline constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

engine::Vec3 WorldPosition(const engine::GameObject& object);
// The world point of a point of the canvas the object is drawn on (canvas
// units from its lower-left corner, as engine::ui::RectLayout::CanvasRect gives them).
engine::Vec3 CanvasToWorld(const engine::GameObject& object, engine::Vec2 canvasPoint);
// Moves the object (through its free local offset) so its pivot lands on that world point.
void SetWorldPosition(engine::GameObject& object, engine::Vec3 world);
// The world x of the right edge of the canvas the object is drawn on.
float ScreenRightEdgeWorldX(const engine::GameObject& object);

}  // namespace EffectSpace
}  // namespace game
