/*
 * Checks body descriptions field by field and returns the first problem as a text ready for a log
 * line, or an empty text when there is none. The checks for spheres and compounds build on those
 * for poses, boxes and materials and pass their texts on. World runs them before it builds a
 * shape, so the conversions there rely on the limits kept here.
 */
#include "engine/physics/BodyDesc.h"

#include <cmath>
#include <limits>

namespace engine::physics {
namespace {

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The comparison alone already turns away NaN; isfinite is needed for infinity, which is greater
// than zero.
bool IsPositive(float value) { return std::isfinite(value) && value > 0; }

bool IsNonNegative(float value) { return std::isfinite(value) && value >= 0; }

std::string Number(float value) { return std::to_string(value); }

}  // namespace

std::string ProblemWith(const Pose& pose) {
    if (!IsFinite(pose.position)) {
        return "the position is not a finite point";
    }
    const Quat& q = pose.rotation;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
        return "the rotation is not finite";
    }
    // This is the squared length, so lengths below about 1e-6 are refused. Other lengths pass,
    // because World normalises the rotation: (0, 0, 0, 2) gives 4 here and ends up as no rotation.
    if (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w < 1e-12f) {
        return "the rotation is the zero quaternion";
    }
    return {};
}

std::string ProblemWith(const Material& material) {
    if (!IsNonNegative(material.friction) || !IsNonNegative(material.restitution) ||
        !IsNonNegative(material.rollingFriction)) {
        return "friction, restitution and rolling friction must be finite and not negative";
    }
    return {};
}

std::string ProblemWith(const SphereDesc& sphere) {
    if (!IsPositive(sphere.radius)) {
        return "a sphere needs a positive radius (got " + Number(sphere.radius) + ")";
    }
    if (!IsPositive(sphere.mass)) {
        return "a sphere needs a positive mass (got " + Number(sphere.mass) + ")";
    }
    if (!IsNonNegative(sphere.ccdMotionThreshold) || !IsNonNegative(sphere.ccdSweptSphereRadius)) {
        return "the continuous collision threshold and swept radius must be finite and not negative";
    }
    // The ball's own numbers come first, then the pose, then the material, so a ball with several
    // problems reports just the earliest.
    if (std::string problem = ProblemWith(sphere.pose); !problem.empty()) {
        return problem;
    }
    return ProblemWith(sphere.material);
}

std::string ProblemWithBox(Vec3 halfExtents) {
    if (!IsPositive(halfExtents.x) || !IsPositive(halfExtents.y) || !IsPositive(halfExtents.z)) {
        return "a box needs positive half extents (got " + Number(halfExtents.x) + ", " + Number(halfExtents.y) +
               ", " + Number(halfExtents.z) + ")";
    }
    return {};
}

std::string ProblemWith(std::span<const BoxPart> parts) {
    if (parts.empty()) {
        return "a compound needs at least one box";
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string problem = ProblemWithBox(parts[i].halfExtents);
        if (problem.empty()) {
            problem = ProblemWith(parts[i].local);
        }
        // The number counts from 0, so a bad second part reads "box 1 of the compound: ...".
        if (!problem.empty()) {
            return "box " + std::to_string(i) + " of the compound: " + problem;
        }
    }
    return {};
}

std::string ProblemWith(const TriangleMesh& mesh) {
    // Refusing an empty corner list first also keeps the size() - 1 in the index message below
    // from wrapping around.
    if (mesh.vertices.empty() || mesh.indices.empty()) {
        return "a mesh needs vertices and triangles";
    }
    if (mesh.indices.size() % 3 != 0) {
        return "a mesh needs three indices per triangle (got " + std::to_string(mesh.indices.size()) + ")";
    }
    // Bullet counts corners and indices with int.
    constexpr auto kMostCorners = static_cast<std::size_t>(std::numeric_limits<int>::max());
    if (mesh.vertices.size() > kMostCorners || mesh.indices.size() > kMostCorners) {
        return "a mesh has too many corners";
    }
    for (Vec3 vertex : mesh.vertices) {
        if (!IsFinite(vertex)) {
            return "a mesh corner is not a finite point";
        }
    }
    // With 4 corners, index 3 passes and index 4 is refused. Together with the limit above, this
    // means an accepted index also fits the int that World stores it in.
    for (std::uint32_t index : mesh.indices) {
        if (index >= mesh.vertices.size()) {
            return "a mesh index (" + std::to_string(index) + ") is past the last corner (" +
                   std::to_string(mesh.vertices.size() - 1) + ")";
        }
    }
    return {};
}

}  // namespace engine::physics
