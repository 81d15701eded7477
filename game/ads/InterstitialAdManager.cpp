/*
 * Answers interstitial requests with a log line and maps each placement to its report code.
 */
#include "game/ads/InterstitialAdManager.h"

#include <string>

#include "game/core/Debuger.h"

namespace game {

bool InterstitialAdManager::PlayInterstitialAd(InterstitialAdType type) {
    Debuger::Log(">>>>>interstitial placement " + std::to_string(static_cast<int>(type)) + ": nothing is shown");
    // Returned on every path, so the result does not tell a caller whether an ad was on screen.
    return true;
}

int InterstitialAdManager::ReportCode(InterstitialAdType type) {
    switch (type) {
        case InterstitialAdType::begin_Slots:
            return 501;
        case InterstitialAdType::end_Slots:
            return 502;
        case InterstitialAdType::dice_mapbox:
            return 503;
        case InterstitialAdType::blitz_exit:
            return 504;
        case InterstitialAdType::spin_ios_organic:
            return 505;
        case InterstitialAdType::None:
            break;
    }
    // None lands here, as does a number cast to the enum that matches no case.
    return 0;
}

}  // namespace game
