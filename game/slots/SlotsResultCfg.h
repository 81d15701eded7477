#pragma once

#include <cstdint>
#include <vector>

#include "base/Record.h"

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

    REELHOUSE_RECORD(SlotsResultItem, id, limit_per_day, weight_10, weight_40, weight_60, weight_70, weight_80,
                     weight_90, weight_95, weight_final)
};

// The table of built-in slot results (design table Json/SlotsResultCfg.json;
// a package without it reads as an empty table).
struct SlotsResultCfg {
    static constexpr const char* kTableFile = "Json/SlotsResultCfg.json";
    static constexpr const char* kMissingTableLog = ">>>>>SlotsResult 资源读取失败！";

    std::vector<SlotsResultItem> SlotsResult;

    // Sum of GetWeightByMoney() over the rows, in 64 bits: the rows' weights are
    // design data of any size, and their sum must not wrap.
    std::int64_t GetTotalWeight() const;

    REELHOUSE_RECORD(SlotsResultCfg, SlotsResult)
};

}  // namespace game
