/*
 * Turns a list of timed keys into a value for any time. The constructor sorts the keys, and
 * Evaluate relies on that order to find the two keys around a time by binary search and blend
 * between them, with slopes from Tangent when smooth. FromJson checks a parsed document and feeds
 * the same constructor.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "base/JsonDump.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::optional<CurveKey> KeyFromJson(const nlohmann::json& json) {
    if (json.is_array() && json.size() == 2 && json[0].is_number() && json[1].is_number()) {
        return CurveKey{json[0].get<float>(), json[1].get<float>()};
    }
    if (json.is_object() && json.contains("time") && json.contains("value") && json["time"].is_number() &&
        json["value"].is_number()) {
        return CurveKey{json["time"].get<float>(), json["value"].get<float>()};
    }
    return std::nullopt;
}

}  // namespace

Curve::Curve(std::vector<CurveKey> keys, Interpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    // Keys sharing a time make a jump: with (0, 0), (1, 0), (1, 5), (2, 5), times just below 1
    // give 0 and time 1 itself gives 5. An unstable sort could swap the pair.
    std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

// Slope between the two neighbours, in value per unit of time: neighbours (0, 0) and (2, 4) give
// 2. Neighbours at the same time give 0 instead of a division by zero.
float Curve::Tangent(std::size_t index) const {
    if (index == 0 || index + 1 >= keys_.size()) {
        return 0;
    }
    const CurveKey& before = keys_[index - 1];
    const CurveKey& after = keys_[index + 1];
    float span = after.time - before.time;
    return span > 0 ? (after.value - before.value) / span : 0.0f;
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The last key at or before time; the next one is after it.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const CurveKey& key) { return t < key.time; });
    // The early returns leave time between the first and last key, so both index - 1 and index are
    // valid.
    auto index = static_cast<std::size_t>(after - keys_.begin());
    const CurveKey& a = keys_[index - 1];
    const CurveKey& b = keys_[index];
    float span = b.time - a.time;
    if (span <= 0) {
        return b.value;
    }
    float t = (time - a.time) / span;
    if (interpolation_ == Interpolation::Linear) {
        return a.value + (b.value - a.value) * t;
    }
    // The h00 and h01 weights blend the values and add up to 1; h10 and h11 blend the slopes. The
    // slopes are multiplied by span because t runs 0..1 while they are per unit of time. At t =
    // 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    return h00 * a.value + h10 * span * Tangent(index - 1) + h01 * b.value + h11 * span * Tangent(index);
}

// With keys from time 2 to 6, progress 0.25 reads the curve at time 3.
float Curve::EvaluateProgress(float progress) const {
    return Evaluate(StartTime() + (EndTime() - StartTime()) * progress);
}

// A bare list is linear. One bad key rejects the whole curve, while an empty list is accepted and
// gives an empty curve.
std::optional<Curve> Curve::FromJson(const nlohmann::json& json) {
    const nlohmann::json* keys = &json;
    Interpolation interpolation = Interpolation::Linear;
    if (json.is_object()) {
        if (!json.contains("keys")) {
            Log::Error(">>>>>curve without \"keys\"");
            return std::nullopt;
        }
        keys = &json["keys"];
        if (json.contains("interpolation")) {
            const auto& mode = json["interpolation"];
            if (mode == "smooth") {
                interpolation = Interpolation::Smooth;
            } else if (mode != "linear") {
                Log::Error(">>>>>curve interpolation must be \"linear\" or \"smooth\"");
                return std::nullopt;
            }
        }
    }
    if (!keys->is_array()) {
        Log::Error(">>>>>curve keys must be a list");
        return std::nullopt;
    }
    std::vector<CurveKey> parsed;
    for (const auto& item : *keys) {
        auto key = KeyFromJson(item);
        if (!key) {
            Log::Error(">>>>>curve key must be [time, value] or {\"time\", \"value\"}: " +
                       base::DumpJson(item));
            return std::nullopt;
        }
        parsed.push_back(*key);
    }
    return Curve(std::move(parsed), interpolation);
}

}  // namespace engine
