#include "engine/physics/Pose.h"

#include <cmath>

namespace engine::physics {
namespace {

float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat Normalized(Quat q) {
    float length = std::sqrt(Dot(q, q));
    if (length <= 0) {
        return {};
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quat Blend(const Quat& a, float wa, const Quat& b, float wb) {
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

Quat Slerp(const Quat& from, Quat to, float t) {
    float cosine = Dot(from, to);
    // q and -q are the same rotation; blending towards the nearer one takes the shorter arc.
    if (cosine < 0) {
        to = {-to.x, -to.y, -to.z, -to.w};
        cosine = -cosine;
    }
    // Nearly equal rotations: the sine below would vanish, and a straight blend is as good.
    if (cosine > 0.9995f) {
        return Normalized(Blend(from, 1 - t, to, t));
    }
    float angle = std::acos(cosine);
    float sine = std::sin(angle);
    return Normalized(Blend(from, std::sin((1 - t) * angle) / sine, to, std::sin(t * angle) / sine));
}

}  // namespace

Quat Quat::FromAxisAngle(Vec3 axis, float radians) {
    float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    if (length <= 0) {
        return {};
    }
    float s = std::sin(radians / 2) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians / 2)};
}

Pose Interpolate(const Pose& from, const Pose& to, float t) {
    if (t <= 0) {
        return from;
    }
    if (t >= 1) {
        return to;
    }
    Vec3 position{from.position.x + (to.position.x - from.position.x) * t,
                  from.position.y + (to.position.y - from.position.y) * t,
                  from.position.z + (to.position.z - from.position.z) * t};
    return {position, Slerp(from.rotation, to.rotation, t)};
}

Vec3 Rotate(const Quat& q, Vec3 p) {
    // p + 2w (u × p) + 2 u × (u × p), with u the vector part of q.
    Vec3 u{q.x, q.y, q.z};
    Vec3 uxp = Cross(u, p);
    Vec3 uxuxp = Cross(u, uxp);
    return {p.x + 2 * (q.w * uxp.x + uxuxp.x), p.y + 2 * (q.w * uxp.y + uxuxp.y), p.z + 2 * (q.w * uxp.z + uxuxp.z)};
}

}  // namespace engine::physics
