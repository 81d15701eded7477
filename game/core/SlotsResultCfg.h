#pragma once

#include <vector>

namespace game {

// One built-in slot result, weighted by the player's money balance.
struct SlotsResultItem {
    int id = 0;
    int limit_per_day = 0;  // 0 or less: no daily limit
    int weight_10 = 0;
    int weight_40 = 0;
    int weight_60 = 0;
    int weight_70 = 0;
    int weight_80 = 0;
    int weight_90 = 0;
    int weight_95 = 0;
    int weight_final = 0;

    // 0 once the row has reached its daily limit, else the weight of the money
    // band that GameData::Money() falls in.
    int GetWeightByMoney() const;
    // The band rule alone: m <= 10 -> weight_10, 10 < m <= 40 -> weight_40, ...,
    // 90 < m <= 95 -> weight_95, above 95 -> weight_final.
    int WeightForMoney(float money) const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("limit_per_day", self.limit_per_day);
        visit("weight_10", self.weight_10);
        visit("weight_40", self.weight_40);
        visit("weight_60", self.weight_60);
        visit("weight_70", self.weight_70);
        visit("weight_80", self.weight_80);
        visit("weight_90", self.weight_90);
        visit("weight_95", self.weight_95);
        visit("weight_final", self.weight_final);
    }
};

// The table of built-in slot results (assets/config/Json/SlotsResultCfg.json).
struct SlotsResultCfg {
    std::vector<SlotsResultItem> SlotsResult;

    // Sum of GetWeightByMoney() over the rows.
    int GetTotalWeight() const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("SlotsResult", self.SlotsResult);
    }
};

}  // namespace game
