#pragma once

#include <functional>
#include <string>

namespace game {

// What the server client asks of the screen shell: the reactions every screen
// shares. The shell fills these from its registration; until then each
// reaction is only logged, so a headless client or a test sees exactly which
// reaction was asked for. What it asks of one feature is in that feature's
// hooks beside this file (SlotsHooks, AdsHooks, RedeemHooks, AnalyticsHooks,
// LanguageHooks), which that feature fills from its own registration.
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
    // Download and cache a picture by URL.
    std::function<void(const std::string& url)> cacheUrlTexture;
    // The main screen's machine cards.
    std::function<void()> refreshMainSlots;
    // A new fruit record (the collection panel and its button) and a new piggy
    // bank (its button and panel) came with an answer.
    std::function<void()> refreshFruitInfo;
    std::function<void()> refreshMoneyBox;

    // The one set of hooks of the process.
    static ServerHooks& Get();
};

}  // namespace game
