#pragma once

#include <cstdint>

#include "gameserver/economy/Economy.h"
#include "gameserver/features/SlotsPlayer.h"

// What ads and purchases grant on the slot visits, each within its caps (the
// economy's slot_grants). The device sends no proof of an ad; these caps are
// what limit the grants.
namespace gameserver::SlotsOffers {

// The extra rounds of the ad offered when a visit's rounds are played
// ("slots/reward" with a network triple): the rounds go to the theme of the
// last paid spin, once its rounds are played, in main_slots_again group B
// (the group that is offered them), up to the day's cap. Any other case
// grants nothing and says why in the log; the request still answers code 0,
// since a refusal would show the device's connection-lost dialog over a
// visit that has ended.
void GrantExtraRounds(SlotsPlayer& player, const Economy& economy, std::int64_t now);

// "slots/new_life": opens a theme whose cool-down still runs, the rounds of
// a visit, and counts the unlock in new_life_ad. A theme with rounds left is
// left as it is and nothing is counted. RequestError 1008 beyond the day's cap.
void OpenLockedTheme(SlotsPlayer& player, int theme, const Economy& economy, std::int64_t now);

// "slots/add": rounds for an ad while left_add_slots_times lasts (RequestError
// 1008 after), to the lowest-numbered theme with rounds (theme 1 when none has).
void AddRoundsForAd(SlotsPlayer& player, const Economy& economy, std::int64_t now);

// "slots/organic_add": rounds bought at buy_slots_price in money (currency 1)
// or chips (2). RequestError 1009 when the balance does not cover it.
void BuyRounds(SlotsPlayer& player, int currency, const Economy& economy, std::int64_t now);

// "slots/organic_video": rounds for an ad, up to the day's cap (RequestError 1008).
void AddRoundsForOrganicVideo(SlotsPlayer& player, const Economy& economy, std::int64_t now);

// "span/reward" by ad: counts the spin, up to the day's cap (RequestError 1008).
void CountWheelSpinByAd(SlotsPlayer& player, const Economy& economy, std::int64_t now);

}  // namespace gameserver::SlotsOffers
