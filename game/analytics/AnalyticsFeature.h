#pragma once

namespace game {

class FeatureRegistry;

// Events and attribution's part of the game: once the server client exists,
// the threshold events, the server client's analytics hooks and the start of
// the services the app handed to ThirdSdks.
void RegisterAnalyticsFeature(FeatureRegistry& features);

}  // namespace game
