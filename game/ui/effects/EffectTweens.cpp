/*
 * Builds the single fade, move and scale tweens that the effects append to their sequences. Each
 * builder makes a tween from a getter, a setter, an end value and a clamped duration, then gives
 * it the effect's curve. The getters and setters reach their object through a handle, and moves go
 * through EffectSpace, so they work in world units.
 */
#include "game/ui/effects/EffectTweens.h"

#include "engine/Engine.h"
#include "game/core/Debuger.h"
#include "game/ui/effects/EffectSpace.h"

namespace game::EffectTweens {
namespace {

// A negative duration becomes 0 here, so callers can pass raw scene values.
double Duration(double seconds) { return NonNegative(seconds); }

// Takes the typed ValueTween and returns the plain Tween, so typed settings such as SetRelative
// must be made before this call.
template <class T>
std::shared_ptr<engine::Tween> Finish(std::shared_ptr<engine::ValueTween<T>> tween, engine::GameObject& target,
                                      const EffectCurve& curve) {
    tween->SetTarget(target);
    curve.ApplyTo(*tween);
    return tween;
}

}  // namespace

// The result can be null, and the builders below take a reference, so callers check it first.
engine::Tweens* Manager() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        Debuger::LogError(">>>>>effects: no engine runs, the effect does not play");
        return nullptr;
    }
    return &engine->TweenManager();
}

std::shared_ptr<engine::Tween> FadeGroup(engine::Tweens& tweens, engine::ui::AlphaGroup& group, float alpha,
                                         double seconds, const EffectCurve& curve) {
    // A handle instead of a reference: once the group is gone the getter yields 0 and the setter
    // does nothing.
    engine::Handle<engine::ui::AlphaGroup> self = group.GetHandle<engine::ui::AlphaGroup>();
    auto tween = tweens.To<float>([self] { return self ? self->Alpha() : 0.0f; },
                                  [self](const float& a) {
                                      if (self) {
                                          self->SetAlpha(a);
                                      }
                                  },
                                  alpha, Duration(seconds));
    return Finish(tween, group.Owner(), curve);
}

std::shared_ptr<engine::Tween> FadeGraphic(engine::Tweens& tweens, engine::ui::Graphic& graphic, float alpha,
                                           double seconds, const EffectCurve& curve) {
    // Same scheme as FadeGroup, but for the alpha of one graphic rather than a whole group.
    engine::Handle<engine::ui::Graphic> self = graphic.GetHandle<engine::ui::Graphic>();
    auto tween = tweens.To<float>([self] { return self ? self->Alpha() : 0.0f; },
                                  [self](const float& a) {
                                      if (self) {
                                          self->SetAlpha(a);
                                      }
                                  },
                                  alpha, Duration(seconds));
    return Finish(tween, graphic.Owner(), curve);
}

namespace {

// Shared base of both moves. It leaves target and curve unset, so the caller must pass the result
// through Finish.
std::shared_ptr<engine::ValueTween<engine::Vec3>> WorldTween(engine::Tweens& tweens, engine::GameObject& object,
                                                             engine::Vec3 end, double seconds) {
    engine::Handle<engine::GameObject> self = object.GetHandle();
    return tweens.To<engine::Vec3>([self] { return self ? EffectSpace::WorldPosition(*self) : engine::Vec3{}; },
                                   [self](const engine::Vec3& p) {
                                       if (self) {
                                           EffectSpace::SetWorldPosition(*self, p);
                                       }
                                   },
                                   end, Duration(seconds));
}

}  // namespace

std::shared_ptr<engine::Tween> MoveWorld(engine::Tweens& tweens, engine::GameObject& object, engine::Vec3 world,
                                         double seconds, const EffectCurve& curve) {
    return Finish(WorldTween(tweens, object, world, seconds), object, curve);
}

std::shared_ptr<engine::Tween> MoveWorldBy(engine::Tweens& tweens, engine::GameObject& object, engine::Vec3 offset,
                                           double seconds, const EffectCurve& curve) {
    // WorldTween takes this argument as an end point; SetRelative turns it into an offset. From
    // (2, 3, 0) an offset of (0, 1, 0) ends at (2, 4, 0).
    auto tween = WorldTween(tweens, object, offset, seconds);
    tween->SetRelative();
    return Finish(tween, object, curve);
}

std::shared_ptr<engine::Tween> ScaleTo(engine::Tweens& tweens, engine::GameObject& object, float scale,
                                       double seconds, const EffectCurve& curve) {
    // Scale receives the object itself, so no getter or setter is needed and only the curve is
    // left to apply.
    auto tween = tweens.Scale(object, scale, Duration(seconds));
    curve.ApplyTo(*tween);
    return tween;
}

}  // namespace game::EffectTweens
