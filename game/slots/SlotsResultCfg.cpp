/*
 * Weighs the built-in slot results by the player's money and adds the weights up, counting rows
 * that have used up their daily limit as 0.
 */
#include "game/slots/SlotsResultCfg.h"

#include "game/core/GameData.h"

namespace game {

int SlotsResultItem::GetWeightByMoney() const {
    if (limit_per_day > 0 && GameData::GetSlotsResultAmount(id) >= limit_per_day) {
        return 0;
    }
    return WeightForMoney(GameData::Money());
}

int SlotsResultItem::WeightForMoney(float money) const {
    // The bounds are tested in rising order, so each test needs only its upper bound: 40.5 fails
    // the first two and takes weight_60.
    if (money <= 10) {
        return weight_10;
    }
    if (money <= 40) {
        return weight_40;
    }
    if (money <= 60) {
        return weight_60;
    }
    if (money <= 70) {
        return weight_70;
    }
    if (money <= 80) {
        return weight_80;
    }
    if (money <= 90) {
        return weight_90;
    }
    if (money <= 95) {
        return weight_95;
    }
    return weight_final;
}

std::int64_t SlotsResultCfg::GetTotalWeight() const {
    std::int64_t total = 0;
    for (const auto& item : SlotsResult) {
        total += item.GetWeightByMoney();
    }
    return total;
}

}  // namespace game
