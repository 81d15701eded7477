/*
 * Builds a damped scale bounce from a computed list of swings. Swings derives the targets and
 * times from the fields, and Play turns them into a tween sequence with an optional delay before
 * and a pause after, the completion running last.
 */
#include "game/ui/effects/ScaleDampEffect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "game/ui/effects/EffectTweens.h"

namespace game {
namespace {

// Swings closer to 1 than this are not worth showing.
constexpr float kSettledScale = 0.05f;

}  // namespace

std::vector<ScaleDampEffect::Swing> ScaleDampEffect::Swings() const {
    std::vector<Swing> swings;
    double time = scaleTime;
    int count = scaleChangeCount;
    float s = MaxScale;
    swings.push_back({s, time});
    --count;
    // Each swing crosses to the other side of 1, shrunk by dampScale. The defaults give 1.3, 0.85,
    // 1.075 and 0.9625 in 0.4, 0.2, 0.1 and 0.05 s, then the closing swing to 1 in 0.025 s.
    while (std::fabs(s - 1) > kSettledScale && count > 0) {
        s = 1 + dampScale * (1 - s);
        time = dampScale * time;
        swings.push_back({s, time});
        --count;
    }
    time = dampScale * time;
    swings.push_back({1, time});
    return swings;
}

void ScaleDampEffect::Init(float begin, float max, float damp) {
    beginScale = begin;
    MaxScale = max;
    dampScale = damp;
}

void ScaleDampEffect::Init(std::function<void()> callback, double delayTime, double intervalTime) {
    completion = std::move(callback);
    fPlayDelay = delayTime;
    fIntervalTime = intervalTime;
}

void ScaleDampEffect::Play() {
    engine::Sequence* seq = BeginSequence();
    if (!seq) {
        return;
    }
    Owner().Local().localScale = {beginScale, beginScale, beginScale};
    engine::Tweens& tweens = *TweenManager();
    for (const Swing& swing : Swings()) {
        seq->Append(EffectTweens::ScaleTo(tweens, Owner(), swing.scale, swing.seconds, scaleCurve));
    }
    if (fPlayDelay > 0) {
        seq->SetDelay(fPlayDelay);
    }
    // Appended after the swings, this pause holds back the completion, not the bounce.
    if (fIntervalTime > 0) {
        seq->AppendInterval(fIntervalTime);
    }
    seq->OnComplete([callback = completion] {
        if (callback) {
            callback();
        }
    });
}

}  // namespace game
