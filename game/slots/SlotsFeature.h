#pragma once

namespace game {

class FeatureRegistry;

// The slot machines' part of the game: their design tables, and as they come
// their panels, layout kinds, server steps and screen hooks.
void RegisterSlotsFeature(FeatureRegistry& features);

}  // namespace game
