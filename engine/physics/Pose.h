#pragma once

#include "engine/Transform.h"

namespace engine::physics {

// A rotation as a unit quaternion (x, y, z: the axis times sin(angle / 2); w: cos(angle / 2)).
// The default is no rotation.
struct Quat {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    // A turn of `radians` about `axis` (counter-clockwise looking down the axis).
    // The axis need not be of unit length; a zero axis gives no rotation.
    static Quat FromAxisAngle(Vec3 axis, float radians);

    friend bool operator==(const Quat&, const Quat&) = default;
};

// Where a body is and how it is turned, in world units (metres), y up.
struct Pose {
    Pose() = default;
    // Not explicit, so that {{x, y, z}} reads as "at this point, not turned".
    Pose(Vec3 at, Quat turn = {}) : position(at), rotation(turn) {}

    Vec3 position;
    Quat rotation;

    friend bool operator==(const Pose&, const Pose&) = default;
};

// The pose a fraction t (0..1) of the way from `from` to `to`: positions in a
// straight line, rotations along the shorter arc. t = 0 gives `from`, t = 1 `to`.
Pose Interpolate(const Pose& from, const Pose& to, float t);

// The point p turned by the rotation q.
Vec3 Rotate(const Quat& q, Vec3 p);

}  // namespace engine::physics
