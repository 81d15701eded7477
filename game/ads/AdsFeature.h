#pragma once

namespace game {

class FeatureRegistry;

// The ads' part of the game: the interstitial pacing table and the offerwall
// reward dialog, and as they come the ad sources, the reward-key table and the
// offerwalls themselves.
void RegisterAdsFeature(FeatureRegistry& features);

}  // namespace game
