/*
 * Computes eased progress from closed formulas and looks shapes up by name. EvaluateEase clamps
 * its input and settles the two ends, then either uses a formula directly or derives the shape
 * from another: an out shape is its in shape turned round, 1 - f(1 - t), and most in-out shapes go
 * through InOut. Elastic and bounce work the other way, with the out shape written out and the in
 * shape derived from it.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back shapes leave the 0..1 range: InBack dips to about -0.1 near t = 0.42.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four arcs of one parabola, each shifted so its lowest point lies mid-arc, at 0, 0.75, 0.9375 and
// 0.984375. They meet at 1: at t = 1 / 2.75 the first gives 7.5625 / 7.5625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InBack(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

float OutElastic(float t) {
    // The formula does not land exactly on 1 at t = 1 (it gives about 1.0005), so the ends are
    // returned directly.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    // A quarter period back puts the sine at -1 for t = 0, which cancels the + 1 and starts the
    // curve at 0.
    constexpr float shift = kElasticPeriod / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * (2 * kPi) / kElasticPeriod) + 1;
}

// In-out shapes are the in-shape on the first half and its mirror on the second.
template <class In>
float InOut(In in, float t) {
    // The halves meet at 0.5. For InQuad, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

float EvaluateIn(Ease ease, float t) {
    switch (ease) {
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InBack: return InBack(t);
        case Ease::InElastic: return 1 - OutElastic(1 - t);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        default: return t;
    }
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact for every shape, so a finished tween sits on its end value.
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    // Binds a shape into the one-argument function that InOut expects.
    auto in = [](Ease shape) { return [shape](float x) { return EvaluateIn(shape, x); }; };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: case Ease::InQuad: case Ease::InCubic:
        case Ease::InBack: case Ease::InElastic: case Ease::InBounce:
            return EvaluateIn(ease, t);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::OutQuad: return 1 - EvaluateIn(Ease::InQuad, 1 - t);
        case Ease::OutCubic: return 1 - EvaluateIn(Ease::InCubic, 1 - t);
        case Ease::OutBack: return 1 - InBack(1 - t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InOutQuad: return InOut(in(Ease::InQuad), t);
        case Ease::InOutCubic: return InOut(in(Ease::InCubic), t);
        case Ease::InOutBack: return InOut(in(Ease::InBack), t);
        case Ease::InOutElastic: return InOut(in(Ease::InElastic), t);
        case Ease::InOutBounce: return InOut(in(Ease::InBounce), t);
    }
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Ease>, 19> kNames{{
        {"linear", Ease::Linear},
        {"insine", Ease::InSine}, {"outsine", Ease::OutSine}, {"inoutsine", Ease::InOutSine},
        {"inquad", Ease::InQuad}, {"outquad", Ease::OutQuad}, {"inoutquad", Ease::InOutQuad},
        {"incubic", Ease::InCubic}, {"outcubic", Ease::OutCubic}, {"inoutcubic", Ease::InOutCubic},
        {"inback", Ease::InBack}, {"outback", Ease::OutBack}, {"inoutback", Ease::InOutBack},
        {"inelastic", Ease::InElastic}, {"outelastic", Ease::OutElastic}, {"inoutelastic", Ease::InOutElastic},
        {"inbounce", Ease::InBounce}, {"outbounce", Ease::OutBounce}, {"inoutbounce", Ease::InOutBounce},
    }};
    // Case and separators are dropped before the lookup, so "In_Out-Back" becomes "inoutback";
    // table names must therefore be lower case without separators. The cast to unsigned char
    // matters because std::tolower is undefined for negative values.
    std::string lower;
    for (char c : name) {
        if (c != '_' && c != '-' && c != ' ') {
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    for (const auto& [key, ease] : kNames) {
        if (key == lower) {
            return ease;
        }
    }
    return std::nullopt;
}

}  // namespace engine
