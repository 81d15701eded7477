/*
 * Sorts a reward's wire type into one of four kinds and names the reason, if there is one, why its
 * amount cannot be paid; the wheel starts a spin on an empty answer alone.
 */
#include "game/slots/SpinReward.h"

#include <cmath>

namespace game {
namespace {

// Above this a chips amount no longer fits the balance's integer.
constexpr float kLargestChips = 1.0e9F;

std::string AmountText(float amount) { return std::to_string(amount); }

}  // namespace

std::optional<SpinRewardKind> SpinReward::KindOf(int type) {
    if (type == RewardKind::money) {
        return SpinRewardKind::Money;
    }
    if (type == RewardKind::chips) {
        return SpinRewardKind::Chips;
    }
    if (type >= kFirstSpinItemType && type <= kLastSpinItemType) {
        return SpinRewardKind::SpinItem;
    }
    if (type == kFruitType) {
        return SpinRewardKind::Fruit;
    }
    return std::nullopt;
}

std::string SpinReward::Problem(const RewardItem& reward) {
    auto kind = KindOf(reward.type);
    if (!kind) {
        return "unknown reward type " + std::to_string(reward.type);
    }
    // A NaN compares false with everything, so it would pass both the negative test and the chips
    // limit below; hence the separate finiteness test. Zero passes.
    if (!std::isfinite(reward.amount) || reward.amount < 0) {
        return "amount " + AmountText(reward.amount) + " is not a payable amount";
    }
    if (*kind == SpinRewardKind::Chips && reward.amount > kLargestChips) {
        return "chips amount " + AmountText(reward.amount) + " is too large";
    }
    if (*kind == SpinRewardKind::Fruit) {
        float number = reward.amount;
        // 25 passes, while 0, 26 and 2.5 are refused, since the number later becomes a whole
        // index.
        if (number < 1 || number > kFruitCount || number != std::floor(number)) {
            return "fruit number " + AmountText(number) + " is not one of 1.." + std::to_string(kFruitCount);
        }
    }
    return {};
}

}  // namespace game
