#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>

namespace gameserver {

// The slot module's slice of the player's state: what the slot endpoints
// remember beside the plan the core keeps (PlayerState::slots).
struct SlotsSlice {
    static constexpr const char* kSliceKey = "slot_visits";

    // The theme of the last spin a batch paid: the theme whose visit an
    // extra-rounds ad (the network triple on "slots/reward") continues. 0
    // before any spin was paid.
    int lastPlayedTheme = 0;
    int newLifeAd = 0;  // locked themes opened by an ad, in all (the login's new_life_ad)

    // What ads granted on the server day `countedDay`, for the daily caps.
    std::int64_t countedDay = -1;
    int extraRoundsToday = 0;
    int newLifeToday = 0;
    int organicVideoToday = 0;
    int wheelAdsToday = 0;

    std::map<int, int> interstitialReports;  // "slots/inter" report type -> how many
    std::int64_t lastInterstitialAt = 0;

    // Starts the daily counts afresh when `day` is not the day they count.
    void StartDay(std::int64_t day);

    nlohmann::json ToJson() const;
    // Missing keys keep their defaults.
    static SlotsSlice FromJson(const nlohmann::json& json);
};

}  // namespace gameserver
