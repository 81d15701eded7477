/*
 * Blends colours linearly between keys kept in time order, holding the first and last colour
 * outside their range.
 */
#include "game/ui/effects/ColorGradient.h"

#include <algorithm>

namespace game {

ColorGradient::ColorGradient(std::vector<Key> keys) : keys_(std::move(keys)) {
    // The stable sort keeps keys of equal time in the given order, which allows a hard colour
    // change at that time.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

engine::Color ColorGradient::Evaluate(float time) const {
    if (keys_.empty()) {
        return {};
    }
    if (time <= keys_.front().time) {
        return keys_.front().color;
    }
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        if (time <= b.time) {
            float span = b.time - a.time;
            // With keys at 0 and 2, time 0.5 gives t 0.25, a quarter of the way to the second
            // colour.
            float t = span > 0 ? (time - a.time) / span : 1.0f;
            return {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                    a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
        }
    }
    return keys_.back().color;
}

}  // namespace game
