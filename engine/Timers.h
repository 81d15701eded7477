#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine {

// Which clock a timer, task or tween runs on.
enum class TimeKind {
    Game,  // scaled: stands still at time scale 0
    Real,  // unscaled
};

using TimerId = std::uint64_t;

// Delayed and repeating calls on either clock. A timer bound to an owner dies
// with it. A repeating timer that falls several intervals behind (a long frame)
// fires once per interval passed, in order, so counts do not depend on the frame rate.
class Timers {
public:
    TimerId After(double seconds, std::function<void()> action, TimeKind kind = TimeKind::Game,
                  Handle<GameObject> owner = {});
    // First call after `interval`, or at once (this frame's tick) when firstAtOnce.
    TimerId Every(double interval, std::function<void()> action, TimeKind kind = TimeKind::Game,
                  Handle<GameObject> owner = {}, bool firstAtOnce = false);
    // Runs the action during the tick that comes `frames` frames from now (1 = next frame).
    TimerId AfterFrames(int frames, std::function<void()> action, Handle<GameObject> owner = {});

    bool Cancel(TimerId id);
    bool IsActive(TimerId id) const;
    std::size_t Count() const;

    // Moves both clocks forward and fires what is due, earliest first.
    void Tick(double gameDt, double realDt);

    double Now(TimeKind kind) const { return kind == TimeKind::Game ? gameNow_ : realNow_; }

private:
    struct Entry {
        TimerId id = 0;
        TimeKind kind = TimeKind::Game;
        double due = 0;
        double interval = 0;  // 0: fires once
        int framesLeft = -1;  // >= 0: a frame-counted timer
        bool hasOwner = false;
        Handle<GameObject> owner;
        std::function<void()> action;
        bool cancelled = false;
    };

    TimerId Add(Entry entry);
    bool OwnerGone(const Entry& entry) const;

    std::vector<Entry> entries_;
    TimerId nextId_ = 1;
    double gameNow_ = 0;
    double realNow_ = 0;
};

}  // namespace engine
