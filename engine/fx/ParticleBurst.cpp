/*
 * Reads burst settings from JSON and computes the particles of a burst from its age. Play draws a
 * fixed velocity, lifetime and spin for each particle into seeds_; after that only age_ changes.
 * Update passes the frame's time to Simulate, which raises the age and has Refresh rebuild live_
 * from the seeds. When the last particle has expired the seeds are dropped too, and Simulate does
 * nothing until the next Play.
 */
#include "engine/fx/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "base/JsonDump.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Returns false only for a field of the wrong type; an absent one leaves out untouched. The
// presence check must come first, since operator[] on a const json requires an existing key. Any
// JSON number passes, so 2.5 read into an int gives 2.
template <class T>
bool ReadField(const nlohmann::json& json, const char* name, T& out) {
    if (!json.contains(name)) {
        return true;
    }
    const auto& value = json[name];
    if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            return false;
        }
    } else {
        if (!value.is_number()) {
            return false;
        }
    }
    out = value.get<T>();
    return true;
}

// [x, y]; absent keeps out.
bool ReadPair(const nlohmann::json& json, const char* name, Vec2& out) {
    if (!json.contains(name)) {
        return true;
    }
    const auto& pair = json[name];
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number()) {
        return false;
    }
    out = {pair[0].get<float>(), pair[1].get<float>()};
    return true;
}

}  // namespace

std::optional<ParticleSettings> ParticleSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        Log::Error(">>>>>particle settings must be an object");
        return std::nullopt;
    }
    ParticleSettings s;
    bool ok = ReadField(json, "count", s.count) && ReadField(json, "minSpeed", s.minSpeed) &&
              ReadField(json, "maxSpeed", s.maxSpeed) && ReadField(json, "direction", s.direction) &&
              ReadField(json, "spread", s.spread) && ReadField(json, "minLifetime", s.minLifetime) &&
              ReadField(json, "maxLifetime", s.maxLifetime) && ReadField(json, "fadeStart", s.fadeStart) &&
              ReadField(json, "startScale", s.startScale) && ReadField(json, "endScale", s.endScale) &&
              ReadField(json, "maxSpin", s.maxSpin) && ReadField(json, "atlas", s.atlas) &&
              ReadField(json, "sprite", s.sprite) && ReadField(json, "seed", s.seed);
    ok = ok && ReadPair(json, "gravity", s.gravity) && ReadPair(json, "size", s.size);
    if (ok && json.contains("realTime")) {
        ok = json["realTime"].is_boolean();
        if (ok && json["realTime"].get<bool>()) {
            s.timeKind = TimeKind::Real;
        }
    }
    // The ranges are checked after defaults are filled in, so one field alone can be refused: a
    // maxLifetime of 0.5 without a minLifetime falls below the default 0.8.
    if (!ok || s.count < 0 || s.minLifetime <= 0 || s.maxLifetime < s.minLifetime || s.maxSpeed < s.minSpeed ||
        s.size.x < 0 || s.size.y < 0) {
        Log::Error(">>>>>particle settings refused: " + base::DumpJson(json));
        return std::nullopt;
    }
    return s;
}

ParticleBurst::ParticleBurst(ParticleSettings settings) { SetSettings(std::move(settings)); }

void ParticleBurst::SetSettings(ParticleSettings settings) {
    settings_ = std::move(settings);
    // Settings built in code do not pass through FromJson, so limits are applied here by clamping.
    // A lifetime above 0 is needed because Refresh divides by it; a minimum of 2 with a maximum of
    // 1 becomes 2 for both.
    settings_.count = std::max(0, settings_.count);
    settings_.minLifetime = std::max(0.001f, settings_.minLifetime);
    settings_.maxLifetime = std::max(settings_.minLifetime, settings_.maxLifetime);
    random_.seed(settings_.seed);
    seeds_.clear();
    live_.clear();
    age_ = 0;
}

// Maps one draw to a value from low to high. The 24-bit number fits a float exactly and is divided
// by 2^24: a draw of 0x80000000 gives 0.5, so the range 300 to 600 yields 450.
float ParticleBurst::Uniform(float low, float high) {
    // The top 24 bits of the generator, so the numbers are the same with every standard library.
    float unit = static_cast<float>(random_() >> 8) / 16777216.0f;
    return low + (high - low) * unit;
}

void ParticleBurst::Show() { Owner().SetActive(true); }

// The generator is not reseeded here, so a second Play continues the random sequence and looks
// different from the first.
void ParticleBurst::Play() {
    Owner().SetActive(true);
    seeds_.clear();
    age_ = 0;
    for (int i = 0; i < settings_.count; ++i) {
        // Each particle takes four draws in the order angle, speed, lifetime, spin. Reordering or
        // skipping one changes every burst a given seed produces.
        float angle = (settings_.direction + Uniform(-settings_.spread / 2, settings_.spread / 2)) * kDegrees;
        float speed = Uniform(settings_.minSpeed, settings_.maxSpeed);
        Seed seed;
        seed.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        seed.lifetime = Uniform(settings_.minLifetime, settings_.maxLifetime);
        seed.spin = Uniform(-settings_.maxSpin, settings_.maxSpin);
        seeds_.push_back(seed);
    }
    Refresh();
}

void ParticleBurst::Hide() {
    seeds_.clear();
    live_.clear();
    Owner().SetActive(false);
}

void ParticleBurst::Simulate(double dt) {
    if (seeds_.empty() || dt <= 0) {
        return;
    }
    age_ += dt;
    Refresh();
}

void ParticleBurst::Refresh() {
    live_.clear();
    auto t = static_cast<float>(age_);
    for (const Seed& seed : seeds_) {
        if (t >= seed.lifetime) {
            continue;
        }
        float life = t / seed.lifetime;
        Particle p;
        // Start velocity times t plus half of gravity times t squared. Straight up at 300 with
        // gravity -900, a particle is at y = 150 - 112.5 = 37.5 after 0.5 seconds.
        p.position = {seed.velocity.x * t + 0.5f * settings_.gravity.x * t * t,
                      seed.velocity.y * t + 0.5f * settings_.gravity.y * t * t};
        p.scale = settings_.startScale + (settings_.endScale - settings_.startScale) * life;
        // With fadeStart 0.6, a life of 0.8 gives 1 - 0.2 / 0.4 = 0.5. Testing for fadeStart >= 1
        // first keeps the divisor above 0.
        p.alpha = settings_.fadeStart >= 1 || life <= settings_.fadeStart
                      ? 1.0f
                      : 1.0f - (life - settings_.fadeStart) / (1.0f - settings_.fadeStart);
        p.rotation = seed.spin * t;
        live_.push_back(p);
    }
    if (live_.empty()) {
        seeds_.clear();
    }
}

void ParticleBurst::Update() {
    if (Engine* engine = Engine::Current()) {
        const Time& clock = engine->Clock();
        // On game time a time scale of 0 gives a zero delta, which Simulate ignores, so the burst
        // freezes in place; on real time it plays on.
        Simulate(settings_.timeKind == TimeKind::Game ? clock.DeltaTime() : clock.UnscaledDeltaTime());
    }
}

}  // namespace engine
