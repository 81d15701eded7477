#pragma once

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

    nlohmann::json ToJson() const;
    // Missing keys keep their defaults.
    static SlotsSlice FromJson(const nlohmann::json& json);
};

}  // namespace gameserver
