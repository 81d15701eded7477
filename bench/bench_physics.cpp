// Cost of one 0.02 s physics step with 120 balls tumbling in a drum that turns
// about its horizontal axis: a kinematic ring of boxes closed by two end walls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/physics/World.h"

namespace {

using engine::Vec3;
using engine::physics::BodyId;
using engine::physics::BoxPart;
using engine::physics::Pose;
using engine::physics::Quat;
using engine::physics::SphereDesc;
using engine::physics::World;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDrumRadius = 1.0f;
constexpr float kDrumHalfDepth = 0.35f;
constexpr float kBallRadius = 0.06f;
constexpr float kTurnsPerSecond = 0.25f;

// A drum around the z axis: `segments` boards around the rim and a square end
// wall at each end.
std::vector<BoxPart> DrumParts(int segments) {
    const float wall = 0.05f;  // half the boards' thickness
    const float halfWidth = kDrumRadius * std::tan(kPi / static_cast<float>(segments)) + wall;
    std::vector<BoxPart> parts;
    for (int i = 0; i < segments; ++i) {
        float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 centre{(kDrumRadius + wall) * std::cos(angle), (kDrumRadius + wall) * std::sin(angle), 0};
        parts.push_back({{wall, halfWidth, kDrumHalfDepth}, {centre, Quat::FromAxisAngle({0, 0, 1}, angle)}});
    }
    const float cap = kDrumRadius + 2 * wall;
    parts.push_back({{cap, cap, wall}, {{0, 0, kDrumHalfDepth + wall}}});
    parts.push_back({{cap, cap, wall}, {{0, 0, -kDrumHalfDepth - wall}}});
    return parts;
}

// Balls of 1 kg on a loose grid inside the drum. (In one pile with 1 kg balls,
// balls of 0.01 kg get squeezed into the rim boards: the solver does not hold
// such a mass ratio.)
void AddBalls(World& world, int count) {
    const float spacing = 2.5f * kBallRadius;
    int placed = 0;
    for (int layer = 0; placed < count; ++layer) {
        for (int column = -3; column <= 3 && placed < count; ++column) {
            for (int row = -1; row <= 1 && placed < count; ++row) {
                SphereDesc ball;
                ball.radius = kBallRadius;
                ball.mass = 1.0f;
                ball.pose = Pose{{static_cast<float>(column) * spacing, -0.8f + static_cast<float>(layer) * spacing,
                                  static_cast<float>(row) * spacing}};
                ball.material = {.friction = 0.3f, .restitution = 0.5f, .rollingFriction = 0.01f};
                ball.ccdMotionThreshold = kBallRadius / 2;
                ball.ccdSweptSphereRadius = kBallRadius * 0.8f;
                world.AddSphere(ball);
                ++placed;
            }
        }
    }
}

Pose DrumTurnedBy(float angle) { return {{0, 0, 0}, Quat::FromAxisAngle({0, 0, 1}, angle)}; }

void BM_DrumStep(benchmark::State& state) {
    World world;
    auto parts = DrumParts(24);
    BodyId drum = world.AddKinematic(parts, DrumTurnedBy(0));
    auto balls = static_cast<int>(state.range(0));
    AddBalls(world, balls);
    float angle = 0;
    auto turn = [&] {
        angle += 2 * kPi * kTurnsPerSecond * World::kStep;
        world.MoveKinematic(drum, DrumTurnedBy(angle));
        world.Step();
    };
    // Two seconds first, so the balls have fallen and tumble when timing starts.
    for (int i = 0; i < 100; ++i) {
        turn();
    }
    for (auto _ : state) {
        turn();
    }
    benchmark::DoNotOptimize(world.StepCount());
    state.SetItemsProcessed(state.iterations() * balls);
}
BENCHMARK(BM_DrumStep)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
