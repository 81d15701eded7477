#pragma once

namespace game {

class APIManager;
class FeatureRegistry;

// The slot machines' part of the game: their design tables, the machine's
// panel, the round controller as a server step and the screen hooks.
void RegisterSlotsFeature(FeatureRegistry& features);

// The server step: the round controller beside the server client, and what
// the server client asks of it (the theme being played, the ticker request).
void InstallSlotsManager(APIManager& api);
// The screen hooks: what the server client and a visit ask of the slot panels.
void InstallSlotsScreenHooks();

}  // namespace game
