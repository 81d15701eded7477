#pragma once

#include "base/Record.h"
#include "engine/Component.h"
#include "engine/Transform.h"

namespace game {

// Turns its object at a steady speed. The canvas turns only about z; the x and
// y angles are kept for whoever reads them.
class Rotate : public engine::Component {
public:
    engine::Vec3 speed;  // degrees per second about each axis
    REELHOUSE_FIELDS(speed)
    engine::Vec3 angle;  // the angles reached so far

    // Adds speed x dt; Update calls it with the game clock.
    void Advance(double dt);
    void Awake() override;
    void Update() override;
};

}  // namespace game
