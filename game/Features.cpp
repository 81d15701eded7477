#include "game/Features.h"

#include "game/ads/AdsFeature.h"
#include "game/analytics/AnalyticsFeature.h"
#include "game/i18n/I18nFeature.h"
#include "game/slots/SlotsFeature.h"
#include "game/ui/UiShellFeature.h"

namespace game {

// The one list of features, one line each. A feature's panels draw in the order
// of this list within their layer.
const FeatureRegistry& Features() {
    static const FeatureRegistry registry = [] {
        FeatureRegistry features;
        RegisterUiShellFeature(features);  // the main screen, the top bar, loading, dialogs
        RegisterI18nFeature(features);     // the interface language of the login chain
        RegisterSlotsFeature(features);    // the machines and the wheel
        RegisterAdsFeature(features);      // interstitial pacing, the offerwall reward dialog
        RegisterAnalyticsFeature(features);  // events, attribution, push
        return features;
    }();
    return registry;
}

}  // namespace game
