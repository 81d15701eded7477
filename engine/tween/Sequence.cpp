/*
 * A timeline that is itself a tween, with other tweens as its content. While it is built, Accept
 * vets each step and Place fixes its start and stretches the total length. In play, the base class
 * calls Render with a stretch of time, which is cut at the step edges, and BringStepsTo moves the
 * steps to each cut in turn. Rewinding and settling pass through to the steps in the same way.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr double kEpsilon = 1e-9;

}  // namespace

// The base class renders a tween of length 0 just once, when it begins, so the action runs once
// for each start and again only after a reset.
void CallbackTween::Render(double, double) {
    if (action_) {
        auto action = action_;
        action();
    }
}

bool Sequence::Accept(const TweenPtr& step) {
    if (!step) {
        Log::Error(">>>>>sequence given an empty step; ignored");
        return false;
    }
    if (Begun()) {
        Log::Error(">>>>>sequence changed after it started; step ignored");
        return false;
    }
    if (step.get() == this || step->parent_ != nullptr || step->Begun() || !step->IsActive()) {
        Log::Error(">>>>>sequence step must be fresh and in no other sequence; ignored");
        return false;
    }
    // An endless step has an infinite total duration, which would push every step appended after
    // it to infinity.
    if (step->loops_ < 0) {
        Log::Error(">>>>>a step of a sequence cannot loop forever; it plays once");
        step->loops_ = 1;
    }
    return true;
}

// The length only grows, and a negative start becomes 0. Append 2 s, then Join 3 s: both start at
// 0, the length is 3, and the next Append starts there. Insert moves lastStart_ too, so a Join
// after it starts with the inserted step.
void Sequence::Place(double at, TweenPtr step) {
    step->parent_ = this;
    lastStart_ = std::max(0.0, at);
    SetDuration(std::max(Duration(), lastStart_ + step->TotalDuration()));
    steps_.push_back({lastStart_, std::move(step)});
}

Sequence& Sequence::Append(TweenPtr step) {
    if (Accept(step)) {
        Place(Duration(), std::move(step));
    }
    return *this;
}

Sequence& Sequence::Join(TweenPtr step) {
    if (Accept(step)) {
        Place(lastStart_, std::move(step));
    }
    return *this;
}

Sequence& Sequence::Insert(double at, TweenPtr step) {
    if (Accept(step)) {
        Place(at, std::move(step));
    }
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    return Append(std::make_shared<IntervalTween>(seconds));
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    return Append(std::make_shared<CallbackTween>(std::move(action)));
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> action) {
    return Insert(at, std::make_shared<CallbackTween>(std::move(action)));
}

void Sequence::Render(double from, double to) {
    bool forward = to >= from;
    // The boundaries between here and there, in the direction of play.
    std::vector<double> stops{from};
    double low = std::min(from, to);
    double high = std::max(from, to);
    for (const Step& step : steps_) {
        for (double edge : {step.start, step.start + step.tween->TotalDuration()}) {
            if (edge > low + kEpsilon && edge < high - kEpsilon) {
                stops.push_back(edge);
            }
        }
    }
    // The sort skips the first stop, so play visits from itself before moving on, which starts
    // steps sitting exactly there, such as a callback at 0. Going from 0.5 to 2 with an edge at 1
    // visits 0.5, 1, 2.
    std::sort(stops.begin() + 1, stops.end(), [forward](double a, double b) { return forward ? a < b : a > b; });
    stops.push_back(to);
    for (double stop : stops) {
        BringStepsTo(stop, forward);
        // A step's action may end the sequence; the remaining stops are then dropped.
        if (!IsActive()) {
            return;
        }
    }
}

void Sequence::BringStepsTo(double at, bool forward) {
    // The list of steps is fixed once the sequence has started, so callbacks cannot change it under us.
    const auto& steps = steps_;
    if (forward) {
        for (const Step& step : steps) {
            if (at + kEpsilon >= step.start) {
                // Steps already passed are clamped to their full duration, so they stay at their
                // end.
                step.tween->MoveTo(std::clamp(at - step.start, 0.0, step.tween->TotalDuration()));
            }
            if (!IsActive()) {
                return;
            }
        }
        return;
    }
    // Later steps are undone first, so where two steps drive the same value, the earlier one
    // writes last.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        Tween& tween = *it->tween;
        if (!tween.Begun()) {
            continue;
        }
        tween.MoveTo(std::clamp(at - it->start, 0.0, tween.TotalDuration()));
        // Left behind: it starts again (and its callbacks run again) when reached forwards.
        if (at < it->start - kEpsilon || (at <= it->start + kEpsilon && tween.TotalDuration() <= 0)) {
            // A step of length 0 is reset as soon as play is back at its start: a callback at 2
            // runs again after going back to 2 and forwards.
            tween.ResetToStart();
        }
        if (!IsActive()) {
            return;
        }
    }
}

// Distance from local to the nearest step edge in the direction of play, or to an event inside a
// running step if that is nearer; infinity when nothing lies ahead. At 1 with edges at 1.5 and 3
// the result is at most 0.5.
double Sequence::ContentTimeToEvent(double local, bool forward) const {
    double next = std::numeric_limits<double>::infinity();
    for (const Step& step : steps_) {
        double end = step.start + step.tween->TotalDuration();
        for (double edge : {step.start, end}) {
            if (forward && edge > local + kEpsilon) {
                next = std::min(next, edge - local);
            } else if (!forward && edge < local - kEpsilon) {
                next = std::min(next, local - edge);
            }
        }
        // Inside a running step, its own events count too.
        bool inside = forward ? local >= step.start - kEpsilon && local < end - kEpsilon
                              : local > step.start + kEpsilon && local <= end + kEpsilon;
        if (inside && (forward || step.tween->Begun())) {
            next = std::min(next, step.tween->TimeToEvent(forward));
        }
    }
    return next;
}

// Settling runs no callback steps, since their ShowCycleEnd is empty. List order lets later steps
// overwrite earlier ones, as in forward play.
void Sequence::ShowCycleEnd() {
    for (const Step& step : steps_) {
        step.tween->SettleAtEnd();
    }
}

void Sequence::RewindContent() {
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        it->tween->ResetToStart();
    }
}

}  // namespace engine
