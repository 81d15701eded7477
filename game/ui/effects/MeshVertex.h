#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Transform.h"

namespace game {

// One vertex of a widget's mesh as the mesh effects see it: a position in the
// widget's own units (y up) and its colour.
struct MeshVertex {
    engine::Vec2 position;
    engine::Color color;
};

using MeshVertices = std::vector<MeshVertex>;

}  // namespace game
