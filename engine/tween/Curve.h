#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    friend bool operator==(const CurveKey&, const CurveKey&) = default;
};

// A keyframed curve: value over time through a list of keys, for designer-made
// easing and for animation tracks. Before the first key it holds the first
// value, after the last the last value. Smooth interpolation is a cubic
// Hermite through the keys with Catmull-Rom tangents (flat at the ends), so
// it passes through every key.
class Curve {
public:
    enum class Interpolation { Linear, Smooth };

    Curve() = default;
    // Keys are sorted by time; keys sharing a time keep their given order (a step).
    explicit Curve(std::vector<CurveKey> keys, Interpolation interpolation = Interpolation::Linear);

    float Evaluate(float time) const;
    // As an easing curve: progress 0..1 is spread over the keys' time span.
    float EvaluateProgress(float progress) const;

    const std::vector<CurveKey>& Keys() const { return keys_; }
    Interpolation GetInterpolation() const { return interpolation_; }
    bool Empty() const { return keys_.empty(); }
    float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // Accepts either a list of keys, or {"interpolation": "linear"|"smooth", "keys": [...]}.
    // A key is [time, value] or {"time": t, "value": v}. Logs and returns empty on any other shape.
    static std::optional<Curve> FromJson(const nlohmann::json& json);

private:
    float Tangent(std::size_t index) const;

    std::vector<CurveKey> keys_;
    Interpolation interpolation_ = Interpolation::Linear;
};

}  // namespace engine
