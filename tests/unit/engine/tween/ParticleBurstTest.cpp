/*
 * Checks that a particle burst depends on its settings and seed and not on how time is cut into
 * steps. Two tests step bursts by hand through Simulate on objects outside any engine, and another
 * lets engine frames move the time. The Chips settings are shared by these tests, and their
 * lifetimes and speeds determine the times and limits used in the checks. The last test reads
 * settings from JSON.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "engine/Engine.h"
#include "engine/fx/ParticleBurst.h"

namespace {

// The seed is the one thing that varies between bursts. Direction 90 is straight up, and the
// spread of 60 degrees is the full cone, 30 to either side.
engine::ParticleSettings Chips(std::uint32_t seed) {
    engine::ParticleSettings s;
    s.count = 12;
    s.minSpeed = 200;
    s.maxSpeed = 400;
    s.direction = 90;
    s.spread = 60;
    s.gravity = {0, -800};
    s.minLifetime = 1.0f;
    s.maxLifetime = 1.5f;
    s.fadeStart = 0.5f;
    s.startScale = 1;
    s.endScale = 0.5f;
    s.maxSpin = 180;
    s.sprite = "chip_gold";
    s.seed = seed;
    return s;
}

// Small tolerances allow for rounding that builds up differently over a different number of steps.
// The size check comes first because the loop indexes both lists.
void ExpectSameParticles(const std::vector<engine::Particle>& a, const std::vector<engine::Particle>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].position.x, b[i].position.x, 1e-3f) << i;
        EXPECT_NEAR(a[i].position.y, b[i].position.y, 1e-3f) << i;
        EXPECT_NEAR(a[i].scale, b[i].scale, 1e-5f) << i;
        EXPECT_NEAR(a[i].alpha, b[i].alpha, 1e-5f) << i;
        EXPECT_NEAR(a[i].rotation, b[i].rotation, 1e-3f) << i;
    }
}

TEST(ParticleBurst, TheSameSeedGivesTheSameBurstWhateverTheFrameRate) {
    engine::GameObject a("a");
    engine::GameObject b("b");
    auto& slow = a.AddComponent<engine::ParticleBurst>(Chips(42));
    auto& fast = b.AddComponent<engine::ParticleBurst>(Chips(42));
    slow.Play();
    fast.Play();
    for (int i = 0; i < 24; ++i) {
        slow.Simulate(1.0 / 30);
    }
    for (int i = 0; i < 115; ++i) {
        fast.Simulate(1.0 / 144);
    }
    // 24 steps of 1/30 make 0.8 s, but 115 steps of 1/144 make about 0.7986 s. This last short
    // step brings both bursts to the same time.
    fast.Simulate(0.8 - 115.0 / 144);
    // At 0.8 s even the shortest life of 1 s is not over, so all 12 particles must still be there.
    ASSERT_EQ(slow.Particles().size(), 12u);
    ExpectSameParticles(slow.Particles(), fast.Particles());
    EXPECT_EQ(slow.SpriteName(), "chip_gold");
}

TEST(ParticleBurst, ADifferentSeedGivesADifferentBurstAndTheConeAndLifeAreKept) {
    engine::GameObject a("a");
    engine::GameObject b("b");
    auto& one = a.AddComponent<engine::ParticleBurst>(Chips(1));
    auto& two = b.AddComponent<engine::ParticleBurst>(Chips(2));
    one.Play();
    two.Play();
    one.Simulate(0.01);
    two.Simulate(0.01);
    EXPECT_NE(one.Particles()[0].position.x, two.Particles()[0].position.x);
    for (const auto& p : one.Particles()) {
        // Within 30 degrees of straight up once the fall of 0.01 s is taken out.
        float rise = p.position.y + 0.5f * 800 * 0.01f * 0.01f;
        EXPECT_GT(rise, 0);
        // The tangent of 30 degrees is about 0.57735; the limit is slightly larger to leave room
        // for rounding.
        EXPECT_LE(std::abs(p.position.x), rise * 0.5775f);
        EXPECT_EQ(p.alpha, 1.0f);
    }
    one.Simulate(1.24);  // t = 1.25: between the shortest and longest life
    // Needs at least one lifetime below 1.25 s, which depends on the random draw for seed 1.
    // Changing the seed may break this check.
    EXPECT_LT(one.Particles().size(), 12u);
    for (const auto& p : one.Particles()) {
        EXPECT_LT(p.alpha, 1.0f);
        EXPECT_LT(p.scale, 1.0f);
    }
    // The time is now 1.55 s, beyond the longest life of 1.5 s, so the burst has ended by itself.
    one.Simulate(0.3);
    EXPECT_TRUE(one.Particles().empty());
    EXPECT_FALSE(one.IsPlaying());
}

TEST(ParticleBurst, ShowPlayAndHideDriveTheObjectAndTheEngineDrivesTheTime) {
    engine::Engine engine({.simulated = true});
    engine::GameObject& vfx = engine.SceneRoot().CreateChild("chips_vfx");
    auto& burst = vfx.AddComponent<engine::ParticleBurst>(Chips(7));
    // Hidden first, so that the check after Show proves a change.
    vfx.SetActive(false);
    burst.Show();
    EXPECT_TRUE(vfx.ActiveSelf());
    // Show only activates the object; emitting waits for Play.
    EXPECT_FALSE(burst.IsPlaying());
    burst.Play();
    EXPECT_TRUE(burst.IsPlaying());
    engine.RunFrames(30, 1.0 / 60);
    EXPECT_EQ(burst.Particles().size(), 12u);
    // 400 * 0.5 = 200 is the height the fastest particle would reach in 0.5 s without gravity, so
    // each particle must stay below it.
    EXPECT_LT(burst.Particles()[0].position.y, 400 * 0.5f);
    burst.Hide();
    EXPECT_FALSE(vfx.ActiveSelf());
    // Hide drops the living particles at once, without waiting for their lives to end.
    EXPECT_TRUE(burst.Particles().empty());
}

TEST(ParticleBurst, SettingsComeFromJsonAndBadOnesAreRefused) {
    auto s = engine::ParticleSettings::FromJson(nlohmann::json::parse(
        R"({"count": 5, "sprite": "star", "gravity": [0, -10], "seed": 9, "realTime": true})"));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->count, 5);
    EXPECT_EQ(s->sprite, "star");
    EXPECT_EQ(s->gravity, (engine::Vec2{0, -10}));
    EXPECT_EQ(s->seed, 9u);
    EXPECT_EQ(s->timeKind, engine::TimeKind::Real);
    // A key that the JSON leaves out keeps its default.
    EXPECT_EQ(s->spread, engine::ParticleSettings{}.spread);
    // In turn: a text as count, a negative count, gravity with one number, a shortest life above
    // the longest, and a list in place of an object.
    for (const char* bad : {R"({"count": "many"})", R"({"count": -1})", R"({"gravity": [1]})",
                            R"({"minLifetime": 2, "maxLifetime": 1})", R"([1, 2])"}) {
        EXPECT_FALSE(engine::ParticleSettings::FromJson(nlohmann::json::parse(bad)).has_value()) << bad;
    }
}

}  // namespace
