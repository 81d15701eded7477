#include "game/ui/effects/EffectCopiers.h"

#include "engine/Prefab.h"
#include "game/ui/effects/AlphaInAndOutEffect.h"
#include "game/ui/effects/AlphaWinkEffect.h"
#include "game/ui/effects/AnimationController.h"
#include "game/ui/effects/EffectTrail.h"
#include "game/ui/effects/FloatGroupEffect.h"
#include "game/ui/effects/FloatImageEffect.h"
#include "game/ui/effects/FloatTextEffect.h"
#include "game/ui/effects/FlyEffect.h"
#include "game/ui/effects/FlyImageEffect.h"
#include "game/ui/effects/GradientImageEffect.h"
#include "game/ui/effects/GradientTextEffect.h"
#include "game/ui/effects/ImageSwitchEffect.h"
#include "game/ui/effects/MoveInAndOutEffect.h"
#include "game/ui/effects/NumberChangeEffect.h"
#include "game/ui/effects/Rotate.h"
#include "game/ui/effects/ScaleCycleEffect.h"
#include "game/ui/effects/ScaleDampEffect.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Prefab;

// Registers a copier that adds a T and hands the original and the copy to copyFields.
template <class T, class F>
void Copier(F copyFields) {
    Prefab::RegisterCopier<T>([copyFields](const T& original, GameObject& target) {
        T& copy = target.AddComponent<T>();
        copy.SetEnabled(original.Enabled());
        copyFields(original, copy);
    });
}

template <class T>
void CopyPool(const T& o, T& c) {
    c.poolId = o.poolId;
}

void RegisterFadeCopiers() {
    Copier<AlphaInAndOutEffect>([](const AlphaInAndOutEffect& o, AlphaInAndOutEffect& c) {
        CopyPool(o, c);
        c.move_in_time = o.move_in_time;
        c.move_in_curve = o.move_in_curve;
        c.delay_time = o.delay_time;
        c.move_out_time = o.move_out_time;
        c.move_out_curve = o.move_out_curve;
    });
    Copier<AlphaWinkEffect>([](const AlphaWinkEffect& o, AlphaWinkEffect& c) {
        CopyPool(o, c);
        c.bAutoPlay = o.bAutoPlay;
        c.beginAlpha = o.beginAlpha;
        c.endAlpha = o.endAlpha;
        c.beTime = o.beTime;
        c.beCurve = o.beCurve;
        c.ebTime = o.ebTime;
        c.ebCurve = o.ebCurve;
    });
}

void RegisterFloatCopiers() {
    Copier<FloatGroupEffect>([](const FloatGroupEffect& o, FloatGroupEffect& c) {
        CopyPool(o, c);
        c.distance = o.distance;
        c.move_time = o.move_time;
        c.move_curve = o.move_curve;
        c.delay_time = o.delay_time;
        c.fade_time = o.fade_time;
        c.fade_curve = o.fade_curve;
        c.originPosition = o.originPosition;
        c.begin_delay_time = o.begin_delay_time;
    });
    Copier<FloatImageEffect>([](const FloatImageEffect& o, FloatImageEffect& c) {
        CopyPool(o, c);
        c.distance = o.distance;
        c.move_time = o.move_time;
        c.move_curve = o.move_curve;
        c.delay_time = o.delay_time;
        c.fade_time = o.fade_time;
        c.fade_curve = o.fade_curve;
    });
    Copier<FloatTextEffect>([](const FloatTextEffect& o, FloatTextEffect& c) {
        CopyPool(o, c);
        c.distance = o.distance;
        c.move_time = o.move_time;
        c.move_curve = o.move_curve;
        c.pause_time = o.pause_time;
        c.fade_time = o.fade_time;
        c.fade_curve = o.fade_curve;
    });
}

void CopyFlyFields(const FlyEffect& o, FlyEffect& c) {
    CopyPool(o, c);
    c.fly_time = o.fly_time;
    c.fly_curve = o.fly_curve;
}

