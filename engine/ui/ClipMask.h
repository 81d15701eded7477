#pragma once

#include "engine/Component.h"

namespace engine::ui {

// Clips the object's children (drawing and pointer hits) to the object's own
// rectangle, axis-aligned. Nested masks clip to their overlap.
class ClipMask : public Component {};

}  // namespace engine::ui
