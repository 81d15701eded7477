/*
 * Plays a dialog's show and hide as tweens of its transform, its content's alpha and its mask's
 * alpha. Show stores the mode, calls the begin hook and runs the animation function picked for
 * that mode; when that completes, the end hook runs and then the caller's callback. Hide takes the
 * same path with the stored mode and can destroy the object at the end. Without a running engine,
 * the animations set their end values directly and complete at once.
 */
#include "game/ui/DialogBase.h"

#include "engine/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

// Null when no engine is current; the animations below take that as the sign to skip tweening.
engine::Tweens* TweenManager() {
    auto* engine = engine::Engine::Current();
    return engine ? &engine->TweenManager() : nullptr;
}

}  // namespace

void DialogBase::Awake() {
    SuperAwake();
}

void DialogBase::Start() {
    SuperStart();
}

// An override has to call this version, or the content and mask pointers stay null and the fades
// do nothing.
void DialogBase::SuperAwake() {
    mContent = Owner().FindChild("content");
    mContentGroup = mContent ? mContent->GetComponent<engine::ui::AlphaGroup>() : nullptr;
    if (auto* mask = Owner().FindChild("mask")) {
        mMask = mask->GetComponent<engine::ui::Image>();
        mMaskGroup = mask->GetComponent<engine::ui::AlphaGroup>();
    }
}

float DialogBase::ContentAlpha() const {
    return mContentGroup ? mContentGroup->Alpha() : 1.0f;
}

float DialogBase::MaskAlpha() const {
    // A group on the mask takes precedence over its image here as in SetMaskAlpha, so a fade reads
    // back the same alpha it writes.
    if (mMaskGroup) {
        return mMaskGroup->Alpha();
    }
    return mMask ? mMask->Alpha() : 0.0f;
}

void DialogBase::SetContentAlpha(float alpha) {
    if (mContentGroup) {
        mContentGroup->SetAlpha(alpha);
    }
}

void DialogBase::SetMaskAlpha(float alpha) {
    if (mMaskGroup) {
        mMaskGroup->SetAlpha(alpha);
    } else if (mMask) {
        mMask->SetAlpha(alpha);
    }
}

DialogBase::Animation DialogBase::ShowAnimation(DialogPopupMode mode) {
    switch (mode) {
        case DialogPopupMode::ScaleOutbackWithAlpha:
            return &DialogBase::Show_ScaleOutbackWithAlpha;
        case DialogPopupMode::ShowOnlyWithMove:
            return &DialogBase::Show_OnlyWithMove;
        case DialogPopupMode::ShowFromRightMoveInto:
            return &DialogBase::Show_FromRightMoveInto;
        case DialogPopupMode::ShowImmidiate:
            return &DialogBase::Show_Immidiate;
    }
    // Reached only by a value outside the enum, such as a cast integer. Show then stops after
    // OnBeginShow, and its callback is not called.
    return nullptr;
}

DialogBase::Animation DialogBase::HideAnimation(DialogPopupMode mode) {
    switch (mode) {
        case DialogPopupMode::ScaleOutbackWithAlpha:
            return &DialogBase::Hide_ScaleOutbackWithAlpha;
        case DialogPopupMode::ShowOnlyWithMove:
            return &DialogBase::Hide_OnlyWithMove;
        case DialogPopupMode::ShowFromRightMoveInto:
            return &DialogBase::Hide_FromRightMoveInto;
        case DialogPopupMode::ShowImmidiate:
            return &DialogBase::Hide_Immidiate;
    }
    return nullptr;
}

void DialogBase::Show(float delay, Action onshowed, DialogPopupMode mode) {
    auto* tweens = TweenManager();
    // With no engine to count the delay, the show starts immediately.
    if (!tweens) {
        Show(std::move(onshowed), mode);
        return;
    }
    auto self = GetHandle<DialogBase>();
    // The wait follows the game clock, so pausing holds it back. It targets the owner, which puts
    // it among the tweens StopTransformTweens kills: a hide that animates the transform during the
    // wait also cancels the pending show.
    tweens->Delay(delay, engine::TimeKind::Game)
        ->SetTarget(Owner())
        .OnComplete([self, onshowed = std::move(onshowed), mode] {
            if (auto* dialog = self.Get()) {
                dialog->Show(onshowed, mode);
            }
        });
}

void DialogBase::Show(Action onshowed, DialogPopupMode mode) {
    mPopupMode = mode;
    Animation animation = ShowAnimation(mode);
    OnBeginShow();
    if (!animation) {
        return;
    }
    // The completion can come 0.35 seconds later. If the dialog was destroyed by then, neither the
    // hook nor the callback runs.
    auto self = GetHandle<DialogBase>();
    (this->*animation)([self, onshowed = std::move(onshowed)] {
        auto* dialog = self.Get();
        if (!dialog) {
            return;
        }
        dialog->OnShowedOver();
        if (onshowed) {
            onshowed();
        }
    });
}

