#pragma once

#include <functional>

#include "engine/Color.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// The value types a tween can animate: Lerp between two values, Add for relative tweens.
inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return {LerpValue(a.x, b.x, t), LerpValue(a.y, b.y, t)}; }
inline Vec3 LerpValue(Vec3 a, Vec3 b, float t) {
    return {LerpValue(a.x, b.x, t), LerpValue(a.y, b.y, t), LerpValue(a.z, b.z, t)};
}
inline Color LerpValue(Color a, Color b, float t) {
    return {LerpValue(a.r, b.r, t), LerpValue(a.g, b.g, t), LerpValue(a.b, b.b, t), LerpValue(a.a, b.a, t)};
}
inline float AddValue(float a, float b) { return a + b; }
inline Vec2 AddValue(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec3 AddValue(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Color AddValue(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// One value animated from its start to an end value through a getter and a
// setter. The start is read with the getter when the tween begins (after its
// delay) unless From() gives it; a loop or a replay reuses it. The setter is
// never called once the tween's target is destroyed.
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end, double duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    // Starts from this value instead of the one the getter reads.
    ValueTween& From(T start) {
        start_ = start;
        hasFrom_ = true;
        return *this;
    }
    // The end value becomes an offset from the start value ("move by").
    ValueTween& SetRelative(bool relative = true) {
        relative_ = relative;
        return *this;
    }

    const T& StartValue() const { return start_; }
    // The value the tween ends on (for a relative tween, known once it has begun).
    const T& EndValue() const { return captured_ && relative_ ? absoluteEnd_ : end_; }

protected:
    void Begin() override {
        if (captured_) {
            return;
        }
        captured_ = true;
        if (!hasFrom_ && getter_) {
            start_ = getter_();
        }
        absoluteEnd_ = relative_ ? AddValue(start_, end_) : end_;
    }

    void Render(double, double to) override {
        if (!setter_) {
            return;
        }
        float progress = EasedProgress(to);
        // The ends are set exactly, so a finished tween leaves no rounding behind.
        if (progress == 0.0f) {
            setter_(start_);
        } else if (progress == 1.0f) {
            setter_(absoluteEnd_);
        } else {
            setter_(LerpValue(start_, absoluteEnd_, progress));
        }
    }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    T absoluteEnd_{};
    bool hasFrom_ = false;
    bool relative_ = false;
    bool captured_ = false;
};

}  // namespace engine