void RegisterMoveCopiers() {
    Copier<FlyEffect>([](const FlyEffect& o, FlyEffect& c) { CopyFlyFields(o, c); });
    Copier<FlyImageEffect>([](const FlyImageEffect& o, FlyImageEffect& c) {
        CopyFlyFields(o, c);
        c.distance = o.distance;
        c.move_time = o.move_time;
        c.move_curve = o.move_curve;
        c.delay_time = o.delay_time;
    });
    Copier<EffectTrail>([](const EffectTrail& o, EffectTrail& c) {
        c.time = o.time;
        c.emitting = o.emitting;
    });
    Copier<MoveInAndOutEffect>([](const MoveInAndOutEffect& o, MoveInAndOutEffect& c) {
        CopyPool(o, c);
        c.move_in_time = o.move_in_time;
        c.move_in_curve = o.move_in_curve;
        c.delay_time = o.delay_time;
        c.move_out_time = o.move_out_time;
        c.move_out_curve = o.move_out_curve;
    });
}

void RegisterScaleCopiers() {
    Copier<ScaleCycleEffect>([](const ScaleCycleEffect& o, ScaleCycleEffect& c) {
        CopyPool(o, c);
        c.beginScale = o.beginScale;
        c.endScale = o.endScale;
        c.toEndScaleTime = o.toEndScaleTime;
        c.toEndScaleCurve = o.toEndScaleCurve;
        c.toBeginScaleTime = o.toBeginScaleTime;
        c.toBeginScaleCurve = o.toBeginScaleCurve;
        c.IsAutoPlay = o.IsAutoPlay;
    });
    Copier<ScaleDampEffect>([](const ScaleDampEffect& o, ScaleDampEffect& c) {
        CopyPool(o, c);
        c.beginScale = o.beginScale;
        c.MaxScale = o.MaxScale;
        c.dampScale = o.dampScale;
        c.scaleTime = o.scaleTime;
        c.scaleChangeCount = o.scaleChangeCount;
        c.scaleCurve = o.scaleCurve;
        c.fPlayDelay = o.fPlayDelay;
        c.fIntervalTime = o.fIntervalTime;
    });
}

void RegisterOtherCopiers() {
    Copier<ImageSwitchEffect>([](const ImageSwitchEffect& o, ImageSwitchEffect& c) {
        CopyPool(o, c);
        c.anim_sprite = o.anim_sprite;
        c.frame = o.frame;
        c.bAutoPlay = o.bAutoPlay;
        c.bLoop = o.bLoop;
        c.MaxRound = o.MaxRound;
    });
    Copier<NumberChangeEffect>([](const NumberChangeEffect& o, NumberChangeEffect& c) {
        CopyPool(o, c);
        c.type = o.type;
        c.Step = o.Step;
        c.Speed = o.Speed;
    });
    Copier<GradientImageEffect>([](const GradientImageEffect& o, GradientImageEffect& c) {
        c.gradientType = o.gradientType;
        c.Offset = o.Offset;
        c.gradient = o.gradient;
        c.gradientEnabled = o.gradientEnabled;
    });
    Copier<GradientTextEffect>([](const GradientTextEffect& o, GradientTextEffect& c) {
        c.OneColor = o.OneColor;
        c.TwoColor = o.TwoColor;
        c.m_Whole = o.m_Whole;
        c.m_GradientType = o.m_GradientType;
        c.m_Everyword = o.m_Everyword;
    });
    Copier<AnimationController>([](const AnimationController& o, AnimationController& c) {
        c.clip = o.clip;
        c.clips = o.clips;
    });
    Copier<Rotate>([](const Rotate& o, Rotate& c) { c.speed = o.speed; });
}

}  // namespace

void RegisterEffectCopiers() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    RegisterFadeCopiers();
    RegisterFloatCopiers();
    RegisterMoveCopiers();
    RegisterScaleCopiers();
    RegisterOtherCopiers();
}

}  // namespace game
