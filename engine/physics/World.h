#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BodyDesc.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/Pose.h"

namespace engine::physics {

// A 3D rigid-body world: dynamic spheres, static colliders (boxes, compounds of
// boxes, triangle meshes) and kinematic compounds that the game turns and that
// push what they touch. Units are metres, kilograms and seconds, y up.
//
// Time moves only through Step(), one fixed step of kStep seconds each, so the
// same sequence of calls gives the same motion whatever the frame rate.
// WorldComponent calls it once per engine fixed step.
//
// Every Add returns the new body's id, or the empty id (and logs why, adding
// nothing) when the description is unusable: a non-positive or non-finite size
// or mass, an empty or malformed mesh, a non-finite pose. Every call taking an
// id accepts a gone or empty id: it changes nothing, queries answer "nothing"
// (std::nullopt, false) and the bool-returning calls return false.
class World {
public:
    static constexpr float kStep = static_cast<float>(Time::kFixedStep);

    explicit World(Vec3 gravity = {0, -9.81f, 0});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Vec3 Gravity() const;
    // Applies to every body from the next step on; sleeping bodies wake to feel it.
    void SetGravity(Vec3 gravity);

    // A dynamic ball at desc.pose, at rest (no velocity).
    BodyId AddSphere(const SphereDesc& desc);
    // Colliders that never move on their own. A box is given by half its size.
    BodyId AddStaticBox(Vec3 halfExtents, const Pose& pose, const Material& material = {});
    BodyId AddStaticCompound(std::span<const BoxPart> parts, const Pose& pose, const Material& material = {});
    // The world keeps its own copy of the mesh.
    BodyId AddStaticMesh(const TriangleMesh& mesh, const Pose& pose, const Material& material = {});
    // A compound the game moves with MoveKinematic; it pushes dynamic bodies and
    // is never pushed back.
    BodyId AddKinematic(std::span<const BoxPart> parts, const Pose& pose, const Material& material = {});

    // Takes the body out at once; its id reads as gone from here on. Bodies that
    // touched it wake up (a ball resting on a removed board falls).
    bool Remove(BodyId id);
    bool Contains(BodyId id) const;
    std::size_t BodyCount() const;

    // Teleports the body: it is at `pose` now, without sweeping through what lies
    // between, with no linear or angular velocity and no interpolation from its
    // old place. A dynamic body wakes, and so do the bodies around its old place.
    bool SetPose(BodyId id, const Pose& pose);
    // A kinematic body reaches `pose` during the next step, moving at the speed
    // that takes, and pushes the dynamic bodies in its way. Until it is moved
    // again it stands still. False (and no move) for other kinds of body.
    bool MoveKinematic(BodyId id, const Pose& pose);

    // Where the body is after the last step (a kinematic body: where it was last
    // moved to or set).
    std::optional<Pose> PoseOf(BodyId id) const;
    // The pose to draw a fraction `t` (0..1) of a step after the last one: the
    // blend of the last two steps' poses for a body made with `interpolate`,
    // PoseOf for any other.
    std::optional<Pose> InterpolatedPoseOf(BodyId id, float t) const;
    // Linear velocity in metres per second (static bodies: zero).
    std::optional<Vec3> VelocityOf(BodyId id) const;
    // A dynamic body the world has put to sleep: it has stayed nearly still for a
    // while and is no longer simulated until something touches or moves it.
    // Static bodies are always at rest, kinematic ones never; a gone id is not.
    bool IsAtRest(BodyId id) const;

    // Advances the world by exactly one step of kStep seconds.
    void Step();
    // Steps taken since the world was made.
    std::int64_t StepCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
