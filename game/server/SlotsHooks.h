#pragma once

#include <functional>

namespace game {

// What the server client asks of the slot machines' screens (game/slots/ fills
// it from its registration). Until then each reaction is only logged, and the
// queries answer their defaults.
struct SlotsHooks {
    // The slot machine being played (its theme), 0 when none.
    std::function<int()> currentSlotsType;
    // Whether the slot panel or the spin wheel panel is open.
    std::function<bool()> isSlotsOrSpinPanelOpen;
    // The slot panel's round counter, the wheel's item counts and reward confirmation.
    std::function<void()> refreshSlotsRoundCounter;
    std::function<void()> refreshSpinItems;
    std::function<void(int type, float amount)> openSpinRewardConfirm;
    // Chain step after the configuration: the top-bar ticker.
    std::function<void()> requestTickerInfo;

    static SlotsHooks& Get() {
        static SlotsHooks hooks;
        return hooks;
    }
};

}  // namespace game
