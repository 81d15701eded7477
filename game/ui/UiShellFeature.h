#pragma once

namespace game {

class FeatureRegistry;

// The screen shell's own part of the game: the main screen, the top bar, the
// loading screen, the dialogs and the waiting overlay; the effect widgets of
// the layouts; and the screen reactions of the server client (connection
// lost, tips, upgrade, picture caching).
void RegisterUiShellFeature(FeatureRegistry& features);

}  // namespace game
