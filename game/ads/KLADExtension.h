#pragma once

#include <string>

namespace game {

// Where a screen asks for a rewarded ad by its reward key ("10001" ... "10016").
// The ad sources (house ads and the mediation) are not in this build yet, so
// no ad is ever ready: every request reports "Ad_not_ready", shows the
// no-video tip and answers false, and the asking screen takes its
// no-show path. The rewarded-ads work replaces the body of this class.
class KLADExtension {
public:
    KLADExtension() = delete;

    // True when a show was started for the key; the reward then arrives through
    // the reward-key dispatch. False when no ad was available.
    static bool OnPlayHigherEcpmVideo(const std::string& AdKey);
};

}  // namespace game
