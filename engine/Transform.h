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

// The local placement of an object under its parent.
//
// Every object is also a rectangle in its parent's rectangle (canvas units, y
// up, origin at the parent's lower-left corner):
//   - anchorMin / anchorMax are fractions of the parent's rectangle; equal
//     anchors pin the object to one point, different ones stretch it;
//   - pivot is the fraction of the object's own rectangle that sits at the
//     anchored position (and that scale and rotation turn around);
//   - anchoredPosition is the pivot's offset from the anchor reference point
//     (the anchors' rectangle at the pivot's fraction);
//   - sizeDelta is the size added to the anchors' rectangle: the size itself
//     for pinned anchors, the growth over the parent's span when stretched.
// localPosition (x, y) is a free offset added on top of the anchored
// placement; strips, moves and pools work with it. Zero by default, so a
// layout alone decides where a rectangle sits.
struct Transform {
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotationZ = 0;  // degrees, counter-clockwise
    int layer = 0;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Resets position, scale and rotation (the rectangle stays as laid out).
    void Reset() {
        localPosition = {};
        localScale = {1, 1, 1};
        localRotationZ = 0;
    }

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 OffsetMin() const {
        return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
    }
    Vec2 OffsetMax() const {
        return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
    }
    // Moves one corner and keeps the other where it is.
    void SetOffsetMin(Vec2 offset) {
        Vec2 keep = OffsetMax();
        SetOffsets(offset, keep);
    }
    void SetOffsetMax(Vec2 offset) {
        Vec2 keep = OffsetMin();
        SetOffsets(keep, offset);
    }
    void SetOffsets(Vec2 lowerLeft, Vec2 upperRight) {
        sizeDelta = {upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
        anchoredPosition = {lowerLeft.x + sizeDelta.x * pivot.x, lowerLeft.y + sizeDelta.y * pivot.y};
    }
    // Anchors on the parent's whole rectangle, with both corners at offset 0.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        SetOffsets({0, 0}, {0, 0});
    }
};

}  // namespace engine
