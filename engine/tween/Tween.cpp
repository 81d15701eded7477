/*
 * Moves a tween along its own timeline: a delay, then one or more cycles, with the position held
 * in delayLeft_, loopIndex_ and local_. Update drives a tween by frame time and MoveTo drives it
 * to a given position; both end in Forward or Backward, which render the stretch covered and fire
 * callbacks. ResetToStart and SettleAtEnd jump to either end without firing them. A callback may
 * kill the tween at any point, so killed_ is checked again after each one before moving on.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/tween/Sequence.h"

namespace engine {
namespace {

// Times closer than this count as equal, so the sum of many small frames
// lands on a boundary instead of a hair before it.
constexpr double kEpsilon = 1e-9;

}  // namespace

Tween::Tween(double duration) : cycle_(std::max(0.0, duration)) {}

Tween& Tween::SetDelay(double seconds) {
    if (begun_) {
        Log::Error(">>>>>tween delay changed after the start; ignored");
        return *this;
    }
    delay_ = std::max(0.0, seconds);
    // Kept equal to delay_ until the start, so that Elapsed begins at 0.
    delayLeft_ = delay_;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Zero counts as one loop; a negative count loops forever.
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    // A curve takes precedence in EasedProgress, so a leftover one would hide the new ease.
    curve_.reset();
    return *this;
}

Tween& Tween::SetEase(Curve curve) {
    if (curve.Empty()) {
        Log::Error(">>>>>tween given an empty easing curve; keeping the previous ease");
        return *this;
    }
    curve_ = std::make_shared<const Curve>(std::move(curve));
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(GameObject& target) { return SetTarget(target.GetHandle()); }

Tween& Tween::SetTarget(Handle<GameObject> target) {
    target_ = target;
    // Tells a tween that never had a target from one whose target is gone; TargetGone kills only
    // the latter.
    hasTarget_ = !target.IsEmpty();
    return *this;
}

Tween& Tween::SetTimeKind(TimeKind kind) {
    timeKind_ = kind;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    onComplete_ = std::move(action);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> action) {
    onStepComplete_ = std::move(action);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    onUpdate_ = std::move(action);
    return *this;
}

Tween& Tween::OnRewind(std::function<void()> action) {
    onRewind_ = std::move(action);
    return *this;
}

// Delay 1, cycle 2 and 3 loops give 7. An endless tween with a cycle of 0 is not infinite, because
// Forward completes such a cycle at once.
double Tween::TotalDuration() const {
    if (loops_ < 0 && cycle_ > 0) {
        return std::numeric_limits<double>::infinity();
    }
    return delay_ + cycle_ * std::max(1, loops_);
}

// Time since the start of the delay, across loops: a used-up delay of 1, one finished cycle of 2
// and local_ 0.5 give 3.5.
double Tween::Elapsed() const { return (delay_ - delayLeft_) + cycle_ * loopIndex_ + local_; }

float Tween::EasedProgress(double local) const {
    if (cycle_ <= 0) {
        return 1;
    }
    auto progress = static_cast<float>(std::clamp(local / cycle_, 0.0, 1.0));
    if (curve_) {
        return curve_->EvaluateProgress(progress);
    }
    return EvaluateEase(ease_, progress);
}

// local_ counts up in each loop; only what is rendered turns round. In a reversed loop of length
// 2, local 0.5 shows position 1.5.
double Tween::Mirror(double local) const { return InReversedLoop() ? cycle_ - local : local; }

double Tween::ContentTimeToEvent(double, bool) const { return std::numeric_limits<double>::infinity(); }

double Tween::TimeToEvent(bool forward) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (killed_) {
        return kNever;
    }
    if (forward) {
        if (complete_) {
            return kNever;
        }
        if (delayLeft_ > 0) {
            return delayLeft_;
        }
        if (!begun_) {
            // Starting is an event in itself, due now.
            return 0;
        }
        // In a reversed loop the content runs against the tween, so the direction asked of it is
        // flipped.
        return std::min(cycle_ - local_, ContentTimeToEvent(Mirror(local_), !InReversedLoop()));
    }
    if (!begun_ || AtStart()) {
        return kNever;
    }
    return std::min(local_, ContentTimeToEvent(Mirror(local_), InReversedLoop()));
}

bool Tween::TargetGone() {
    if (hasTarget_ && !target_) {
        killed_ = true;
        playing_ = false;
    }
    return killed_;
}

void Tween::Fire(const std::function<void()>& action) {
    if (action && !killed_) {
        auto copy = action;  // the action may replace itself
        copy();
    }
}

// Plays forwards by dt and returns the time left over after completion. With cycle 1 and local_
// 0.7, a dt of 0.5 completes a single loop and returns 0.2; with two loops, that 0.2 goes into the
// second and 0 is returned.
double Tween::Forward(double dt) {
    if (TargetGone() || complete_) {
        return dt;
    }
    if (delayLeft_ > 0) {
        if (dt < delayLeft_ - kEpsilon) {
            delayLeft_ -= dt;
            return 0;
        }
        dt = std::max(0.0, dt - delayLeft_);
        delayLeft_ = 0;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
        if (TargetGone()) {
            return 0;
        }
        // A render of no width shows the starting state even when dt is 0; a sequence starts its
        // steps at time 0 through it.
        Render(Mirror(local_), Mirror(local_));
        Fire(onUpdate_);
    }
    while (!killed_) {
        double room = cycle_ - local_;
        double next = local_ + dt;
        if (dt >= room - kEpsilon) {
            next = cycle_;
            dt = std::max(0.0, dt - room);
        } else {
            dt = 0;
        }
        if (next != local_) {
            Render(Mirror(local_), Mirror(next));
            local_ = next;
            Fire(onUpdate_);
        }
        if (killed_ || local_ < cycle_) {
            return 0;
        }
        // A cycle of length 0 uses up no time, so it must count as the last or an endless tween
        // would never leave this loop. finishing_ does the same for Complete.
        bool last = finishing_ || cycle_ <= 0 || (loops_ >= 0 && loopIndex_ + 1 >= std::max(1, loops_));
        Fire(onStepComplete_);
        if (last) {
            complete_ = true;
            Fire(onComplete_);
            return dt;
        }
        ++loopIndex_;
        local_ = 0;
        if (loopType_ == LoopType::Restart) {
            // Restart loops put the content back before the next cycle; other loop types carry on
            // from where it stands.
            RewindContent();
            Render(0, 0);
        }
        if (dt <= 0) {
            return 0;
        }
    }
    return 0;
}

// Plays backwards by dt, through earlier loops if needed, and returns what is left once the first
// loop's start is reached. The delay is not wound back here; only ResetToStart restores it.
double Tween::Backward(double dt) {
    if (TargetGone() || !begun_) {
        return dt;
    }
    // Without this, Forward would refuse to play the tween again.
    complete_ = false;
    while (!killed_) {
        double next = local_ - dt;
        if (dt >= local_ - kEpsilon) {
            dt = std::max(0.0, dt - local_);
            next = 0;
        } else {
            dt = 0;
        }
        if (next != local_) {
            Render(Mirror(local_), Mirror(next));
            local_ = next;
            Fire(onUpdate_);
        }
        if (killed_ || local_ > 0 || loopIndex_ == 0) {
            return loopIndex_ == 0 && local_ <= 0 ? dt : 0;
        }
        --loopIndex_;
        local_ = cycle_;
        if (loopType_ == LoopType::Restart) {
            // An earlier Restart loop is entered from its end, so the content must first jump
            // there.
            ShowCycleEnd();
        }
        if (dt <= 0) {
            return 0;
        }
    }
    return 0;
}

void Tween::MoveTo(double elapsed) {
    double delta = elapsed - Elapsed();
    // An unstarted tween goes through Forward even for a distance of 0, which is what starts a
    // step of length 0.
    if (!begun_ || delta > kEpsilon) {
        Forward(std::max(0.0, delta));
    } else if (delta < -kEpsilon) {
        Backward(-delta);
    }
}

void Tween::ResetToStart() {
    loopIndex_ = 0;
    local_ = 0;
    begun_ = false;
    complete_ = false;
    delayLeft_ = delay_;
    RewindContent();
}

void Tween::SettleAtEnd() {
    if (TargetGone()) {
        return;
    }
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    delayLeft_ = 0;
    // The index of the last loop: 2 for 3 loops, 0 for a single one.
    loopIndex_ = std::max(1, loops_) - 1;
    local_ = cycle_;
    complete_ = true;
    ShowCycleEnd();
}

void Tween::Play() {
    if (killed_) {
        return;
    }
    playing_ = true;
}

void Tween::PlayForward() {
    backwards_ = false;
    Play();
}

void Tween::PlayBackwards() {
    backwards_ = true;
    Play();
}

void Tween::Restart() {
    if (killed_) {
        return;
    }
    ResetToStart();
    finishing_ = false;
    backwards_ = false;
    playing_ = true;
    // Shows the starting state at once, unless a delay still has to run.
    Forward(0);
}

void Tween::Complete() {
    if (killed_ || complete_) {
        return;
    }
    if (loops_ < 0) {
        // Makes the current cycle the last; the infinite step below would otherwise loop without
        // end.
        finishing_ = true;
    }
    Forward(std::numeric_limits<double>::infinity());
    playing_ = false;
    // Steps owned by a sequence stay alive so that it can rewind and replay them.
    if (parent_ == nullptr && autoKill_) {
        killed_ = true;
    }
}

void Tween::Kill(bool complete) {
    if (killed_) {
        return;
    }
    if (complete) {
        // Runs before killed_ is set, since Fire is silent for a killed tween.
        Complete();
    }
    killed_ = true;
    playing_ = false;
}

void Tween::Update(double dt) {
    if (killed_ || !playing_ || TargetGone()) {
        return;
    }
    if (backwards_) {
        if (!begun_) {
            playing_ = false;  // never played: already at the start
            return;
        }
        Backward(dt);
        // Reaching the start only pauses the tween; auto-kill applies to completion, so it can be
        // played again.
        if (!killed_ && AtStart()) {
            playing_ = false;
            Fire(onRewind_);
        }
        return;
    }
    Forward(dt);
    if (!killed_ && complete_) {
        playing_ = false;
        if (parent_ == nullptr && autoKill_) {
            killed_ = true;
        }
    }
}

}  // namespace engine
