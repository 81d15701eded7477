/*
 * Holds keyed tracks and writes their values for a given time onto a tree of game objects. Tracks
 * come from the Add calls, which FromJson also uses once it has checked its input. Sample clamps
 * the time, finds each track's object by path and hands both to Apply, which sets the transform or
 * the active state itself and passes float and string values to setters. Those setters live in two
 * tables shared by all clips, filled through AnimationBindings.
 */
#include "engine/tween/AnimationClip.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

// ---- bindings ----

namespace AnimationBindings {
namespace {

// Built on first use, so a binding made during static initialisation elsewhere finds the table
// ready.
std::map<std::string, FloatSetter, std::less<>>& FloatSetters() {
    static std::map<std::string, FloatSetter, std::less<>> setters;
    return setters;
}

std::map<std::string, StringSetter, std::less<>>& StringSetters() {
    static std::map<std::string, StringSetter, std::less<>> setters;
    return setters;
}

}  // namespace

void BindFloat(const std::string& property, FloatSetter setter) { FloatSetters()[property] = std::move(setter); }

void BindString(const std::string& property, StringSetter setter) { StringSetters()[property] = std::move(setter); }

void Unbind(const std::string& property) {
    FloatSetters().erase(property);
    StringSetters().erase(property);
}

// A null result covers both an unbound property and one bound to an empty setter, so a caller may
// call through any other result. The pointer leads into the table and holds until the property is
// unbound.
const FloatSetter* FindFloat(const std::string& property) {
    auto it = FloatSetters().find(property);
    return it == FloatSetters().end() || !it->second ? nullptr : &it->second;
}

const StringSetter* FindString(const std::string& property) {
    auto it = StringSetters().find(property);
    return it == StringSetters().end() || !it->second ? nullptr : &it->second;
}

}  // namespace AnimationBindings

// ---- clip ----

namespace {

// Stable, so keys with the same time keep the order they were added in, and StepValue picks the
// last of them.
template <class T>
void SortByTime(std::vector<T>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const T& a, const T& b) { return a.time < b.time; });
}

// The value of the last key at or before time (the first key before them all).
template <class T>
const T* StepValue(const std::vector<AnimationClip::StepKey<T>>& keys, float time) {
    // No keys means no value, and Apply then leaves the object as it is.
    if (keys.empty()) {
        return nullptr;
    }
    // The loop stops at the first later key, so the keys must be sorted. With keys at 1 and 3,
    // times 0.5 and 2 give the first value and time 3 gives the second.
    const T* value = &keys.front().value;
    for (const auto& key : keys) {
        if (key.time > time) {
            break;
        }
        value = &key.value;
    }
    return value;
}

// Accepts two or three numbers; [3, 4] becomes (3, 4, 0).
std::optional<Vec3> Vec3FromJson(const nlohmann::json& json) {
    if (!json.is_array() || json.size() < 2 || json.size() > 3) {
        return std::nullopt;
    }
    for (const auto& item : json) {
        if (!item.is_number()) {
            return std::nullopt;
        }
    }
    return Vec3{json[0].get<float>(), json[1].get<float>(), json.size() == 3 ? json[2].get<float>() : 0.0f};
}

}  // namespace

// Each axis gets a curve with the same key times, which is why LastKeyTime can ask the first curve
// alone.
std::array<Curve, 3> AnimationClip::SplitKeys(const std::vector<Vec3Key>& keys, Curve::Interpolation interpolation) {
    std::vector<CurveKey> x;
    std::vector<CurveKey> y;
    std::vector<CurveKey> z;
    for (const auto& key : keys) {
        x.push_back({key.time, key.value.x});
        y.push_back({key.time, key.value.y});
        z.push_back({key.time, key.value.z});
    }
    return {Curve(std::move(x), interpolation), Curve(std::move(y), interpolation), Curve(std::move(z), interpolation)};
}

void AnimationClip::AddPositionTrack(std::string path, std::vector<Vec3Key> keys, Curve::Interpolation interpolation) {
    Track track = MakeTrack(std::move(path), "position", Kind::Position);
    track.curves = SplitKeys(keys, interpolation);
    tracks_.push_back(std::move(track));
}

