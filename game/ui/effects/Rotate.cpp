#include "game/ui/effects/Rotate.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game {

void Rotate::Awake() { angle.z = Owner().Local().localRotationZ; }

void Rotate::Advance(double dt) {
    float step = static_cast<float>(dt);
    // Kept within a turn so a long spin loses no precision.
    auto turn = [](float degrees) { return std::fmod(degrees, 360.0f); };
    angle = {turn(angle.x + speed.x * step), turn(angle.y + speed.y * step), turn(angle.z + speed.z * step)};
    Owner().Local().localRotationZ = angle.z;
}

void Rotate::Update() {
    if (engine::Engine* engine = engine::Engine::Current()) {
        Advance(engine->Clock().DeltaTime());
    }
}

}  // namespace game
