#pragma once

#include <optional>
#include <string>

#include "game/server/RecordsCommon.h"

namespace game {

// What a wheel reward is, by its wire type: money (1), chips (2), one of the
// six spin items (5..10), or a fruit of the collection (30, its number 1..25
// in the amount).
enum class SpinRewardKind { Money, Chips, SpinItem, Fruit };

// Reading a wheel reward from the server, which is not trusted: a reward the
// wheel cannot show and pay as sent is refused with the reason.
class SpinReward {
public:
    static constexpr int kFirstSpinItemType = 5;
    static constexpr int kLastSpinItemType = 10;
    static constexpr int kFruitType = 30;
    static constexpr int kFruitCount = 25;

    // The kind of the wire type; none for a type the wheel does not know.
    static std::optional<SpinRewardKind> KindOf(int type);
    // Why the reward cannot be spun (an unknown type, a negative or oversized
    // amount, a fruit number outside 1..25); empty when it can.
    static std::string Problem(const RewardItem& reward);
    // Spin item 0..5 of a type 5..10.
    static int SpinItemIndex(int type) { return type - kFirstSpinItemType; }
};

}  // namespace game