void AnimationClip::AddScaleTrack(std::string path, std::vector<Vec3Key> keys, Curve::Interpolation interpolation) {
    Track track = MakeTrack(std::move(path), "scale", Kind::Scale);
    track.curves = SplitKeys(keys, interpolation);
    tracks_.push_back(std::move(track));
}

void AnimationClip::AddActiveTrack(std::string path, std::vector<StepKey<bool>> keys) {
    // StepValue and LastKeyTime both need the keys in time order.
    SortByTime(keys);
    Track track = MakeTrack(std::move(path), "active", Kind::Active);
    track.flags = std::move(keys);
    tracks_.push_back(std::move(track));
}

void AnimationClip::AddFloatTrack(std::string path, std::string property, std::vector<CurveKey> keys,
                                  Curve::Interpolation interpolation) {
    Track track = MakeTrack(std::move(path), std::move(property), Kind::Float);
    // A float track fills the first curve alone, the one that Apply and LastKeyTime read for it.
    track.curves[0] = Curve(std::move(keys), interpolation);
    tracks_.push_back(std::move(track));
}

void AnimationClip::AddStringTrack(std::string path, std::string property, std::vector<StepKey<std::string>> keys) {
    SortByTime(keys);
    Track track = MakeTrack(std::move(path), std::move(property), Kind::String);
    track.names = std::move(keys);
    tracks_.push_back(std::move(track));
}

AnimationClip::Track AnimationClip::MakeTrack(std::string path, std::string property, Kind kind) {
    Track track;
    track.path = std::move(path);
    track.property = std::move(property);
    track.kind = kind;
    return track;
}

float AnimationClip::LastKeyTime(const Track& track) {
    switch (track.kind) {
        case Kind::Active: return track.flags.empty() ? 0.0f : track.flags.back().time;
        case Kind::String: return track.names.empty() ? 0.0f : track.names.back().time;
        default: return track.curves[0].EndTime();
    }
}

float AnimationClip::Length() const {
    // A set length wins, 0 included; a negative one stands for not set. Otherwise the clip ends at
    // the latest last key: tracks ending at 0.5 and 2 give 2.
    if (length_ >= 0) {
        return length_;
    }
    float last = 0;
    for (const auto& track : tracks_) {
        last = std::max(last, LastKeyTime(track));
    }
    return last;
}

void AnimationClip::Apply(const Track& track, GameObject& object, float time) {
    switch (track.kind) {
        case Kind::Position:
        case Kind::Scale: {
            Vec3 value{track.curves[0].Evaluate(time), track.curves[1].Evaluate(time), track.curves[2].Evaluate(time)};
            (track.kind == Kind::Position ? object.Local().localPosition : object.Local().localScale) = value;
            return;
        }
        case Kind::Active:
            if (const bool* active = StepValue(track.flags, time)) {
                object.SetActive(*active);
            }
            return;
        case Kind::Float:
            // Looked up at each sample, so a setter bound after the clip was loaded still takes
            // effect, and an unbound property is skipped.
            if (const auto* setter = AnimationBindings::FindFloat(track.property)) {
                (*setter)(object, track.curves[0].Evaluate(time));
            }
            return;
        case Kind::String:
            if (const auto* setter = AnimationBindings::FindString(track.property)) {
                if (const std::string* name = StepValue(track.names, time)) {
                    (*setter)(object, *name);
                }
            }
            return;
    }
}

void AnimationClip::Sample(GameObject& root, float time) const {
    // Times outside the clip hold its first or last moment. The loop flag is not read here, so
    // wrapping the time is up to the caller. A set length shorter than the keys cuts off the later
    // ones.
    time = std::clamp(time, 0.0f, Length());
    for (const auto& track : tracks_) {
        // Tracks run in the order they were added, so the later of two tracks on one property
        // wins. A path that is not found is skipped silently; MissingPaths lists those.
        if (GameObject* object = root.FindPath(track.path)) {
            Apply(track, *object, time);
        }
    }
}

