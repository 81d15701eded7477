#pragma once

#include <vector>

#include "engine/Color.h"

namespace game {

// A colour gradient: colour keys at times 0..1, blended linearly between keys;
// before the first key the first colour, after the last the last one.
class ColorGradient {
public:
    struct Key {
        float time = 0;
        engine::Color color;
    };

    ColorGradient() = default;
    explicit ColorGradient(std::vector<Key> keys);

    engine::Color Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace game
