#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Transform.h"
#include "game/server/RecordsCommon.h"

namespace game {

// What a slot visit asks of the screens around the machine: the big-win
// panel, the top bar's effects, the function buttons, the wheel and the main
// screen. The slots feature's registration points each at its panel once the
// panels exist (SlotsFeature.cpp); a screen that is not built yet leaves its
// hook empty, and the visit then goes on at once with a log line, so a spin
// is always paid and recorded whatever the screens can show.
struct SlotsVisitHooks {
    // How the big-win panel ended: doubled by the ad of key "10014" (with the ad's network name and id).
    using WinDecision = std::function<void(bool doubled, const std::optional<std::string>& network_name,
                                           const std::optional<std::string>& network_id)>;

    // The big-win panel for the whole win; `decided` runs exactly once (at
    // once, undoubled, for a win too small to show).
    std::function<void(float amount, CurrencyType currency, WinDecision decided)> openBigWin;
    // The top bar: the chips burst (a six), the player's own ticker line (a
    // jackpot), the currency icons flying in with "+amount" (`done` when the text ends).
    std::function<void()> playChipsBurst;
    std::function<void(float amount)> playOwnTicker;
    std::function<void(CurrencyType currency, float amount, std::function<void()> done)> flyWin;
    // The top bar's blitz opening animation (`done` when it ends).
    std::function<void(std::function<void()> done)> playBlitzOpen;
    // Icons flying from a reel to the machine's dice panel or blitz icon (`arrived` on arrival).
    std::function<void(engine::Vec2 from, engine::Vec2 to, std::function<void()> arrived)> flyDice;
    std::function<void(engine::Vec2 from, engine::Vec2 to, std::function<void()> arrived)> flyBlitzIcon;
    // The function buttons: a fruit of the queue flying onto the collection
    // button (`next` when it has grown and settled), the piggy share flying
    // into the piggy-bank button, the piggy-bank amount shown again.
    std::function<void(int fruitIndex, std::function<void()> next)> flyFruit;
    std::function<void(float amount)> flyPiggyShare;
    std::function<void()> refreshPiggyBank;
    std::function<void(bool isOpenFruit)> openFunctionButtons;
    // The blitz promotion's panel.
    std::function<void()> openBlitz;
    // The spin wheel that ends every visit: true when it opened (otherwise the
    // visit ends on the main screen); whether it is open; the main screen's
    // new-player prize when it is due.
    std::function<bool()> openSpinWheel;
    std::function<bool()> isSpinWheelOpen;
    std::function<void()> openNewPlayerReward;
    // The top bar's winners ticker takes its next line (after a ticker answer).
    std::function<void()> tryToLoadScrollText;

    static SlotsVisitHooks& Get() {
        static SlotsVisitHooks hooks;
        return hooks;
    }
};

}  // namespace game
