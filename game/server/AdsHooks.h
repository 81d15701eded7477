#pragma once

#include <functional>
#include <string>

namespace game {

// What the server client asks of the ads and the offerwalls (game/ads/ fills
// it from its registration); an empty hook is skipped.
struct AdsHooks {
    // Chain step after the login: the offerwalls start.
    std::function<void()> initOfferwalls;
    // Chain step after the configuration: the ad mediation starts.
    std::function<void()> initMaxAds;
    // The special reward dialog for an offerwall reward ("X" + amount); claiming calls `claim`.
    std::function<void(int amount, const std::string& messageId, std::function<void()> claim)> openSlotsRewardDialog;

    static AdsHooks& Get() {
        static AdsHooks hooks;
        return hooks;
    }
};

}  // namespace game
