#pragma once

#include <deque>

#include "base/Record.h"
#include "engine/Component.h"
#include "engine/Transform.h"

namespace game {

// The trail behind a flying object: the world points it passed within the last
// `time` seconds, oldest first. The fly effects clear it when they teleport the
// object, so a reused coin draws no streak across the screen.
class EffectTrail : public engine::Component {
public:
    double time = 0.3;
    bool emitting = true;
    REELHOUSE_FIELDS(time, emitting)

    struct Point {
        engine::Vec3 position;
        double age = 0;
    };
    const std::deque<Point>& Points() const { return points_; }
    void Clear() { points_.clear(); }

    // Ages the points by dt and records the object's position; Update calls it.
    void Advance(double dt);
    void Update() override;
    void OnDisable() override { Clear(); }

private:
    std::deque<Point> points_;
};

}  // namespace game
