/*
 * Keeps a queue of the world points an object passed, dropping expired ones at the front before
 * adding the current position at the back.
 */
#include "game/ui/effects/EffectTrail.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/ui/effects/EffectSpace.h"

namespace game {

void EffectTrail::Advance(double dt) {
    for (Point& point : points_) {
        point.age += dt;
    }
    // The oldest point is in front, so the loop can stop at the first one young enough.
    while (!points_.empty() && points_.front().age > time) {
        points_.pop_front();
    }
    if (emitting) {
        engine::Vec3 here = EffectSpace::WorldPosition(Owner());
        // An object at rest adds no second point until its last one has expired.
        if (points_.empty() || !(points_.back().position == here)) {
            points_.push_back({here, 0});
        }
    }
}

void EffectTrail::Update() {
    if (engine::Engine* engine = engine::Engine::Current()) {
        Advance(engine->Clock().DeltaTime());
    }
}

}  // namespace game
