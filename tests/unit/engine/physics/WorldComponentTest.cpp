#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/WorldComponent.h"
#include "support/CaseNames.h"
#include "unit/engine/physics/PhysicsTestSupport.h"

namespace {

using namespace physicstest;
using engine::physics::WorldComponent;

// Notes, after every fixed step, the world's step count at which each ball was
// first seen at rest. It sits after the WorldComponent on the same object, so
// its FixedUpdate runs right after each step.
struct RestWatcher : engine::Component {
    RestWatcher(const World& watched, std::vector<BodyId> watchedBalls)
        : world(watched), balls(std::move(watchedBalls)), restedAtStep(balls.size(), -1) {}

    void FixedUpdate() override {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (restedAtStep[i] < 0 && world.IsAtRest(balls[i])) {
                restedAtStep[i] = world.StepCount();
            }
        }
    }

    const World& world;
    std::vector<BodyId> balls;
    std::vector<std::int64_t> restedAtStep;
};

struct DropOutcome {
    std::vector<std::int64_t> restedAtStep;
    std::vector<Pose> poses;
    std::int64_t steps = 0;
};

// Three balls (two heavy, one light) dropped onto each other into an open box,
// run through the engine's frame loop for `seconds` in frames of 1 / fps.
DropOutcome DropBallsAt(double fps, double seconds) {
    engine::Engine engine({.simulated = true});
    auto& holder = engine.SceneRoot().CreateChild("physics");
    World& world = holder.AddComponent<WorldComponent>().Physics();
    world.AddStaticCompound(OpenBoxParts(0.5f, 0.5f), {});
    std::vector<BodyId> balls{world.AddSphere(Ball({0.05f, 0.6f, 0.02f})),
                              world.AddSphere(Ball({0, 1.0f, 0}, 0.01f)),
                              world.AddSphere(Ball({-0.03f, 1.4f, 0.04f}))};
    auto& watcher = holder.AddComponent<RestWatcher>(world, balls);

    engine.RunFrames(static_cast<int>(std::lround(seconds * fps)), 1.0 / fps);

    DropOutcome out{watcher.restedAtStep, {}, world.StepCount()};
    for (BodyId ball : balls) {
        out.poses.push_back(*world.PoseOf(ball));
    }
    return out;
}

class FrameRate : public testing::TestWithParam<int> {};

TEST_P(FrameRate, BallsComeToRestAtTheSameStepAndPlaceAsAt60Fps) {
    const double seconds = 10;
    DropOutcome reference = DropBallsAt(60, seconds);
    for (std::int64_t step : reference.restedAtStep) {
        ASSERT_GT(step, 0) << "every ball comes to rest in the reference run";
    }

    DropOutcome out = DropBallsAt(GetParam(), seconds);

    EXPECT_EQ(out.steps, 500) << "one world step per 0.02 s of game time";
    EXPECT_EQ(out.steps, reference.steps);
    EXPECT_EQ(out.restedAtStep, reference.restedAtStep);
    for (std::size_t i = 0; i < out.poses.size(); ++i) {
        EXPECT_EQ(out.poses[i].position, reference.poses[i].position) << "ball " << i;
        EXPECT_EQ(out.poses[i].rotation, reference.poses[i].rotation) << "ball " << i;
    }
}

// Turns a one-blade paddle about the vertical axis at a steady rate, one share
// per fixed step.
struct PaddleTurner : engine::Component {
    PaddleTurner(World& turned, BodyId turnedPaddle) : world(turned), paddle(turnedPaddle) {}

    void FixedUpdate() override {
        angle += 2.0f * World::kStep;  // radians per second times the step
        world.MoveKinematic(paddle, Pose{{0, 0, 0}, engine::physics::Quat::FromAxisAngle({0, 1, 0}, angle)});
    }

    World& world;
    BodyId paddle;
    float angle = 0;
};

