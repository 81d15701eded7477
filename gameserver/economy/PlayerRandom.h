#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace gameserver {

// The seeded generator behind every decision for one player. It is derived
// from the server's seed, the player id and the player's own draw counter,
// so a replayed run gives the same outcomes whatever the order in which
// requests of different players interleave.
class PlayerRandom {
public:
    PlayerRandom(std::uint64_t serverSeed, std::int64_t userId, std::uint64_t& drawCounter);

    int Int(int low, int high);            // uniform in [low, high]
    double Real(double low, double high);  // uniform in [low, high]
    bool Chance(double probability);
    std::size_t Weighted(const std::vector<double>& weights);  // index by weight; weights sum > 0

private:
    std::mt19937_64 engine_;
};

}  // namespace gameserver
