#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Timers.h"
#include "engine/Transform.h"

namespace engine {

// How a burst looks. Angles are degrees counter-clockwise from +x; distances
// are canvas units in the emitter object's local space.
struct ParticleSettings {
    int count = 20;
    float minSpeed = 300;
    float maxSpeed = 600;
    float direction = 90;  // the middle of the cone (90 = up)
    float spread = 360;    // the cone's full width
    Vec2 gravity{0, -900};
    float minLifetime = 0.8f;
    float maxLifetime = 1.2f;
    // Alpha stays 1 until this fraction of a particle's life, then falls linearly to 0 (1 = no fade).
    float fadeStart = 0.6f;
    float startScale = 1;
    float endScale = 0.4f;
    float maxSpin = 0;  // degrees per second; each particle spins at a random rate within +-maxSpin
    std::string atlas;  // the particle's sprite: assets/art/<atlas>/<sprite>
    std::string sprite;
    Vec2 size{64, 64};  // canvas units of a particle at scale 1
    std::uint32_t seed = 1;
    TimeKind timeKind = TimeKind::Game;

    // Missing fields keep their defaults; a field of the wrong type is logged and the whole set refused.
    static std::optional<ParticleSettings> FromJson(const nlohmann::json& json);
};

// What the renderer draws for one particle, relative to the emitter object.
struct Particle {
    Vec2 position;
    float scale = 1;
    float alpha = 1;
    float rotation = 0;  // degrees
};

// A show-and-play burst: Play throws `count` particles out of the emitter's
// origin at once; they fly under gravity, shrink or grow and fade over their
// life. Motion is computed from the time since the burst (not summed per
// frame), so where a particle is does not depend on the frame rate. The
// random numbers come from a generator seeded with `seed` when the component
// is made or SetSettings is called: the same settings give the same bursts.
class ParticleBurst final : public Component {
public:
    explicit ParticleBurst(ParticleSettings settings = {});

    const ParticleSettings& Settings() const { return settings_; }
    // Replaces the settings and reseeds; the running burst is cleared.
    void SetSettings(ParticleSettings settings);

    // Activates the object without starting a burst.
    void Show();
    // Activates the object and starts a new burst (replacing a running one).
    void Play();
    // Clears the particles and deactivates the object.
    void Hide();
    // Particles are still alive.
    bool IsPlaying() const { return !live_.empty(); }

    // The live particles, in the order they were emitted, and the sprite they use.
    const std::vector<Particle>& Particles() const { return live_; }
    const std::string& SpriteName() const { return settings_.sprite; }
    const std::string& AtlasName() const { return settings_.atlas; }

    // Advances the burst; Update calls it with the frame's time.
    void Simulate(double dt);
    void Update() override;

private:
    struct Seed {
        Vec2 velocity;
        float lifetime = 1;
        float spin = 0;
    };
    float Uniform(float low, float high);
    void Refresh();

    ParticleSettings settings_;
    std::mt19937 random_;
    std::vector<Seed> seeds_;
    std::vector<Particle> live_;
    double age_ = 0;
};

}  // namespace engine
