/*
 * Places a pay line by its row offset and blinks it with a looping pair of fades. PlayAnim builds
 * the sequence with the fade time that Awake takes from the config; StopAnim and OnDestroy kill
 * it.
 */
#include "game/slots/UIPayLineController.h"

#include <array>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/ConfigManager.h"
#include "game/slots/ReelMotion.h"

namespace game {
namespace {

constexpr std::array<float, 5> kTiltByOffset{-60, -45, 0, 45, 60};
constexpr int kLowestOffset = -2;

std::shared_ptr<engine::ValueTween<float>> FadeLine(engine::Tweens& tweens, engine::ui::Image& line, float alpha,
                                                    double seconds) {
    // The tween holds a handle, so a step that runs after the image is gone writes nothing.
    auto self = line.GetHandle<engine::ui::Image>();
    auto tween = tweens.To<float>([self] { return self ? self->Alpha() : 1.0f; },
                                  [self](const float& a) {
                                      if (auto* image = self.Get()) {
                                          image->SetAlpha(a);
                                      }
                                  },
                                  alpha, seconds);
    tween->SetTarget(line.Owner());
    return tween;
}

}  // namespace

void UIPayLineController::Awake() {
    if (auto* config = ConfigManager::Instance()) {
        blinkSeconds = config->Table<FiveReelSlotsAsset>().Show_payline_blink_time;
    }
}

engine::ui::Image* UIPayLineController::Line() {
    if (!img_line) {
        img_line = Owner().GetComponent<engine::ui::Image>();
    }
    return img_line;
}

void UIPayLineController::SetLineRotation(int offset) {
    auto& local = Owner().Local();
    local.anchoredPosition.y = static_cast<float>(offset * step_y);
    // With step_y 60, offset -2 gives y -120, index 0 and -60 degrees; offset 3 gives index 5,
    // past the table, so the line lies flat at y 180.
    int index = offset - kLowestOffset;
    bool known = index >= 0 && index < static_cast<int>(kTiltByOffset.size());
    local.localRotationZ = known ? kTiltByOffset[static_cast<std::size_t>(index)] : 0;
}

void UIPayLineController::PlayAnim() {
    // Ends a running blink first, so two sequences never fight over the alpha and the first fade
    // starts from opaque.
    StopAnim();
    auto* engine = engine::Engine::Current();
    auto* line = Line();
    if (!engine || !line) {
        return;
    }
    auto& tweens = engine->TweenManager();
    sequence = tweens.CreateSequence();
    sequence->Append(FadeLine(tweens, *line, 0, blinkSeconds));
    sequence->Append(FadeLine(tweens, *line, 1, blinkSeconds));
    // -1 repeats without end; at 0.3 s per fade one blink takes 0.6 s.
    sequence->SetLoops(-1);
    sequence->SetTarget(Owner());
}

void UIPayLineController::StopAnim() {
    if (sequence) {
        sequence->Kill();
        sequence.reset();
    }
    // A killed fade leaves the alpha wherever it was, perhaps near 0, so the line is made opaque
    // again.
    if (auto* line = Line()) {
        line->SetAlpha(1);
    }
}

bool UIPayLineController::IsBlinking() const { return sequence && sequence->IsActive(); }

void UIPayLineController::OnDestroy() {
    if (sequence) {
        sequence->Kill();
    }
}

}  // namespace game
