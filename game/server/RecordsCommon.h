#pragma once

#include "base/Record.h"

namespace game {

// The client's currency index: icons, colours and fly-in effects.
enum class CurrencyType {
    chips = 0,
    money = 1,
    slots = 2,  // slot rounds
    card = 3,   // cash cards
    count = 4,  // number of kinds
};

// Reward kind codes of the wire (`type` of RewardItem, BlitzLevelReward and
// the other reward records). Further codes belong to the feature that pays
// them; the dice board has its own.
namespace RewardKind {
inline constexpr int money = 1;
inline constexpr int chips = 2;
}  // namespace RewardKind

struct RewardMultiple {
    int order = 0;
    int type = 0;
    float amount = 0.0F;
    REELHOUSE_RECORD(RewardMultiple, order, type, amount)
};

// One pre-decided reward.
struct RewardItem {
    int order = 0;  // position; 8 marks a jackpot
    int type = 0;   // reward kind
    float amount = 0.0F;
    int dice_rate = 0;  // dice progress earned with it
    RewardMultiple multiple;
    REELHOUSE_RECORD(RewardItem, order, type, amount, dice_rate, multiple)
};

struct BalanceData {
    double money = 0.0;
    int chips = 0;
    double bonus_money = 0.0;

    double GetMoney() const { return money + bonus_money; }
    bool IsValid() const { return chips >= 0 && money >= 0.0; }

    REELHOUSE_RECORD(BalanceData, money, chips, bonus_money)
};

// Item count by type (spin-wheel items).
struct ItemInfo {
    int type = 0;
    int amount = 0;
    REELHOUSE_RECORD(ItemInfo, type, amount)
};

}  // namespace game
