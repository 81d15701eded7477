/*
 * Registers one server step that installs the analytics and ignores the client it is handed.
 */
#include "game/analytics/AnalyticsFeature.h"

#include "game/FeatureRegistry.h"
#include "game/analytics/AnalyticsInstall.h"

namespace game {

void RegisterAnalyticsFeature(FeatureRegistry& features) {
    features.AddServerSteps([](APIManager&) { InstallAnalytics(); });
}

}  // namespace game
