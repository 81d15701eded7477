#pragma once

#include <functional>
#include <string>

namespace game {

// What the server client asks of the screens. The screen layer fills these
// when it starts; until then each reaction is only logged, so a headless
// client or a test sees exactly which reaction was asked for.
struct ServerHooks {
    // The connection-lost dialog (maintenance, token or account gone, a stage of
    // the login chain failing, an empty result queue). Its button restarts the chain.
    std::function<void()> showConnectionLost;
    // One line for whoever runs the game when the login chain ends on the
    // connection-lost dialog: the server address that failed and why (the HTTP
    // error text or the failure code; never parameters, tokens or the secret).
    // The app sets it to print on stderr; without it the line goes to the log.
    std::function<void(const std::string& line)> reportChainFailure;
    // A short top-bar tip with the text of a table key.
    std::function<void(const std::string& key)> openTips;
    // A newer version is required; the dialog's button opens the store page.
    std::function<void(const std::string& storeUrl)> showUpgradeRequired;
    // The Indian language choice; `done` runs once the player has chosen.
    std::function<void(std::function<void()> done)> openLanguageSelection;
    // The slot machine being played (its theme), 0 when none.
    std::function<int()> currentSlotsType;
    // The slot panel's round counter, the wheel's item counts and reward confirmation.
    std::function<void()> refreshSlotsRoundCounter;
    std::function<void()> refreshSpinItems;
    std::function<void(int type, float amount)> openSpinRewardConfirm;
    // The social-login entry of the main screen.
    std::function<void()> refreshFacebookEntry;
    // Whether the slot panel or the spin wheel panel is open.
    std::function<bool()> isSlotsOrSpinPanelOpen;
    // The special reward dialog for an offerwall reward ("X" + amount); claiming calls `claim`.
    std::function<void(int amount, const std::string& messageId, std::function<void()> claim)> openSlotsRewardDialog;
    // Download and cache a picture by URL.
    std::function<void(const std::string& url)> cacheUrlTexture;
    // The main screen's machine cards.
    std::function<void()> refreshMainSlots;

    // The one set of hooks of the process.
    static ServerHooks& Get();
};

}  // namespace game
