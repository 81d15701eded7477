/*
 * Turns the server's next slot reward into the spin the machine plays. CreatSR fetches the reward
 * from the player data, lets RewardProblem reject what cannot be played, and only then calls
 * FromReward, which relies on that check. The order constants and checks use the server's
 * numbering, one higher than the order stored in the result.
 */
#include "game/slots/SlotsResult.h"

#include <algorithm>
#include <cmath>

#include "game/core/ConfigManager.h"
#include "game/core/Debuger.h"
#include "game/server/APIManager.h"
#include "game/server/ModelReactions.h"
#include "game/server/ServerPlayerData.h"

namespace game {
namespace {

// Server orders: 10 becomes result order 9, and 2..7 become 1..6.
constexpr int kBlitzOrder = 10;
constexpr int kFirstChipsOrder = 2;
constexpr int kLastChipsOrder = 7;
// Above this a chips amount no longer fits the balance's integer.
constexpr float kLargestChips = 1.0e9F;

bool DiceBoardTakesDice(ServerPlayerData& player) {
    auto* config = ConfigManager::Instance();
    // Without a config the maximum is 0, so even a board with no dice counts as full.
    int maxDice = config ? config->GlobleParam().MaxDiceAmount : 0;
    return player.GetDiceIsOpen() && player.DiceAmount() < maxDice;
}

}  // namespace

std::optional<std::string> SlotsResult::RewardProblem(const RewardItem& reward, bool blitzCanPlay) {
    if (reward.order < 1) {
        return "order " + std::to_string(reward.order) + " is no symbol";
    }
    if (reward.type != RewardKind::money && reward.type != RewardKind::chips) {
        return "reward kind " + std::to_string(reward.type) + " is unknown";
    }
    // NaN compares false with 0, so the sign test alone would let it through.
    if (!std::isfinite(reward.amount) || reward.amount < 0) {
        return "amount " + std::to_string(reward.amount) + " cannot be paid";
    }
    if (reward.order >= kFirstChipsOrder && reward.order <= kLastChipsOrder && reward.amount > kLargestChips) {
        return "chips amount " + std::to_string(reward.amount) + " is too large";
    }
    if (reward.order == kBlitzOrder && !blitzCanPlay) {
        return "a blitz entry while the blitz promotion cannot be played";
    }
    return std::nullopt;
}

SlotsResult SlotsResult::FromReward(const RewardItem& reward, bool diceOpen) {
    SlotsResult result;
    // An order of 0 would become -1 here, the value that means no usable reward; RewardProblem
    // turns it away first.
    result.order = reward.order - 1;
    result.Amount = reward.amount;
    // Counts whole steps, at most one die per reel: a dice_rate of 12 gives 2, 20 gives 4 and is
    // cut to 3, and a negative rate gives 0.
    result.diceAmount = diceOpen ? std::clamp(reward.dice_rate / kDiceRateStep, 0, kReels) : 0;
    return result;
}

SlotsResult SlotsResult::CreatSR() {
    auto* api = APIManager::Instance();
    if (!api) {
        Debuger::LogError(">>>>>no APIManager: the spin has no reward");
        return {};
    }
    auto& player = api->PlayerData();
    auto reward = player.GetSlotsReward();  // none: the connection-lost dialog is open
    if (!reward) {
        return {};
    }
    if (auto problem = RewardProblem(*reward, player.BlitzCanPlay())) {
        Debuger::LogError(">>>>>the server's slot reward cannot be played (" + *problem +
                          "); showing the connection-lost dialog");
        ModelReactions::ShowConnectionLost();
        return {};
    }
    SlotsResult result = FromReward(*reward, DiceBoardTakesDice(player));
    Debuger::Log(">>>>>获取一个slots奖励 order:" + std::to_string(result.order) + " Amount:" +
                 std::to_string(result.Amount) + "diceAmount:" + std::to_string(result.diceAmount));
    return result;
}

}  // namespace game
