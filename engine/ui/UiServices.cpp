/*
 * Keeps one process-wide renderer pointer, not owned here, for widgets to read.
 */
#include "engine/ui/UiServices.h"

namespace engine::ui {
namespace {

Renderer* g_renderer = nullptr;

}  // namespace

Renderer* CurrentRenderer() { return g_renderer; }
void SetCurrentRenderer(Renderer* renderer) { g_renderer = renderer; }

}  // namespace engine::ui
