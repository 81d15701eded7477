/*
 * Plays a rise, a hold and an image fade as one sequence, then ends the effect through Kill. Init
 * restores only the alpha, so the height gained by the rise stays until something else places the
 * object.
 */
#include "game/ui/effects/FloatImageEffect.h"

#include "engine/GameObject.h"
#include "game/core/Debuger.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/EffectTweens.h"

namespace game {

engine::ui::Image* FloatImageEffect::TargetImage() {
    if (!image) {
        image = Owner().GetComponent<engine::ui::Image>();
    }
    return image;
}

void FloatImageEffect::Init() {
    if (engine::ui::Image* target = TargetImage()) {
        target->SetAlpha(1);
    }
}

void FloatImageEffect::Play() {
    // Checked before BeginSequence, so an object without an image logs an error and starts no
    // sequence.
    engine::ui::Image* target = TargetImage();
    if (!target) {
        Debuger::LogError(">>>>>FloatImageEffect on " + Owner().Name() + " has no image");
        return;
    }
    engine::Sequence* seq = BeginSequence();
    if (!seq) {
        return;
    }
    engine::Tweens& tweens = *TweenManager();
    engine::Vec3 rise{0, distance / EffectSpace::kCanvasUnitsPerWorldUnit, 0};
    seq->Append(EffectTweens::MoveWorldBy(tweens, Owner(), rise, move_time, move_curve));
    seq->AppendInterval(EffectTweens::NonNegative(delay_time));
    seq->Append(EffectTweens::FadeGraphic(tweens, *target, 0, fade_time, fade_curve));
    // The handle makes completion do nothing if the component is already gone.
    engine::Handle<FloatImageEffect> self = GetHandle<FloatImageEffect>();
    seq->OnComplete([self] {
        if (self) {
            self->Kill();
        }
    });
}

}  // namespace game