std::vector<std::string> AnimationClip::MissingPaths(const GameObject& root) const {
    std::vector<std::string> missing;
    for (const auto& track : tracks_) {
        // The search keeps each path once, in track order, though several tracks may share it.
        if (!root.FindPath(track.path) && std::find(missing.begin(), missing.end(), track.path) == missing.end()) {
            missing.push_back(track.path);
        }
    }
    return missing;
}

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json) {
    // The first error refuses the whole clip, and the tracks added so far go with it.
    auto fail = [](const std::string& why) {
        Log::Error(">>>>>animation clip refused: " + why);
        return std::nullopt;
    };
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
        return fail("needs an object with a \"name\"");
    }
    AnimationClip clip(json["name"].get<std::string>());
    if (json.contains("length")) {
        // A negative length must not get through, as Length would take it for not set.
        if (!json["length"].is_number() || json["length"].get<float>() < 0) {
            return fail("\"length\" must be a number >= 0");
        }
        clip.SetLength(json["length"].get<float>());
    }
    if (json.contains("loop")) {
        if (!json["loop"].is_boolean()) {
            return fail("\"loop\" must be true or false");
        }
        clip.SetLoop(json["loop"].get<bool>());
    }
    // A missing list counts as empty: a clip without tracks is valid.
    const auto tracks = json.value("tracks", nlohmann::json::array());
    if (!tracks.is_array()) {
        return fail("\"tracks\" must be a list");
    }
    for (const auto& t : tracks) {
        if (!t.is_object() || !t.contains("property") || !t["property"].is_string() || !t.contains("keys") ||
            !t["keys"].is_array()) {
            return fail("a track needs a \"property\" and a list of \"keys\"");
        }
        std::string path = t.value("path", std::string());
        std::string property = t["property"].get<std::string>();
        auto interpolation = Curve::Interpolation::Linear;
        // Checked for every property, though active and string tracks step from key to key and
        // ignore it.
        if (t.contains("interpolation")) {
            if (t["interpolation"] == "smooth") {
                interpolation = Curve::Interpolation::Smooth;
            } else if (t["interpolation"] != "linear") {
                return fail("interpolation must be \"linear\" or \"smooth\"");
            }
        }
        const auto& keys = t["keys"];
        // After this loop the branches below can read key[0] as a number and know that key[1]
        // exists; the type of the value is left to them.
        for (const auto& key : keys) {
            if (!key.is_array() || key.size() != 2 || !key[0].is_number()) {
                return fail("a key must be [time, value] in track " + property);
            }
        }
        // These two names and "active" go straight to the object, so a setter bound to one of them
        // is not reached from a JSON clip.
        if (property == "position" || property == "scale") {
            std::vector<Vec3Key> parsed;
            for (const auto& key : keys) {
                auto value = Vec3FromJson(key[1]);
                if (!value) {
                    return fail(property + " keys need [x, y] or [x, y, z]");
                }
                parsed.push_back({key[0].get<float>(), *value});
            }
            property == "position" ? clip.AddPositionTrack(path, parsed, interpolation)
                                   : clip.AddScaleTrack(path, parsed, interpolation);
        } else if (property == "active") {
            std::vector<StepKey<bool>> parsed;
            for (const auto& key : keys) {
                if (!key[1].is_boolean()) {
                    return fail("active keys need true or false");
                }
                parsed.push_back({key[0].get<float>(), key[1].get<bool>()});
            }
            clip.AddActiveTrack(path, std::move(parsed));
        } else if (!keys.empty() && keys[0][1].is_string()) {
            // The first key's value picks between a string and a float track, and later keys must
            // match it: [[0, "a"], [1, 5]] is refused.
            std::vector<StepKey<std::string>> parsed;
            for (const auto& key : keys) {
                if (!key[1].is_string()) {
                    return fail("the keys of " + property + " must all be strings");
                }
                parsed.push_back({key[0].get<float>(), key[1].get<std::string>()});
            }
            clip.AddStringTrack(path, property, std::move(parsed));
        } else {
            // An empty key list ends up here too and makes a float track without keys.
            std::vector<CurveKey> parsed;
            for (const auto& key : keys) {
                if (!key[1].is_number()) {
                    return fail("the keys of " + property + " must all be numbers");
                }
                parsed.push_back({key[0].get<float>(), key[1].get<float>()});
            }
            clip.AddFloatTrack(path, property, std::move(parsed), interpolation);
        }
    }
    return clip;
}

}  // namespace engine
