/*
 * Holds the slot module's counters and converts them to and from JSON. StartDay has to run before
 * a daily count is read or raised, because the counts stay those of `countedDay` until it is
 * called. ToJson and FromJson must keep the same keys, or a value falls back to its default on
 * loading.
 */
#include "gameserver/features/SlotsSlice.h"

#include <string>

namespace gameserver {

// Tests for a different day, not a later one. With countedDay 20, a call with 20 keeps the counts
// and a call with 21 zeroes all four; newLifeAd is a lifetime total and stays.
void SlotsSlice::StartDay(std::int64_t day) {
    if (day == countedDay)
        return;
    countedDay = day;
    extraRoundsToday = 0;
    newLifeToday = 0;
    organicVideoToday = 0;
    wheelAdsToday = 0;
}

nlohmann::json SlotsSlice::ToJson() const {
    nlohmann::json reports = nlohmann::json::object();
    for (const auto& [type, count] : interstitialReports)
        reports[std::to_string(type)] = count;
    return {{"last_played_theme", lastPlayedTheme},
            {"new_life_ad", newLifeAd},
            {"counted_day", countedDay},
            {"extra_rounds_today", extraRoundsToday},
            {"new_life_today", newLifeToday},
            {"organic_video_today", organicVideoToday},
            {"wheel_ads_today", wheelAdsToday},
            {"interstitial_reports", reports},
            {"last_interstitial_at", lastInterstitialAt}};
}

SlotsSlice SlotsSlice::FromJson(const nlohmann::json& j) {
    SlotsSlice s;
    s.lastPlayedTheme = j.value("last_played_theme", 0);
    s.newLifeAd = j.value("new_life_ad", 0);
    s.countedDay = j.value("counted_day", std::int64_t{-1});
    s.extraRoundsToday = j.value("extra_rounds_today", 0);
    s.newLifeToday = j.value("new_life_today", 0);
    s.organicVideoToday = j.value("organic_video_today", 0);
    s.wheelAdsToday = j.value("wheel_ads_today", 0);
    // Named first: a range over items() of a temporary would outlive the temporary.
    const nlohmann::json reports = j.value("interstitial_reports", nlohmann::json::object());
    for (const auto& [type, count] : reports.items())
        s.interstitialReports[std::stoi(type)] = count.get<int>();
    s.lastInterstitialAt = j.value("last_interstitial_at", std::int64_t{0});
    return s;
}

}  // namespace gameserver
