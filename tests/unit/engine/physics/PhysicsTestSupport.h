#pragma once

// Small scenes shared by the physics tests.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/World.h"

namespace physicstest {

using engine::Vec3;
using engine::physics::BodyId;
using engine::physics::BoxPart;
using engine::physics::Pose;
using engine::physics::SphereDesc;
using engine::physics::TriangleMesh;
using engine::physics::World;

// An open box standing on y = 0: a floor whose top is at y = 0 and four walls
// of `wallHeight`, with an inside of 2 * innerHalf by 2 * innerHalf.
inline std::vector<BoxPart> OpenBoxParts(float innerHalf, float wallHeight) {
    const float t = 0.05f;  // half the thickness of floor and walls
    const float outer = innerHalf + t;
    const float wallY = wallHeight / 2;
    return {
        {{outer, t, outer}, {{0, -t, 0}}},
        {{t, wallY, outer}, {{outer, wallY, 0}}},
        {{t, wallY, outer}, {{-outer, wallY, 0}}},
        {{outer, wallY, t}, {{0, wallY, outer}}},
        {{outer, wallY, t}, {{0, wallY, -outer}}},
    };
}

// The same open box as triangles: the floor at y = 0 and four walls, each a
// quad of two triangles.
inline TriangleMesh OpenBoxMesh(float innerHalf, float wallHeight) {
    const float h = innerHalf;
    const float top = wallHeight;
    TriangleMesh mesh;
    mesh.vertices = {
        {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h},          // floor corners
        {-h, top, -h}, {h, top, -h}, {h, top, h}, {-h, top, h},  // rim corners above them
    };
    mesh.indices = {
        0, 1, 2, 0, 2, 3,  // floor
        0, 1, 5, 0, 5, 4,  // wall at z = -h
        1, 2, 6, 1, 6, 5,  // wall at x = +h
        2, 3, 7, 2, 7, 6,  // wall at z = +h
        3, 0, 4, 3, 4, 7,  // wall at x = -h
    };
    return mesh;
}

// A small ball with continuous collision detection, as the draw machine uses them.
inline SphereDesc Ball(Vec3 position, float mass = 1.0f) {
    SphereDesc ball;
    ball.radius = 0.1f;
    ball.mass = mass;
    ball.pose = Pose{position};
    ball.material = {.friction = 0.5f, .restitution = 0.4f, .rollingFriction = 0.01f};
    ball.ccdMotionThreshold = 0.05f;
    ball.ccdSweptSphereRadius = 0.08f;
    return ball;
}

// Steps until the body is at rest or `maxSteps` have run; the steps taken.
inline int StepUntilAtRest(World& world, BodyId id, int maxSteps) {
    int steps = 0;
    while (steps < maxSteps && !world.IsAtRest(id)) {
        world.Step();
        ++steps;
    }
    return steps;
}

}  // namespace physicstest