void DialogBase::Hide(Action onhide, bool autoDestroy) {
    Animation animation = HideAnimation(mPopupMode);
    OnBeginHide();
    if (!animation) {
        return;
    }
    auto self = GetHandle<DialogBase>();
    (this->*animation)([self, onhide = std::move(onhide), autoDestroy] {
        auto* dialog = self.Get();
        if (!dialog) {
            return;
        }
        // The dialog's own hook goes first, then the caller's callback; destruction waits until
        // both are done, since they may still use the dialog.
        dialog->OnHidedOver();
        if (onhide) {
            onhide();
        }
        if (autoDestroy) {
            dialog->Owner().Destroy();
        }
    });
}

engine::GameObject* DialogBase::MaskObject() const {
    if (mMaskGroup) {
        return &mMaskGroup->Owner();
    }
    return mMask ? &mMask->Owner() : nullptr;
}

void DialogBase::FadeMaskTo(float alpha, float duration, engine::Ease ease) {
    auto* mask = MaskObject();
    if (!mask) {
        return;
    }
    auto* tweens = TweenManager();
    if (!tweens) {
        SetMaskAlpha(alpha);
        return;
    }
    // The mask object's address serves as the id of its fade, so there is one fade per mask.
    // Killing the old one first keeps two fades from writing the alpha in turn. A hide that
    // interrupts a show at alpha 0.6 fades from 0.6 to 0.
    const engine::TweenId id(static_cast<const void*>(mask));
    tweens->Kill(id);
    auto self = GetHandle<DialogBase>();
    tweens
        ->To<float>([self] { return self ? self->MaskAlpha() : 0.0f; },
                    [self](const float& a) {
                        if (auto* dialog = self.Get()) {
                            dialog->SetMaskAlpha(a);
                        }
                    },
                    alpha, duration)
        ->SetEase(ease)
        .SetTimeKind(engine::TimeKind::Real)
        .SetId(id)
        .SetTarget(*mask);
}

void DialogBase::FadeinMask(float duration) {
    if (auto* tweens = TweenManager(); tweens && MaskObject()) {
        tweens->Kill(engine::TweenId(static_cast<const void*>(MaskObject())));
    }
    // Every fade-in starts fully clear, whatever alpha an interrupted fade left. With mMaskAlpha
    // at 0.5 it runs from 0 to 0.5.
    SetMaskAlpha(0);
    FadeMaskTo(mMaskAlpha, duration, engine::Ease::InOutSine);
}

void DialogBase::FadeoutMask(float duration) {
    FadeMaskTo(0, duration, engine::Ease::Linear);
}

void DialogBase::FadeContentTo(float alpha, float duration, engine::TimeKind kind) {
    if (!mContentGroup) {
        return;
    }
    auto* tweens = TweenManager();
    // This id differs from the mask's, so content and mask can fade side by side without killing
    // each other.
    const engine::TweenId id(static_cast<const void*>(mContentGroup));
    if (!tweens) {
        SetContentAlpha(alpha);
        return;
    }
    tweens->Kill(id);
    auto* group = mContentGroup;
    tweens
        ->To<float>([group] { return group->Alpha(); }, [group](const float& a) { group->SetAlpha(a); },
                    alpha, duration)
        ->SetTimeKind(kind)
        .SetId(id)
        .SetTarget(*mContent);
}

// Runs one transform tween of the dialog and calls completion at its end (at once without an engine).
void DialogBase::RunTransformTween(const std::shared_ptr<engine::Tween>& tween, engine::Ease ease,
                                   Action completion) {
    // A null tween stands for a missing engine. The completion then runs inside this call, before
    // Show or Hide has returned.
    if (!tween) {
        if (completion) {
            completion();
        }
        return;
    }
    tween->SetEase(ease).SetTimeKind(engine::TimeKind::Real).OnComplete(std::move(completion));
}

void DialogBase::StopTransformTweens() {
    if (auto* tweens = TweenManager()) {
        // This reaches tweens that target the dialog's own object. The fades target the mask and
        // the content, so they go on until a new fade with the same id replaces them.
        tweens->KillTarget(Owner());
    }
}

