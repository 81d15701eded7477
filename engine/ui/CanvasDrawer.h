#pragma once

#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

// Draws widget trees through the renderer, canvas by canvas in sort order,
// each tree parent first and children in sibling order. Alpha groups multiply
// their alpha into every draw below them (a subtree at alpha 0 is skipped);
// clip masks clip their children to their rectangle. `now` (seconds) drives
// the caret's blink.
namespace CanvasDrawer {

void Draw(Renderer& renderer, const std::vector<GameObject*>& canvases, double now);

}  // namespace CanvasDrawer

}  // namespace engine::ui
