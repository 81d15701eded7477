#include "game/ui/CameraAdapt.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace game {
namespace {

// Screens count as 1:2 within this much of the ratio (pixel sizes rarely divide exactly).
constexpr float kAspectTolerance = 0.01f;

}  // namespace

engine::Vec3 CameraAdapt::PositionFor(int width, int height) {
    if (height > 0) {
        float aspect = static_cast<float>(width) / static_cast<float>(height);
        if (std::fabs(aspect - 0.5f) < kAspectTolerance) {
            return kHalfAspectPosition;
        }
    }
    return kOtherPosition;
}

void CameraAdapt::Awake() {
    const auto& screen = engine::Screen::Shared();
    Owner().Local().localPosition = PositionFor(screen.width, screen.height);
}

}  // namespace game
