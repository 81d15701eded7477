#pragma once

#include "base/Record.h"
#include "engine/Component.h"
#include "game/ui/effects/ColorGradient.h"
#include "game/ui/effects/MeshVertex.h"

namespace game {

// Colours an image's vertices along one axis from a colour gradient.
class GradientImageEffect : public engine::Component {
public:
    enum class GradientType { Vertical = 0, Horizontal = 1 };

    GradientType gradientType = GradientType::Vertical;
    float Offset = 0;
    ColorGradient gradient;
    bool gradientEnabled = true;
    REELHOUSE_FIELDS(gradientType, Offset, gradient, gradientEnabled)

    // Recolours the vertices (nothing when off, disabled or without vertices).
    void ModifyMesh(MeshVertices& vertices) const;
};

}  // namespace game
