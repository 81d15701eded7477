#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

// The player-model queries behind some of GameData's reads and writes. The
// player model fills them in when it starts; an empty query answers false / 0
// (and an empty write does nothing). What GameData announces goes through
// GameDataSignals.
struct GameDataHooks {
    // Player model queries behind BlitzFillAmount's read.
    std::function<bool()> isBlitzNewPlayer;
    std::function<bool(const std::string& testName)> isABTestAX;

    // TotalSpin lives in the current login data (total_play_span of its slots information).
    std::function<int()> readTotalSpin;
    std::function<void(int)> writeTotalSpin;

    // user_id of the current login data; keys the payout details per account.
    std::function<std::int64_t()> currentUserId;
};

}  // namespace game
