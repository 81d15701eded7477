#pragma once

#include "engine/Component.h"

namespace game {

// On the root interface canvas: on its first frame the scaler keeps the
// reference width on screens narrower than 9:16 and the reference height on
// all others.
class UICanvasController : public engine::Component {
public:
    static constexpr float kAspectLimit = 0.5625f;

    // True when the canvas keeps the reference width for a screen of that size.
    static bool MatchesWidth(int width, int height);

    bool MatchWidth() const { return matchWidth_; }

    void Start() override;

private:
    bool matchWidth_ = false;
};

}  // namespace game
