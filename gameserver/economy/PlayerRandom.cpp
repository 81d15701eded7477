/*
 * Hashes the server seed, player id and draw counter into one engine seed, then takes all draws
 * from that engine. Chance and Weighted go through Real unless their guards settle the answer
 * first, so adding or reordering draws changes the later results of the same generator.
 */
#include "gameserver/economy/PlayerRandom.h"

namespace gameserver {
namespace {

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

}  // namespace

PlayerRandom::PlayerRandom(std::uint64_t serverSeed, std::int64_t userId, std::uint64_t& drawCounter)
    : engine_(
          SplitMix(SplitMix(serverSeed) ^ SplitMix(static_cast<std::uint64_t>(userId) * 31 + drawCounter))) {
    // The seed has already read the old value, so the next generator built on this counter starts
    // from a different one.
    ++drawCounter;
}

int PlayerRandom::Int(int low, int high) {
    if (high <= low)
        return low;
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

double PlayerRandom::Real(double low, double high) {
    if (high <= low)
        return low;
    return std::uniform_real_distribution<double>(low, high)(engine_);
}

bool PlayerRandom::Chance(double probability) {
    if (probability <= 0)
        return false;
    if (probability >= 1)
        return true;
    return Real(0.0, 1.0) < probability;
}

std::size_t PlayerRandom::Weighted(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights)
        total += w > 0 ? w : 0;
    if (total <= 0 || weights.empty())
        return 0;
    // With weights {1, 0, 3}, a pick of 2.5 becomes 1.5 after index 0, passes index 1 and lands on
    // index 2.
    double pick = Real(0.0, total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        double w = weights[i] > 0 ? weights[i] : 0;
        if (pick < w)
            return i;
        pick -= w;
    }
    // Rounding can leave the pick at the very end: the last positive weight wins.
    for (std::size_t i = weights.size(); i-- > 0;) {
        if (weights[i] > 0)
            return i;
    }
    return 0;
}

}  // namespace gameserver
