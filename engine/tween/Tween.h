#pragma once

#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Timers.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Sequence;
class Tweens;

enum class LoopType {
    Restart,  // each loop starts again from the start values
    Yoyo,     // every second loop plays back from the end to the start
};

// One animated step on a timeline: a value tween, a sequence of steps, an
// interval or a callback. Its timeline is an optional start delay followed by
// `loops` cycles of Duration() seconds each.
//
// A tween consumes exactly its share of the time it is given and reports the
// rest, and a cycle that ends inside a frame lands on its exact end value
// before the next cycle (or the next step of a sequence) starts with what is
// left. So end values and the order of callbacks do not depend on the frame rate.
//
// Tweens are made through a Tweens manager, which ticks them every frame. A
// tween made during a frame starts on the manager's next tick: that tick applies
// its start values and runs what sits at time 0; time runs from the tick after.
// The configuration calls return the tween itself, for chaining.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- configuration ----
    Tween& SetDelay(double seconds);
    // loops < 0 = forever; 0 counts as 1. A zero-length step cannot loop forever (it plays once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease);
    // A designer curve as the easing: progress 0..1 is spread over the curve's key times.
    Tween& SetEase(Curve curve);
    Tween& SetId(TweenId id);
    // The object this tween animates; the tween dies when it is destroyed, without touching it.
    Tween& SetTarget(GameObject& target);
    Tween& SetTarget(Handle<GameObject> target);
    // Game time stands still at time scale 0; real time does not. Only the outermost tween's choice counts.
    Tween& SetTimeKind(TimeKind kind);
    // On by default: a finished tween is killed. Off: it stays, paused at its end, and can be played again.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnComplete(std::function<void()> action);
    // After every loop, the last one included.
    Tween& OnStepComplete(std::function<void()> action);
    // After every change of the play position.
    Tween& OnUpdate(std::function<void()> action);
    // When a tween played backwards reaches its start.
    Tween& OnRewind(std::function<void()> action);

    // ---- state ----
    const TweenId& Id() const { return id_; }
    GameObject* Target() const { return target_.Get(); }
    TimeKind GetTimeKind() const { return timeKind_; }
    double Delay() const { return delay_; }
    // One cycle.
    double Duration() const { return cycle_; }
    int Loops() const { return loops_; }
    // Delay plus every loop; infinity for endless loops.
    double TotalDuration() const;
    // Time played so far, delay included.
    double Elapsed() const;
    int CompletedLoops() const { return loopIndex_ + (complete_ ? 1 : 0); }
    // Not killed (a finished tween with auto-kill is killed).
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_; }
    bool IsComplete() const { return complete_; }
    bool IsBackwards() const { return backwards_; }
    bool IsInSequence() const { return parent_ != nullptr; }

    // ---- control (outermost tweens; a step of a sequence follows its sequence) ----
    void Pause() { playing_ = false; }
    // Resumes in the current direction.
    void Play();
    void PlayForward();
    void PlayBackwards();
    // Back to the very start (delay included) and playing forwards.
    void Restart();
    // Jumps to the end, running every callback on the way. An endless tween ends its current loop.
    void Complete();
    // Stops the tween for good; with complete = true it first jumps to the end.
    void Kill(bool complete = false);

    // Moves the play position by dt seconds in the play direction. The manager calls this.
    void Update(double dt);
    // Seconds of play until the next thing that can be seen from outside happens in
    // the play direction (a start, a callback, the end of a step or a loop); infinity
    // when nothing is ahead. The manager cuts long frames at these points.
    double TimeToNextEvent() const { return TimeToEvent(!backwards_); }

protected:
    explicit Tween(double duration);

    // Called once when the play position first reaches the first cycle (after the delay).
    virtual void Begin() {}
    // Shows the state at local time `to` of the cycle (0..Duration(), yo-yo mirroring done);
    // `from` is where the previous call left it.
    virtual void Render(double from, double to) = 0;
    // A restart loop is about to begin again from its start.
    virtual void RewindContent() {}
    // Shows the end of the cycle without running callbacks (playing backwards into
    // the previous loop of a restart loop).
    virtual void ShowCycleEnd() { Render(Mirror(cycle_), Mirror(cycle_)); }
    // For content with events of its own (a sequence's steps): the time from local
    // time `local` of the cycle to the next one, moving forwards or backwards.
    virtual double ContentTimeToEvent(double local, bool forward) const;
    // Eased progress 0..1 at a local time of the cycle.
    float EasedProgress(double local) const;
    void SetDuration(double duration) { cycle_ = duration; }
    bool Begun() const { return begun_; }

private:
    friend class Sequence;
    friend class Tweens;

    double Mirror(double local) const;
    bool InReversedLoop() const { return loopType_ == LoopType::Yoyo && loopIndex_ % 2 == 1; }
    double TimeToEvent(bool forward) const;
    bool TargetGone();
    // Forward/backward by dt; each returns the part of dt left after the end/start.
    double Forward(double dt);
    double Backward(double dt);
    // Moves to an elapsed time on this tween's own timeline (a sequence drives its steps this way).
    void MoveTo(double elapsed);
    void ResetToStart();
    // Puts the tween on its end state without running callbacks.
    void SettleAtEnd();
    bool AtStart() const { return begun_ && loopIndex_ == 0 && local_ <= 0; }
    void Fire(const std::function<void()>& action);

    double cycle_ = 0;
    double delay_ = 0;
    double delayLeft_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Linear;
    std::shared_ptr<const Curve> curve_;
    TweenId id_;
    Handle<GameObject> target_;
    bool hasTarget_ = false;
    TimeKind timeKind_ = TimeKind::Game;
    bool autoKill_ = true;
    std::function<void()> onComplete_;
    std::function<void()> onStepComplete_;
    std::function<void()> onUpdate_;
    std::function<void()> onRewind_;

    int loopIndex_ = 0;
    double local_ = 0;
    bool begun_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool playing_ = true;
    bool backwards_ = false;
    bool finishing_ = false;  // Complete() on an endless tween: the current loop is the last
    bool ticked_ = false;     // the manager has given it its first tick
    Sequence* parent_ = nullptr;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine
