/*
 * Plays a rise, a pause and a text fade as one sequence, then runs the action given with the text.
 * SetText comes before Play, which takes its own copy of the action, and Init undoes the movement
 * and the fade between runs.
 */
#include "game/ui/effects/FloatTextEffect.h"

#include "engine/GameObject.h"
#include "game/core/Debuger.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/EffectTweens.h"

namespace game {

engine::ui::Text* FloatTextEffect::Label() {
    if (!text) {
        text = Owner().GetComponent<engine::ui::Text>();
    }
    return text;
}

void FloatTextEffect::SetText(std::string content, std::function<void()> callback) {
    if (engine::ui::Text* label = Label()) {
        label->SetText(std::move(content));
    }
    // Stored even when there is no label; an empty callback clears the previous action.
    callback_ = std::move(callback);
}

void FloatTextEffect::Init() {
    if (engine::ui::Text* label = Label()) {
        label->SetAlpha(1);
    }
    // Whatever position and offset the object has at the first Init become its point of return, so
    // it must be at rest by then.
    if (!origenPosition) {
        origenPosition = Owner().Local().anchoredPosition;
        origenOffset_ = Owner().Local().localPosition;
    }
    Owner().Local().anchoredPosition = *origenPosition;
    // The rise moves the free offset, so it goes back too.
    Owner().Local().localPosition = origenOffset_;
}

void FloatTextEffect::Play() {
    engine::ui::Text* label = Label();
    if (!label) {
        Debuger::LogError(">>>>>FloatTextEffect on " + Owner().Name() + " has no text");
        return;
    }
    engine::Sequence* seq = BeginSequence();
    if (!seq) {
        return;
    }
    engine::Tweens& tweens = *TweenManager();
    engine::Vec3 rise{0, distance / EffectSpace::kCanvasUnitsPerWorldUnit, 0};
    seq->Append(EffectTweens::MoveWorldBy(tweens, Owner(), rise, move_time, move_curve));
    seq->AppendInterval(EffectTweens::NonNegative(pause_time));
    seq->Append(EffectTweens::FadeGraphic(tweens, *label, 0, fade_time, fade_curve));
    // Captures the action by value, so a SetText during the run changes the action of the next
    // Play, not of this one.
    seq->OnComplete([callback = callback_] {
        if (callback) {
            callback();
        }
    });
}

}  // namespace game
