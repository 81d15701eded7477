#pragma once

namespace game {

// Where an interstitial may play, and the code each placement reports with "slots/inter".
enum class InterstitialAdType {
    None = 0,
    begin_Slots = 20001,
    end_Slots = 20002,
    dice_mapbox = 20003,
    blitz_exit = 20004,
    spin_ios_organic = 20005,
};

// The interstitial pacing of the slots manager (one per manager). Its entry
// shows nothing and reports success, so no interstitial is ever requested;
// the two flags are kept for a pacing rule that would read them.
class InterstitialAdManager {
public:
    // Never assigned by the pacing; the native close handling reads it.
    InterstitialAdType currentType = InterstitialAdType::None;
    // The app came back after the configured minutes in the background.
    bool IsOfflineAD = false;
    // A rewarded ad for more spins has just been watched.
    bool IsWatchedVideoAD = false;

    // Called where an interstitial could play; shows nothing and answers true.
    bool PlayInterstitialAd(InterstitialAdType type);
    // The report code of a placement for "slots/inter" (501 ... 505), 0 for none.
    static int ReportCode(InterstitialAdType type);
};

}  // namespace game
