#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class Image;
}

namespace game {

// One pay line of the five-reel machine: an image set at the height and tilt
// of its row offset (-2 .. 2 rows from the middle) that blinks while its win
// is shown.
class UIPayLineController : public engine::Component {
public:
    // Units between two rows of the five-reel machine.
    int step_y = 60;
    // The line; the object's own image unless set.
    engine::ui::Image* img_line = nullptr;
    // Seconds of one fade out (and of one fade back in); the five-reel machine's table gives it.
    float blinkSeconds = 0.3f;

    // Places the line offset rows up and tilts it: -60, -45, 0, 45, 60 degrees
    // for offsets -2 .. 2, flat for any other offset.
    void SetLineRotation(int offset);
    // Blinks for ever: to transparent and back, each over blinkSeconds.
    void PlayAnim();
    // Stops the blink and leaves the line opaque.
    void StopAnim();
    bool IsBlinking() const;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::ui::Image* Line();

    std::shared_ptr<engine::Sequence> sequence;
};

}  // namespace game
