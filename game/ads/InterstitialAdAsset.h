#pragma once

#include <vector>

#include "base/Record.h"

namespace game {

// A band of the day's round count from min to max (max below min: no upper
// bound) in which an interstitial plays every offset + 1 rounds.
struct IntervalCfg {
    int id = 0;
    int min = 0;
    int max = 0;
    int offset = 0;
    REELHOUSE_RECORD(IntervalCfg, id, min, max, offset)
};

// Interstitial pacing (design table InterstitialAd.json).
struct InterstitialAdAsset {
    static constexpr const char* kTableFile = "InterstitialAd.json";

    std::vector<IntervalCfg> begin_firstDay;
    std::vector<IntervalCfg> begin_Other;
    std::vector<IntervalCfg> begin_Other_B;
    std::vector<IntervalCfg> begin_Organic;
    std::vector<IntervalCfg> end_firstDay;
    int online_minutes = 0;  // minutes in the background after which an interstitial is due

    REELHOUSE_RECORD(InterstitialAdAsset, begin_firstDay, begin_Other, begin_Other_B, begin_Organic, end_firstDay,
                     online_minutes)
};

}  // namespace game
