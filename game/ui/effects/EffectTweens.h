#pragma once

#include <memory>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Graphic.h"
#include "game/ui/effects/EffectTypes.h"

namespace game {

// The tween steps the effects are made of. Each step's target is the object it
// animates, so it dies with that object without touching it.
namespace EffectTweens {

// Scene data with a negative duration plays the step at once.
inline double NonNegative(double seconds) { return seconds > 0 ? seconds : 0; }

// The engine's tween manager, or nullptr (and a log line) when no engine runs.
engine::Tweens* Manager();

std::shared_ptr<engine::Tween> FadeGroup(engine::Tweens& tweens, engine::ui::AlphaGroup& group, float alpha,
                                         double seconds, const EffectCurve& curve);
std::shared_ptr<engine::Tween> FadeGraphic(engine::Tweens& tweens, engine::ui::Graphic& graphic, float alpha,
                                           double seconds, const EffectCurve& curve);
// Moves the object's pivot to a world point (see EffectSpace).
std::shared_ptr<engine::Tween> MoveWorld(engine::Tweens& tweens, engine::GameObject& object, engine::Vec3 world,
                                         double seconds, const EffectCurve& curve);
// Moves by a world offset from wherever the object is when the step begins.
std::shared_ptr<engine::Tween> MoveWorldBy(engine::Tweens& tweens, engine::GameObject& object, engine::Vec3 offset,
                                           double seconds, const EffectCurve& curve);
std::shared_ptr<engine::Tween> ScaleTo(engine::Tweens& tweens, engine::GameObject& object, float scale,
                                       double seconds, const EffectCurve& curve);

}  // namespace EffectTweens
}  // namespace game
