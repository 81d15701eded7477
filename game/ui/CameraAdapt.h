#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"

namespace game {

// The camera rig of the 3D scenery: a little closer on 1:2 screens.
class CameraAdapt : public engine::Component {
public:
    static constexpr engine::Vec3 kHalfAspectPosition{0, 7.5f, -6};
    static constexpr engine::Vec3 kOtherPosition{0, 7.57f, -6.38f};

    static engine::Vec3 PositionFor(int width, int height);

    void Awake() override;
};

}  // namespace game
