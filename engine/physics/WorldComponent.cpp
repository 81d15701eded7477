/*
 * Asks the world for the pose at the engine's step fraction, or at 1, the latest pose, without an
 * engine.
 */
#include "engine/physics/WorldComponent.h"

#include "engine/Engine.h"

namespace engine::physics {

std::optional<Pose> WorldComponent::DrawPoseOf(BodyId id) const {
    const Engine* engine = Engine::Current();
    double fraction = engine ? engine->FixedStepFraction() : 1.0;
    return world_.InterpolatedPoseOf(id, static_cast<float>(fraction));
}

}  // namespace engine::physics
