#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/physics/World.h"

namespace engine::physics {

// Puts a physics World into the object tree: the world takes exactly one step
// in each of the engine's fixed steps (0.02 s of game time; none at time scale
// 0), so its motion is the same at every frame rate. The world lives and dies
// with the component.
//
// Components may move kinematic bodies in their Update: the move takes effect
// during the next fixed step. A frame that runs two fixed steps then makes the
// whole move in the first and stands still in the second, so a body that must
// push the same way at every frame rate is better moved in a FixedUpdate,
// which runs once per step.
class WorldComponent : public Component {
public:
    explicit WorldComponent(Vec3 gravity = {0, -9.81f, 0}) : world_(gravity) {}

    World& Physics() { return world_; }
    const World& Physics() const { return world_; }

    // The pose to draw a body at in this frame: the world's interpolated pose at
    // the engine's current fraction of a fixed step.
    std::optional<Pose> DrawPoseOf(BodyId id) const;

    void FixedUpdate() override { world_.Step(); }

private:
    World world_;
};

}  // namespace engine::physics
