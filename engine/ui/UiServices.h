#pragma once

namespace engine {
class Renderer;
}

namespace engine::ui {

// The renderer widgets ask for sprite sizes, text measurement and pictures
// outside drawing; nullptr until UiRoot (or a test) sets one. Every widget has
// an answer without it, so trees load and lay out headless.
Renderer* CurrentRenderer();
void SetCurrentRenderer(Renderer* renderer);

}  // namespace engine::ui
