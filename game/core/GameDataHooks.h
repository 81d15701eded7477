#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

// What GameData's side effects reach outside persistence: event reports,
// display refreshes and a few player-model queries. The owners (event reporter,
// panel manager, player model) fill these in when they start; an empty hook
// does nothing, and an empty query answers false / 0.
struct GameDataHooks {
    // Event reporter: balance and online-time changes as (old value, new value).
    std::function<void(int oldChips, int newChips)> onChipsChanged;
    std::function<void(float oldMoney, float newMoney)> onMoneyChanged;
    std::function<void(int oldMinutes, int newMinutes)> onOnlineTimeChanged;
    // First-login-day spin count report, (old value, new value).
    std::function<void(int oldSpins, int newSpins)> onFirstDaySpins;

    // Panel manager displays.
    std::function<void()> refreshChipsDisplay;
    std::function<void()> refreshMoneyDisplay;
    std::function<void()> refreshLifeDisplay;
    std::function<void()> refreshSoundButtons;
    // The blitz charge bar of the slots panel.
    std::function<void()> refreshBlitzBar;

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
