#pragma once

namespace game {

class FeatureRegistry;

// The ads' part of the game: the interstitial pacing table, and as they come
// the ad sources, the reward-key table and the offerwalls.
void RegisterAdsFeature(FeatureRegistry& features);

}  // namespace game