void DialogBase::Show_ScaleOutbackWithAlpha(Action completion) {
    Owner().Local().localScale = {kStartScale, kStartScale, kStartScale};
    StopTransformTweens();
    auto* tweens = TweenManager();
    if (!tweens) {
        Owner().Local().localScale = {1, 1, 1};
    }
    // OutBack takes the scale from 0.85 slightly past 1 and then back to 1.
    RunTransformTween(tweens ? tweens->Scale(Owner(), 1.0f, kShowSeconds) : nullptr, engine::Ease::OutBack,
                      std::move(completion));
    // The fades take 0.3 seconds and the scale 0.35, so the dialog is fully opaque before the
    // completion runs.
    SetContentAlpha(0);
    FadeContentTo(1, kFadeSeconds, engine::TimeKind::Real);
    FadeinMask(kFadeSeconds);
}

void DialogBase::Hide_ScaleOutbackWithAlpha(Action completion) {
    StopTransformTweens();
    auto* tweens = TweenManager();
    if (!tweens) {
        Owner().Local().localScale = {kStartScale, kStartScale, kStartScale};
    }
    // No start scale is set here, so a hide that interrupts a show shrinks from the scale reached
    // so far.
    RunTransformTween(tweens ? tweens->Scale(Owner(), kStartScale, kShowSeconds) : nullptr,
                      engine::Ease::InBack, std::move(completion));
    // The content fade of this hide follows the game clock.
    FadeContentTo(0, kFadeSeconds, engine::TimeKind::Game);
    // The mask and the scale keep to real time: in a paused game the hide still completes while
    // the content's alpha stands still.
    FadeoutMask(kFadeSeconds);
}

void DialogBase::Show_OnlyWithMove(Action completion) {
    StopTransformTweens();
    auto& local = Owner().Local();
    // A hide of this mode moved the free offset; the show starts from the laid-out place.
    local.localPosition.y = 0;
    // The offset max starts at 1280 on y and is animated to 0, while the offset min stays at 0.
    local.SetOffsets({0, 0}, {0, kMoveDistance});
    auto* tweens = TweenManager();
    std::shared_ptr<engine::Tween> tween;
    if (tweens) {
        auto self = Owner().GetHandle();
        auto move =
            tweens->To<engine::Vec2>([self] { return self ? self->Local().OffsetMax() : engine::Vec2{}; },
                                     [self](const engine::Vec2& offset) {
                                         if (auto* object = self.Get()) {
                                             object->Local().SetOffsetMax(offset);
                                         }
                                     },
                                     engine::Vec2{0, 0}, kShowSeconds);
        // Without the owner as target, StopTransformTweens would miss this tween and a following
        // hide would run against it.
        move->SetTarget(Owner());
        tween = move;
    } else {
        local.SetOffsetMax({0, 0});
    }
    RunTransformTween(tween, engine::Ease::InOutSine, std::move(completion));
    // This mode fades the mask along with the move but leaves the content's alpha as it was.
    FadeinMask(kShowSeconds);
}

void DialogBase::Hide_OnlyWithMove(Action completion) {
    StopTransformTweens();
    auto* tweens = TweenManager();
    if (!tweens) {
        Owner().Local().localPosition.y = kMoveDistance;
    }
    RunTransformTween(tweens ? tweens->MoveLocalY(Owner(), kMoveDistance, kShowSeconds) : nullptr,
                      engine::Ease::Linear, std::move(completion));
    FadeoutMask(kFadeSeconds);
}

void DialogBase::Show_FromRightMoveInto(Action completion) {
    // The dialog enters from x = 1280 and stops at 0; its hide carries on to -1280, so it crosses
    // in one direction. Neither half touches the mask or the content's alpha.
    Owner().Local().localPosition = {kMoveDistance, 0, 0};
    StopTransformTweens();
    auto* tweens = TweenManager();
    if (!tweens) {
        Owner().Local().localPosition.x = 0;
    }
    RunTransformTween(tweens ? tweens->MoveLocalX(Owner(), 0, kShowSeconds) : nullptr,
                      engine::Ease::InOutSine, std::move(completion));
}

void DialogBase::Hide_FromRightMoveInto(Action completion) {
    StopTransformTweens();
    auto* tweens = TweenManager();
    if (!tweens) {
        Owner().Local().localPosition.x = -kMoveDistance;
    }
    RunTransformTween(tweens ? tweens->MoveLocalX(Owner(), -kMoveDistance, kShowSeconds) : nullptr,
                      engine::Ease::Linear, std::move(completion));
}

void DialogBase::Show_Immidiate(Action completion) {
    // Nothing is moved or faded, so the completion runs before Show returns and the dialog keeps
    // whatever scale, place and alpha it had.
    if (completion) {
        completion();
    }
}

void DialogBase::Hide_Immidiate(Action completion) {
    if (completion) {
        completion();
    }
}

}  // namespace game
