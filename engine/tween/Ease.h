#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The standard easing shapes. Each maps progress 0..1 to eased progress with
// Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1; back and elastic overshoot in between.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in 0..1 (t outside is clamped).
float EvaluateEase(Ease ease, float t);

// Parses a name such as "Linear", "OutBack" or "InOutSine" (case-insensitive); empty when unknown.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