// Balls on a floor, swept by a paddle turned in FixedUpdate, for `seconds` in
// frames of 1 / fps; the balls' poses at the end.
std::vector<Pose> SweepBallsAt(double fps, double seconds) {
    engine::Engine engine({.simulated = true});
    auto& holder = engine.SceneRoot().CreateChild("physics");
    World& world = holder.AddComponent<WorldComponent>().Physics();
    world.AddStaticBox({5, 0.05f, 5}, {{0, -0.05f, 0}});
    const std::vector<BoxPart> blade{{{0.6f, 0.1f, 0.02f}, {{0.6f, 0.1f, 0}}}};
    holder.AddComponent<PaddleTurner>(world, world.AddKinematic(blade, {}));
    std::vector<BodyId> balls{world.AddSphere(Ball({0.3f, 0.1f, -0.3f})), world.AddSphere(Ball({-0.5f, 0.1f, 0.2f})),
                              world.AddSphere(Ball({0.1f, 0.1f, 0.7f}, 0.01f))};

    engine.RunFrames(static_cast<int>(std::lround(seconds * fps)), 1.0 / fps);

    std::vector<Pose> poses;
    for (BodyId ball : balls) {
        poses.push_back(*world.PoseOf(ball));
    }
    return poses;
}

TEST_P(FrameRate, APaddleTurnedInFixedUpdatePushesBallsTheSameAsAt60Fps) {
    std::vector<Pose> reference = SweepBallsAt(60, 3);
    ASSERT_NE(reference[0].position, (Vec3{0.3f, 0.1f, -0.3f})) << "the paddle reaches the balls";

    std::vector<Pose> poses = SweepBallsAt(GetParam(), 3);

    for (std::size_t i = 0; i < poses.size(); ++i) {
        EXPECT_EQ(poses[i].position, reference[i].position) << "ball " << i;
        EXPECT_EQ(poses[i].rotation, reference[i].rotation) << "ball " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameRate, testing::Values(30, 60, 144),
                         [](const testing::TestParamInfo<int>& test) { return "At" + std::to_string(test.param) + "Fps"; });

struct ScaleCase {
    std::string name;
    double timeScale;
    std::int64_t steps;  // world steps in one second of real time
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class TimeScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(TimeScale, TheWorldStepsOncePerFixedStepOfGameTime) {
    engine::Engine engine({.simulated = true});
    World& world = engine.SceneRoot().CreateChild("physics").AddComponent<WorldComponent>().Physics();
    BodyId ball = world.AddSphere(Ball({0, 10, 0}));
    engine.Clock().SetTimeScale(GetParam().timeScale);

    engine.RunFrames(60, 1.0 / 60);

    EXPECT_EQ(world.StepCount(), GetParam().steps);
    float fallen = 10 - world.PoseOf(ball)->position.y;
    if (GetParam().steps == 0) {
        EXPECT_EQ(fallen, 0) << "nothing moves while time stands still";
    } else {
        EXPECT_GT(fallen, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScale,
                         testing::Values(ScaleCase{"Stopped", 0, 0}, ScaleCase{"Half", 0.5, 25},
                                         ScaleCase{"Normal", 1, 50}, ScaleCase{"Double", 2, 100}),
                         testsupport::NameField{});

TEST(WorldComponentDrawing, DrawPoseBlendsByTheEnginesFractionOfAStep) {
    engine::Engine engine({.simulated = true});
    auto& physics = engine.SceneRoot().CreateChild("physics").AddComponent<WorldComponent>();
    BodyId ball = physics.Physics().AddSphere(Ball({0, 10, 0}));
    engine.RunFrames(20, 0.02);  // whole steps: nothing left over
    engine.Frame(0.005);         // a quarter of the next step

    ASSERT_NEAR(engine.FixedStepFraction(), 0.25, 1e-9);
    EXPECT_EQ(*physics.DrawPoseOf(ball), *physics.Physics().InterpolatedPoseOf(ball, 0.25f));
    EXPECT_NE(*physics.DrawPoseOf(ball), *physics.Physics().PoseOf(ball));
}

}  // namespace
