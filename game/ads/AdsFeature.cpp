#include "game/ads/AdsFeature.h"

#include "game/FeatureRegistry.h"
#include "game/ads/InterstitialAdAsset.h"

namespace game {

void RegisterAdsFeature(FeatureRegistry& features) { features.AddDesignTable<InterstitialAdAsset>(); }

}  // namespace game
