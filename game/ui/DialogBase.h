#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class AlphaGroup;
class Image;
}  // namespace engine::ui

namespace game {

// A pop-up that animates itself: a dimming mask (direct child "mask") and a
// content group (direct child "content"), shown and hidden in one of four
// modes. The hide uses the mode of the last show. Animations run on real time
// (a paused game does not stop them), except the content fade of the
// scale-out-back hide.
class DialogBase : public engine::Component {
public:
    enum class DialogPopupMode : std::int32_t {
        ScaleOutbackWithAlpha = 0,
        ShowOnlyWithMove = 1,
        ShowFromRightMoveInto = 2,
        ShowImmidiate = 3,
    };

    static constexpr float kShowSeconds = 0.35f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kStartScale = 0.85f;
    static constexpr float kMoveDistance = 1280;

    engine::GameObject* mContent = nullptr;
    engine::ui::AlphaGroup* mContentGroup = nullptr;
    engine::ui::Image* mMask = nullptr;
    engine::ui::AlphaGroup* mMaskGroup = nullptr;
    float mMaskAlpha = 1;
    DialogPopupMode mPopupMode = DialogPopupMode::ScaleOutbackWithAlpha;

    using Action = std::function<void()>;

    void Show(float delay, Action onshowed, DialogPopupMode mode);
    void Show(Action onshowed, DialogPopupMode mode);
    void Hide(Action onhide, bool autoDestroy);
    void OnClickClose() { Hide({}, true); }
    void FadeinMask(float duration);
    void FadeoutMask(float duration);

    void Show_ScaleOutbackWithAlpha(Action completion);
    void Show_OnlyWithMove(Action completion);
    void Show_FromRightMoveInto(Action completion);
    void Show_Immidiate(Action completion);
    void Hide_ScaleOutbackWithAlpha(Action completion);
    void Hide_OnlyWithMove(Action completion);
    void Hide_FromRightMoveInto(Action completion);
    void Hide_Immidiate(Action completion);

    float ContentAlpha() const;
    float MaskAlpha() const;

    void Awake() final;
    void Start() final;

protected:
    virtual void SuperAwake();
    virtual void SuperStart() {}
    virtual void OnShowedOver() {}
    virtual void OnHidedOver() {}
    virtual void OnBeginShow() {}
    virtual void OnBeginHide() {}

private:
    using Animation = void (DialogBase::*)(Action);
    static Animation ShowAnimation(DialogPopupMode mode);
    static Animation HideAnimation(DialogPopupMode mode);
    void SetContentAlpha(float alpha);
    void SetMaskAlpha(float alpha);
    engine::GameObject* MaskObject() const;
    void FadeMaskTo(float alpha, float duration, engine::Ease ease);
    void FadeContentTo(float alpha, float duration, engine::TimeKind kind);
    void RunTransformTween(const std::shared_ptr<engine::Tween>& tween, engine::Ease ease, Action completion);
    void StopTransformTweens();
};

}  // namespace game
