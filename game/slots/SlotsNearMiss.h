#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace game {

// The uniform integers behind the machine's choices on the device (which
// losing symbols to show, which strip symbols carry a die marker), from a
// generator of its own so a test can seed it.
class SlotsRandom {
public:
    SlotsRandom() : engine_(std::random_device{}()) {}
    explicit SlotsRandom(std::uint32_t seed) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // A uniform integer from 0 up to, not including, exclusiveMax (0 for a bound of 1 or less).
    int Range(int exclusiveMax);

private:
    std::mt19937 engine_;
};

// The symbols of a spin that pays nothing: close to a win, never three equal.
struct NearMiss {
    std::array<int, 3> symbols{};
    // How many times the blitz promotion's increment the spin charges (0 without blitz).
    int blitzIncrements = 0;
};

// Shuffles the symbols 1..8, puts a 7 or an 8 first most of the time (so the
// third reel's anticipation plays), then shows the first three: with blitz,
// one or two of them become blitz symbols (9); without it, one of the first
// two may repeat.
NearMiss ChooseNearMiss(SlotsRandom& random, bool blitzCanPlay);

}  // namespace game
