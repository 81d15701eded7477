#pragma once

#include <string>

namespace game {

// A sprite by atlas folder and name (assets/art/<atlas>/<name>); the art is
// looked up when the image draws.
struct SpriteRef {
    std::string atlas;
    std::string name;
    friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

}  // namespace game
