#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// A timeline of steps. Append puts a step after everything so far, Join starts
// it with the step added last, Insert at a given time; intervals and callbacks
// are steps too. Steps are controlled by the sequence: their own time kind is
// ignored, and they are not killed when they finish. A step must be fresh
// (not yet played) when it is added, and steps are added before the sequence
// starts.
//
// Within one frame the sequence moves from boundary to boundary (the start or
// end of a step): every step is brought to each boundary in the order it was
// added before time moves on, so steps that end inside a long frame sit on
// their end values and callbacks run in timeline order. Callbacks run when the
// play position passes them forwards.
//
// The sequence's own ease is not applied; ease its steps.
class Sequence final : public Tween {
public:
    Sequence() : Tween(0) {}

    Sequence& Append(TweenPtr step);
    Sequence& Join(TweenPtr step);
    Sequence& Insert(double at, TweenPtr step);
    // The same for a tween reached through a chain of settings, e.g.
    // seq->Append(tweens.Scale(obj, 1.2f, 0.3)->SetEase(Ease::OutBack)).
    Sequence& Append(Tween& step) { return Append(step.weak_from_this().lock()); }
    Sequence& Join(Tween& step) { return Join(step.weak_from_this().lock()); }
    Sequence& Insert(double at, Tween& step) { return Insert(at, step.weak_from_this().lock()); }
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& InsertCallback(double at, std::function<void()> action);

    std::size_t StepCount() const { return steps_.size(); }

protected:
    void Render(double from, double to) override;
    void RewindContent() override;
    double ContentTimeToEvent(double local, bool forward) const override;
    void ShowCycleEnd() override;

private:
    struct Step {
        double start = 0;
        TweenPtr tween;
    };
    bool Accept(const TweenPtr& step);
    void Place(double at, TweenPtr step);
    // Brings every step to sequence time `at`, forwards or backwards.
    void BringStepsTo(double at, bool forward);

    std::vector<Step> steps_;
    double lastStart_ = 0;
};

// An empty step of a given length (a pause; also a delay on its own).
class IntervalTween final : public Tween {
public:
    explicit IntervalTween(double seconds) : Tween(seconds) {}

protected:
    void Render(double, double) override {}
};

// A step of length 0 that runs an action when reached.
class CallbackTween final : public Tween {
public:
    explicit CallbackTween(std::function<void()> action) : Tween(0), action_(std::move(action)) {}

protected:
    void Render(double, double) override;
    void ShowCycleEnd() override {}

private:
    std::function<void()> action_;
};

}  // namespace engine
