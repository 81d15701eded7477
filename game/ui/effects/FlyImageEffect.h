#pragma once

#include <cstdint>
#include <random>

#include "base/Record.h"
#include "game/ui/effects/FlyEffect.h"

namespace game {

// A fly effect that first bursts out to a random point around its start,
// waits, then flies to the end and hides (icons flying to the top bar).
class FlyImageEffect : public FlyEffect {
public:
    float distance = 100;  // hundredths of a world unit, each way on x and on y
    double move_time = 0.3;
    EffectCurve move_curve;
    double delay_time = 0.2;
    REELHOUSE_FIELDS_EXTENDS(FlyEffect, distance, move_time, move_curve, delay_time)

    void Play() override;
    // Makes the scatter repeatable.
    void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }
    // Where the last Play scattered to.
    engine::Vec3 ScatterPoint() const { return scatter_; }

private:
    std::mt19937 random_{std::random_device{}()};
    engine::Vec3 scatter_;
};

}  // namespace game
