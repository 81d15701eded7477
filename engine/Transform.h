#pragma once

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// The local placement of an object under its parent. The screen layer extends
// this with anchors, pivot and size for rectangles.
struct Transform {
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotationZ = 0;  // degrees, counter-clockwise
    int layer = 0;

    void Reset() {
        localPosition = {};
        localScale = {1, 1, 1};
        localRotationZ = 0;
    }
};

}  // namespace engine
