#pragma once

#include <optional>
#include <string>

#include "game/server/RecordsCommon.h"

namespace game {

// One spin of the main machine as the server planned it.
struct SlotsResult {
    // The symbol all three reels show, 0..9: the reward's order - 1. 0 is a
    // losing spin (a near-miss is shown), 1..6 pay chips, 7 and 8 money, 9 is
    // the blitz entry, 10 and more lose after the win flash; -1 means no usable
    // reward: the reels keep turning behind the connection-lost dialog.
    int order = -1;
    float Amount = 0;
    // Reels carrying a die (the reward's dice_rate / 5), 0 when the dice board
    // is closed or full.
    int diceAmount = 0;

    // Dice progress one die marker carries.
    static constexpr int kDiceRateStep = 5;
    static constexpr int kReels = 3;

    // The spin of the current theme's next reward. An unusable reward (see
    // RewardProblem) or none opens the connection-lost dialog and gives order -1.
    static SlotsResult CreatSR();
    // The spin a usable reward gives, for a player whose dice board is open or not.
    static SlotsResult FromReward(const RewardItem& reward, bool diceOpen);
    // Why a reward from the server cannot be played (an order below 1, a kind
    // other than money or chips, an amount below 0 or not a number, a blitz
    // entry while blitz cannot be played); none when it can.
    static std::optional<std::string> RewardProblem(const RewardItem& reward, bool blitzCanPlay);
};

}  // namespace game
