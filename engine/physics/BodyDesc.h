#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/physics/Pose.h"

namespace engine::physics {

// How a surface slides and bounces. Contacts combine both sides' values.
struct Material {
    float friction = 0.5f;
    float restitution = 0.0f;      // 0 = no bounce, 1 = elastic
    float rollingFriction = 0.0f;  // slows a rolling sphere
};

// A dynamic ball. Mass must be positive, the radius too.
struct SphereDesc {
    float radius = 0.5f;
    float mass = 1.0f;
    Pose pose;
    Material material;
    // Drawing blends the last two steps' poses (World::InterpolatedPoseOf), so a
    // body stepped at 50 Hz moves smoothly at any frame rate.
    bool interpolate = true;
    // Continuous collision detection: when the body moves more than the threshold
    // in one step, a sphere of the swept radius is cast along the move so that it
    // cannot pass through a thin board. 0 leaves it off.
    float ccdMotionThreshold = 0.0f;
    float ccdSweptSphereRadius = 0.0f;
};

// One box of a compound body: half its size along each axis and where it sits
// in the body.
struct BoxPart {
    Vec3 halfExtents;
    Pose local;
};

// Triangles over shared corners: every three indices into `vertices` make one
// triangle. Both sides of a triangle collide.
struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

// Why a description cannot make a body, or an empty text when it can. World
// checks every description with these before it adds anything.
std::string ProblemWith(const Pose& pose);
std::string ProblemWith(const Material& material);
std::string ProblemWith(const SphereDesc& sphere);
std::string ProblemWithBox(Vec3 halfExtents);
std::string ProblemWith(std::span<const BoxPart> parts);
std::string ProblemWith(const TriangleMesh& mesh);

}  // namespace engine::physics
