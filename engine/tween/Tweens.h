#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Timers.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// Makes tweens and plays them. The engine owns one (Engine::TweenManager())
// and ticks it every frame after the timers, with the frame's game and real
// time; a tween takes the one its time kind names. A frame is played in slices
// that end at each tween's next event, so the callbacks of different tweens
// run in time order however long the frame (ties: the order they were made).
// (Within one long frame a callback may still see another tween's value from
// its last event rather than from the callback's own moment.)
//
//   auto& tweens = engine::Engine::Current()->TweenManager();
//   auto seq = tweens.CreateSequence();
//   seq->Append(tweens.Scale(obj, 3.0f, 0.3));
//   seq->AppendInterval(0.5);
//   seq->AppendCallback([] { ... });
//   seq->Append(tweens.Scale(obj, 1.0f, 0.3));
//   seq->SetTarget(obj).OnComplete([] { ... });
//
// Shortcuts for other properties (a widget's alpha, colour, fill amount,
// anchored position, ...) are free functions over To<T>() in the layer that
// owns the property: read and write it through a handle, and set the target
// so the tween dies with the object:
//
//   std::shared_ptr<engine::ValueTween<float>> FadeTo(engine::Tweens& tweens, Image& image,
//                                                     float alpha, double seconds) {
//       engine::Handle<Image> self = image.GetHandle<Image>();
//       auto tween = tweens.To<float>([self] { return self->Alpha(); },
//                                     [self](const float& a) { self->SetAlpha(a); }, alpha, seconds);
//       tween->SetTarget(image.Owner());
//       return tween;
//   }
//
// Kill-by-target and target death look at the target of the outermost tween;
// give a sequence the target of what it animates.
class Tweens {
public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // ---- making tweens (each starts on the next tick unless added to a sequence first) ----
    template <class T>
    std::shared_ptr<ValueTween<T>> To(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter,
                                      T end, double duration) {
        return Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
    }
    // An empty tween of that length (e.g. a pause before something, with OnComplete).
    std::shared_ptr<IntervalTween> Delay(double seconds, TimeKind kind = TimeKind::Game);
    // Runs the action after that many seconds.
    std::shared_ptr<IntervalTween> DelayedCall(double seconds, std::function<void()> action,
                                               TimeKind kind = TimeKind::Game);
    std::shared_ptr<Sequence> CreateSequence();
    // Plays a tween made elsewhere (e.g. a subclass of Tween).
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> tween) {
        active_.push_back(tween);
        return tween;
    }

    // ---- the object's transform (local position, scale, rotation); the target is the object ----
    std::shared_ptr<ValueTween<Vec3>> MoveLocal(GameObject& object, Vec3 to, double duration);
    std::shared_ptr<ValueTween<float>> MoveLocalX(GameObject& object, float x, double duration);
    std::shared_ptr<ValueTween<float>> MoveLocalY(GameObject& object, float y, double duration);
    // Moves by an offset from wherever the object is when the tween begins.
    std::shared_ptr<ValueTween<Vec3>> MoveLocalBy(GameObject& object, Vec3 offset, double duration);
    std::shared_ptr<ValueTween<Vec3>> Scale(GameObject& object, Vec3 to, double duration);
    std::shared_ptr<ValueTween<Vec3>> Scale(GameObject& object, float uniform, double duration);
    // Degrees, counter-clockwise.
    std::shared_ptr<ValueTween<float>> RotateZ(GameObject& object, float degrees, double duration);

    // ---- kill and query (outermost tweens) ----
    // Returns how many were killed. With complete = true each first jumps to its end.
    int Kill(const TweenId& id, bool complete = false);
    int KillTarget(const GameObject& target, bool complete = false);
    int KillAll(bool complete = false);
    // Whether a live tween with that id / target is playing.
    bool IsPlaying(const TweenId& id) const;
    bool IsTweening(const GameObject& target) const;
    // Live outermost tweens (finished auto-kill tweens leave at the next tick).
    std::size_t Count() const;

    // Moves every playing tween by the frame's time of its kind.
    void Tick(double gameDt, double realDt);

private:
    template <class F>
    int KillWhere(F matches, bool complete);
    void AdvanceInSlices(const std::vector<TweenPtr>& running, double gameDt, double realDt);

    std::vector<TweenPtr> active_;
};

}  // namespace engine
