#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Curve.h"

namespace engine {

// Setters for clip properties the engine itself does not own (a widget's
// alpha, an image's sprite, ...), bound by property name. The widget layer
// binds "alpha" and "sprite" once at start-up; a track whose property has no
// binding does nothing.
namespace AnimationBindings {
using FloatSetter = std::function<void(GameObject&, float)>;
using StringSetter = std::function<void(GameObject&, const std::string&)>;
void BindFloat(const std::string& property, FloatSetter setter);
void BindString(const std::string& property, StringSetter setter);
void Unbind(const std::string& property);
const FloatSetter* FindFloat(const std::string& property);
const StringSetter* FindString(const std::string& property);
}  // namespace AnimationBindings

// A keyframed animation of an object and its children. Each track animates
// one property of the object at a child path ("" = the animated object,
// "a/b" = its child a's child b):
//   "position" / "scale"  local position / scale (Vec3 keys, linear or smooth)
//   "active"              the active flag (steps: the last key at or before the time)
//   any other name        a float (interpolated) or string (steps) property
//                         set through AnimationBindings, e.g. "alpha", "sprite".
// Before its first key a track holds its first value.
class AnimationClip {
public:
    struct Vec3Key {
        float time = 0;
        Vec3 value;
    };
    template <class T>
    struct StepKey {
        float time = 0;
        T value;
    };

    explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // The explicit length, or else the time of the last key.
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    void AddPositionTrack(std::string path, std::vector<Vec3Key> keys,
                          Curve::Interpolation interpolation = Curve::Interpolation::Linear);
    void AddScaleTrack(std::string path, std::vector<Vec3Key> keys,
                       Curve::Interpolation interpolation = Curve::Interpolation::Linear);
    void AddActiveTrack(std::string path, std::vector<StepKey<bool>> keys);
    void AddFloatTrack(std::string path, std::string property, std::vector<CurveKey> keys,
                       Curve::Interpolation interpolation = Curve::Interpolation::Linear);
    void AddStringTrack(std::string path, std::string property, std::vector<StepKey<std::string>> keys);

    // Applies every track at `time` (clamped to 0..Length()) to `root` and its children.
    void Sample(GameObject& root, float time) const;
    // The child paths no object answers to under root (for a load-time message).
    std::vector<std::string> MissingPaths(const GameObject& root) const;
    std::size_t TrackCount() const { return tracks_.size(); }

    // {"name", "length"?, "loop"?, "tracks": [{"path", "property", "interpolation"?, "keys": [[t, v], ...]}]}
    // where v is [x, y] or [x, y, z] for position and scale, true/false for active,
    // a number or a string for other properties. Logs and returns empty on any other shape.
    static std::optional<AnimationClip> FromJson(const nlohmann::json& json);

private:
    enum class Kind { Position, Scale, Active, Float, String };
    struct Track {
        std::string path;
        std::string property;
        Kind kind = Kind::Float;
        std::array<Curve, 3> curves;  // x, y, z (a float track uses the first)
        std::vector<StepKey<bool>> flags;
        std::vector<StepKey<std::string>> names;
    };
    static std::array<Curve, 3> SplitKeys(const std::vector<Vec3Key>& keys, Curve::Interpolation interpolation);
    static Track MakeTrack(std::string path, std::string property, Kind kind);
    static float LastKeyTime(const Track& track);
    static void Apply(const Track& track, GameObject& object, float time);

    std::string name_;
    float length_ = -1;
    bool loop_ = false;
    std::vector<Track> tracks_;
};

}  // namespace engine
