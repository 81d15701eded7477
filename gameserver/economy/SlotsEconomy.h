#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "gameserver/player/PlayerState.h"

// The parts of the economy file that only the slot visits read: the first
// visit of a new player, the rounds and caps of the ad-paid extras, the
// new player's item and the winners ticker.
namespace gameserver {

// The plan of a new player's first visit: the theme the client leads a new
// player into, one result per round of it in play order (they head the
// shared queue, and that theme gets no jackpot appointment for the visit)
// and the first wheel result.
struct FirstVisitPlan {
    int theme = 0;  // 0: new players get the plain plan
    std::vector<RewardEntry> rewards;
    std::optional<RewardEntry> wheel;

    bool Enabled() const { return theme != 0; }
};

// Rounds and daily caps of what ads and purchases grant.
struct SlotGrants {
    int extraRounds = 5;         // "slots/reward" with an ad: the visit's theme goes on
    int extraRoundsPerDay = 8;   // ads paid with extra rounds per server day
    int newLifePerDay = 24;      // locked themes opened by an ad per server day
    int addRounds = 6;           // "slots/add", while left_add_slots_times lasts
    int organicRounds = 6;       // "slots/organic_add", bought with money or chips
    int organicVideoRounds = 6;  // "slots/organic_video"
    int organicVideoPerDay = 8;
    int wheelAdsPerDay = 40;  // wheel spins paid by an ad per server day
};

// The prize of "item/iphone": offered to every new player once.
struct NewPlayerItem {
    bool offer = false;  // false: new players are never offered it
    int type = 10;       // a spin item type, 5..10
    int amount = 1;
};

// The lines of a "ticker/info" answer.
struct TickerSettings {
    int lines = 8;                        // lines per answer
    int realLines = 5;                    // at most this many real wins of other players first
    std::int64_t windowSeconds = 86'400;  // how recent a real win must be
};

namespace SlotsEconomy {

// Each reads its block of the economy file and checks it; a fault stops the
// load (std::runtime_error naming it). A missing block gives the defaults
// (no first visit, no new player's item).
FirstVisitPlan ReadFirstVisit(const nlohmann::json& economy);
SlotGrants ReadGrants(const nlohmann::json& economy);
NewPlayerItem ReadNewPlayerItem(const nlohmann::json& economy);
TickerSettings ReadTicker(const nlohmann::json& economy);

}  // namespace SlotsEconomy
}  // namespace gameserver
