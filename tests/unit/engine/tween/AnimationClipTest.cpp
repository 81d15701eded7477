/*
 * Plays one JSON clip against a small object tree and checks the clip's length, its state at
 * chosen times, and playback through an Animator. The fixture binds alpha and sprite to lambdas
 * that append to its lists, while position, scale and active are read back from the objects
 * themselves. Bindings are registered by name through static calls, so they also serve objects
 * that live in an engine's own scene, and the fixture removes them when a test ends.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/tween/Animator.h"

namespace {

// The latest key of all the tracks is the scale key at 1.5, which gives the clip its length. The
// first position key has two numbers and the later ones three, so both forms are exercised.
const char* kUpgradeClip = R"({
  "name": "anim_upgrade",
  "tracks": [
    {"path": "star", "property": "position", "keys": [[0, [0, 0]], [0.5, [0, 40, 0]], [1.0, [0, 40, 0]]]},
    {"path": "star", "property": "scale", "interpolation": "smooth", "keys": [[0, [1, 1, 1]], [1.5, [2, 2, 2]]]},
    {"path": "", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
    {"path": "light", "property": "active", "keys": [[0, false], [0.75, true]]},
    {"path": "star/icon", "property": "sprite", "keys": [[0, "star_a"], [0.25, "star_b"], [1.0, "star_c"]]}
  ]
})";

// An object with the children the clip animates, and bindings that record what they are told.
struct ClipPlayback : ::testing::Test {
    engine::GameObject root{"upgrade"};
    std::vector<float> alphas;
    std::vector<std::string> sprites;

    ClipPlayback() {
        root.CreateChild("star").CreateChild("icon");
        root.CreateChild("light");
        engine::AnimationBindings::BindFloat("alpha", [this](engine::GameObject&, float a) { alphas.push_back(a); });
        engine::AnimationBindings::BindString("sprite", [this](engine::GameObject& object, const std::string& name) {
            // The object's name is recorded too, which shows that the path "star/icon" led to the
            // icon and not to the star.
            sprites.push_back(object.Name() + ":" + name);
        });
    }
    ~ClipPlayback() override {
        // Both lambdas capture this, so they must be unbound before the lists they write to are
        // destroyed.
        engine::AnimationBindings::Unbind("alpha");
        engine::AnimationBindings::Unbind("sprite");
    }
    // The optional is dereferenced directly, so kUpgradeClip must remain a clip that FromJson
    // accepts.
    engine::AnimationClip Clip() { return *engine::AnimationClip::FromJson(nlohmann::json::parse(kUpgradeClip)); }
};

TEST_F(ClipPlayback, TheLengthIsTheLastKeyUnlessGivenAndMissingClipsHaveNone) {
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddClip(Clip());
    EXPECT_FLOAT_EQ(engine::GetClipLength(&animator, "anim_upgrade"), 1.5f);
    EXPECT_EQ(engine::GetClipLength(&animator, "anim_missing"), 0.0f);
    EXPECT_EQ(engine::GetClipLength(nullptr, "anim_upgrade"), 0.0f);
    engine::AnimationClip fixed("anim_fixed");
    // This clip has no tracks, so 2.5 can only come from SetLength.
    fixed.SetLength(2.5f);
    animator.AddClip(fixed);
    EXPECT_FLOAT_EQ(engine::GetClipLength(&animator, "anim_fixed"), 2.5f);
}

TEST_F(ClipPlayback, SamplingSetsEveryTrackAtThatTime) {
    engine::AnimationClip clip = Clip();
    // At 0.25 the star is half way to its key at 0.5, so y is 20, and alpha is 0.25 / 0.5 = 0.5.
    // The sprite key at exactly 0.25 already applies.
    clip.Sample(root, 0.25f);
    engine::GameObject& star = *root.FindChild("star");
    EXPECT_FLOAT_EQ(star.Local().localPosition.y, 20);
    EXPECT_FALSE(root.FindChild("light")->ActiveSelf());
    EXPECT_EQ(sprites, (std::vector<std::string>{"icon:star_b"}));
    ASSERT_EQ(alphas.size(), 1u);
    EXPECT_FLOAT_EQ(alphas[0], 0.5f);

    clip.Sample(root, 0.75f);
    EXPECT_FLOAT_EQ(star.Local().localPosition.y, 40);
    EXPECT_TRUE(root.FindChild("light")->ActiveSelf()) << "a step key applies from its own time";
    EXPECT_FLOAT_EQ(star.Local().localScale.x, 1.5f) << "the smooth track is half way at half time";
    // Past the last key every track read here holds its final value.
    clip.Sample(root, 99);
    EXPECT_FLOAT_EQ(star.Local().localScale.x, 2);
    EXPECT_EQ(sprites.back(), "icon:star_c");
}

TEST_F(ClipPlayback, AnAnimatorPlaysOnceToTheEndOrLoops) {
    engine::Engine engine({.simulated = true});
    // The clip plays on a second tree inside the engine's scene, because RunFrames has to reach
    // the animator; the fixture's root is in no scene.
    engine::GameObject& object = engine.SceneRoot().AdoptChild(std::make_unique<engine::GameObject>("upgrade"));
    object.CreateChild("star").CreateChild("icon");
    object.CreateChild("light");
    auto& animator = object.AddComponent<engine::Animator>();
    animator.AddClip(Clip());
    std::vector<std::string> finished;
    animator.SetOnFinished([&](const std::string& name) { finished.push_back(name); });
    EXPECT_FALSE(animator.Play("anim_nothing"));
    ASSERT_TRUE(animator.Play("anim_upgrade"));
    EXPECT_EQ(sprites, (std::vector<std::string>{"icon:star_a"})) << "Play shows the first frame";
    // 120 frames make 2 s, more than the clip's 1.5 s, yet the time stops at exactly 1.5.
    engine.RunFrames(120, 1.0 / 60);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(finished, (std::vector<std::string>{"anim_upgrade"}));
    EXPECT_DOUBLE_EQ(animator.CurrentTime(), 1.5);
    EXPECT_FLOAT_EQ(object.FindChild("star")->Local().localScale.x, 2);

    ASSERT_TRUE(animator.Play("anim_upgrade", true));
    engine.RunFrames(1, 1.0 / 60);  // components start; then 2 s of looping
    engine.RunFrames(2, 1.0);
    EXPECT_TRUE(animator.IsPlaying());
    // 2 s plus one frame, less one full pass of 1.5 s, leaves 0.5 + 1/60. Wrapping round does not
    // count as finishing, so the finished list keeps its single entry.
    EXPECT_NEAR(animator.CurrentTime(), 0.5 + 1.0 / 60, 1e-9);
    EXPECT_EQ(finished.size(), 1u);
    animator.SetEnabled(false);
    EXPECT_FALSE(animator.IsPlaying()) << "disabling stops playback";
}

TEST(AnimationClipJson, BadShapesAreRefused) {
    // Each text breaks one rule: no name, a negative length, a position with one number, a number
    // for active, a number among sprite names, a key without a value, a track without a property.
    for (const char* bad : {
             R"({"tracks": []})",
             R"({"name": "x", "length": -1})",
             R"({"name": "x", "tracks": [{"property": "position", "keys": [[0, [1]]]}]})",
             R"({"name": "x", "tracks": [{"property": "active", "keys": [[0, 1]]}]})",
             R"({"name": "x", "tracks": [{"property": "sprite", "keys": [[0, "a"], [1, 2]]}]})",
             R"({"name": "x", "tracks": [{"property": "alpha", "keys": [[0]]}]})",
             R"({"name": "x", "tracks": [{"keys": []}]})",
         }) {
        EXPECT_FALSE(engine::AnimationClip::FromJson(nlohmann::json::parse(bad)).has_value()) << bad;
    }
    // Leaving out the tracks is allowed and gives a clip of length 0.
    auto empty = engine::AnimationClip::FromJson(nlohmann::json::parse(R"({"name": "still", "loop": true})"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->Loop());
    EXPECT_EQ(empty->Length(), 0.0f);
}

}  // namespace
