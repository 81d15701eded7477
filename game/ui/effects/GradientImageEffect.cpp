#include "game/ui/effects/GradientImageEffect.h"

#include <algorithm>

namespace game {

void GradientImageEffect::ModifyMesh(MeshVertices& vertices) const {
    if (!gradientEnabled || !Enabled() || vertices.empty()) {
        return;
    }
    auto along = [this](const MeshVertex& v) {
        return gradientType == GradientType::Vertical ? v.position.y : v.position.x;
    };
    float lowest = along(vertices.front());
    float highest = lowest;
    for (const MeshVertex& v : vertices) {
        lowest = std::min(lowest, along(v));
        highest = std::max(highest, along(v));
    }
    float span = highest - lowest;
    for (MeshVertex& v : vertices) {
        // A flat mesh has no extent along the axis: it takes the gradient's start.
        float t = span > 0 ? (along(v) - lowest) / span : 0.0f;
        v.color = gradient.Evaluate(t - Offset);
    }
}

}  // namespace game
