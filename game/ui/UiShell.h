#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace game {
class FeatureRegistry;
}

namespace game::UiShell {

// Loads the layout of every registered panel under the canvas, in draw order,
// and puts its panel component on the layout's root (the layout kinds of every
// feature are registered first). Returns the load and bind errors (empty = all
// well); a panel whose file could not be read at all is left out.
std::vector<std::string> BuildPanels(engine::GameObject& canvas, const FeatureRegistry& features);

// Points the server client's screen reactions at the panels.
void InstallServerHooks(const FeatureRegistry& features);

// Whether the object is a panel that is open for a script's `wait-open`: shown,
// with no show or hide animation running.
bool IsPanelOpen(engine::GameObject& object);

// Everything the main scene needs for its screens: the canvas controller on
// the canvas, the panel manager on the managers' object, the panels, the
// server hooks and, for scripted runs, the open check (IsPanelOpen). The
// manager's start (next frame) finds the panels and opens the loading panel,
// which starts the login chain. Returns the layout errors.
std::vector<std::string> StartScreens(engine::GameObject& managers, engine::GameObject& canvas,
                                      const FeatureRegistry& features);

}  // namespace game::UiShell
