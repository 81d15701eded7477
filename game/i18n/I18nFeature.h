#pragma once

namespace game {

class FeatureRegistry;

// Localization's part of the game: the localized-label component of the
// layouts and the interface-language step of the login chain.
void RegisterI18nFeature(FeatureRegistry& features);

}  // namespace game
