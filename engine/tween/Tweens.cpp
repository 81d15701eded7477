/*
 * Builds tweens over a game object's local transform, kills or queries them by id or target, and
 * moves them every frame. New tweens go through Add() into active_, the list that the kill, query
 * and tick code share; one later put into a sequence is passed over there, since its sequence
 * drives it. Tick() starts the new tweens, hands the others to AdvanceInSlices() and then drops
 * the dead ones.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"

namespace engine {

std::shared_ptr<IntervalTween> Tweens::Delay(double seconds, TimeKind kind) {
    auto tween = Add(std::make_shared<IntervalTween>(seconds));
    tween->SetTimeKind(kind);
    return tween;
}

// The action is the completion callback of an empty tween, so a plain kill before the end drops
// it, while a kill with complete = true runs it early.
std::shared_ptr<IntervalTween> Tweens::DelayedCall(double seconds, std::function<void()> action, TimeKind kind) {
    auto tween = Delay(seconds, kind);
    tween->OnComplete(std::move(action));
    return tween;
}

std::shared_ptr<Sequence> Tweens::CreateSequence() { return Add(std::make_shared<Sequence>()); }

std::shared_ptr<ValueTween<Vec3>> Tweens::MoveLocal(GameObject& object, Vec3 to, double duration) {
    GameObject* self = &object;
    auto tween = To<Vec3>([self] { return self->Local().localPosition; },
                          [self](const Vec3& v) { self->Local().localPosition = v; }, to, duration);
    // Ties the tween to the object's life, which the raw pointer captured by both lambdas relies
    // on. The other transform shortcuts do the same.
    tween->SetTarget(object);
    return tween;
}

// Reads and writes x alone, so a separate tween can drive y at the same time; MoveLocal() writes
// the whole vector.
std::shared_ptr<ValueTween<float>> Tweens::MoveLocalX(GameObject& object, float x, double duration) {
    GameObject* self = &object;
    auto tween = To<float>([self] { return self->Local().localPosition.x; },
                           [self](const float& v) { self->Local().localPosition.x = v; }, x, duration);
    tween->SetTarget(object);
    return tween;
}

std::shared_ptr<ValueTween<float>> Tweens::MoveLocalY(GameObject& object, float y, double duration) {
    GameObject* self = &object;
    auto tween = To<float>([self] { return self->Local().localPosition.y; },
                           [self](const float& v) { self->Local().localPosition.y = v; }, y, duration);
    tween->SetTarget(object);
    return tween;
}

std::shared_ptr<ValueTween<Vec3>> Tweens::MoveLocalBy(GameObject& object, Vec3 offset, double duration) {
    auto tween = MoveLocal(object, offset, duration);
    // Must be set before the tween begins, because Begin() works out the absolute end once: from x
    // = 2 an offset of 3 ends at 5.
    tween->SetRelative(true);
    return tween;
}

std::shared_ptr<ValueTween<Vec3>> Tweens::Scale(GameObject& object, Vec3 to, double duration) {
    GameObject* self = &object;
    auto tween = To<Vec3>([self] { return self->Local().localScale; },
                          [self](const Vec3& v) { self->Local().localScale = v; }, to, duration);
    tween->SetTarget(object);
    return tween;
}

std::shared_ptr<ValueTween<Vec3>> Tweens::Scale(GameObject& object, float uniform, double duration) {
    return Scale(object, Vec3{uniform, uniform, uniform}, duration);
}

// Degrees are interpolated as plain numbers with no wrap at 360: going from 350 to 10 passes
// through 180 rather than taking the short way.
std::shared_ptr<ValueTween<float>> Tweens::RotateZ(GameObject& object, float degrees, double duration) {
    GameObject* self = &object;
    auto tween = To<float>([self] { return self->Local().localRotationZ; },
                           [self](const float& v) { self->Local().localRotationZ = v; }, degrees, duration);
    tween->SetTarget(object);
    return tween;
}

template <class F>
int Tweens::KillWhere(F matches, bool complete) {
    // Completing runs callbacks that may make or kill tweens; work on a copy.
    auto snapshot = active_;
    int killed = 0;
    for (auto& tween : snapshot) {
        // Tested again for each tween, since a callback run by an earlier kill may have ended this
        // one; it is then not counted. Tweens made by such callbacks are not in the copy and
        // survive, even in KillAll().
        if (tween->IsActive() && !tween->IsInSequence() && matches(*tween)) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int Tweens::Kill(const TweenId& id, bool complete) {
    // Two unset ids compare equal, so without this check an unset id would kill every untagged
    // tween.
    if (!id.IsSet()) {
        return 0;
    }
    return KillWhere([&id](const Tween& tween) { return tween.Id() == id; }, complete);
}

int Tweens::KillTarget(const GameObject& target, bool complete) {
    return KillWhere([&target](const Tween& tween) { return tween.Target() == &target; }, complete);
}

int Tweens::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

bool Tweens::IsPlaying(const TweenId& id) const {
    return id.IsSet() && std::any_of(active_.begin(), active_.end(), [&id](const TweenPtr& tween) {
               return !tween->IsInSequence() && tween->IsPlaying() && tween->Id() == id;
           });
}

// Paused tweens do not count, and neither do steps of a sequence: the sequence itself needs the
// target to be found here.
bool Tweens::IsTweening(const GameObject& target) const {
    return std::any_of(active_.begin(), active_.end(), [&target](const TweenPtr& tween) {
        return !tween->IsInSequence() && tween->IsPlaying() && tween->Target() == &target;
    });
}

// Dead tweens stay in active_ until the end of a tick, so the list's size would count too many.
std::size_t Tweens::Count() const {
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](const TweenPtr& tween) {
        return tween->IsActive() && !tween->IsInSequence();
    }));
}

void Tweens::Tick(double gameDt, double realDt) {
    // Tweens made by callbacks during this tick wait for the next one.
    std::vector<TweenPtr> running;
    for (auto& tween : active_) {
        if (!tween->IsActive() || tween->IsInSequence()) {
            continue;
        }
        if (!tween->ticked_) {
            tween->ticked_ = true;
            // Starts the tween without charging it this frame's time: with frames of 0.1 s it has
            // played 0 after its first tick and 0.1 after its second.
            tween->Update(0);
        } else {
            running.push_back(tween);
        }
    }
    AdvanceInSlices(running, gameDt, realDt);
    std::erase_if(active_, [](const TweenPtr& tween) { return !tween->IsActive() || tween->IsInSequence(); });
}

void Tweens::AdvanceInSlices(const std::vector<TweenPtr>& running, double gameDt, double realDt) {
    // Each tween has a lane with the part of the frame (0..1) it has played and
    // the point of its next event. The tween whose event comes first is moved
    // to it, again and again, so events of different tweens keep their time
    // order even in one long frame; then every tween plays the rest of the
    // frame. Ties go to the tween made first. A lane's event point is worked
    // out again when it is picked, in case a callback changed the tween.
    struct Lane {
        Tween* tween;
        double dt;
        double done;
        double eventAt;
    };
    auto nextEvent = [](const Lane& lane) {
        // Expressed as a fraction of the frame so that lanes with different time steps compare: an
        // event 0.05 s ahead lies at 0.5 when dt is 0.1, but at 0.25 when dt is 0.2.
        return lane.tween->IsPlaying() ? lane.done + lane.tween->TimeToNextEvent() / lane.dt
                                       : std::numeric_limits<double>::infinity();
    };
    std::vector<Lane> lanes;
    lanes.reserve(running.size());
    for (const auto& tween : running) {
        double dt = tween->GetTimeKind() == TimeKind::Game ? gameDt : realDt;
        // Without time there is nothing to play, and nextEvent() divides by dt.
        if (dt > 0) {
            // The raw pointer stays valid because `running` holds a reference to the tween
            // throughout, even if a callback kills it.
            Lane lane{tween.get(), dt, 0, 0};
            lane.eventAt = nextEvent(lane);
            lanes.push_back(lane);
        }
    }
    constexpr int kMaxEvents = 100000;
    int events = 0;
    for (; events < kMaxEvents; ++events) {
        Lane* first = nullptr;
        for (Lane& lane : lanes) {
            // The strict comparison gives ties to the earlier lane. An event exactly at 1 is left
            // to the last pass.
            if (lane.eventAt < 1 && (!first || lane.eventAt < first->eventAt)) {
                first = &lane;
            }
        }
        if (!first) {
            break;
        }
        double at = nextEvent(*first);
        if (at != first->eventAt) {
            // Store the fresh point and choose again, as another lane may now come first. A tween
            // paused meanwhile gets infinity and is not picked again unless a callback moves it.
            first->eventAt = at;
            continue;
        }
        at = std::max(at, first->done);
        first->tween->Update((at - first->done) * first->dt);
        first->done = at;
        first->eventAt = nextEvent(*first);
    }
    if (events == kMaxEvents) {
        Log::Error(">>>>>tweens: too many events in one frame; the rest are left for the next frame");
    }
    // Plays what is left of the frame: a lane stopped at 0.25 with dt 0.1 gets another 0.075 s.
    for (Lane& lane : lanes) {
        if (lane.done < 1) {
            lane.tween->Update((1 - lane.done) * lane.dt);
        }
    }
}

}  // namespace engine
