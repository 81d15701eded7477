/*
 * Exercises the physics world through its public calls: bodies are added, stepped, teleported,
 * pushed and removed, and the answers are read back by id. Each test builds its own World, so no
 * simulation state passes between them. Time moves on only through Step, called directly or by
 * StepUntilAtRest, so a pose read before any step can be compared exactly, while resting places
 * get a tolerance. The parameterized suites keep a function per case that adds a body to the
 * test's world, so one test body covers several shapes or several faulty descriptions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/physics/World.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"
#include "unit/engine/physics/PhysicsTestSupport.h"

namespace {

using namespace physicstest;
using engine::physics::Material;
using engine::physics::Quat;

// Expected resting heights are worked out from this, so it must stay equal to the radius that
// Ball() gives.
constexpr float kBallRadius = 0.1f;
// Counted in world steps: 500 steps of 0.02 s.
constexpr int kTenSeconds = 500;

// Also serves as the length of a vector when b is {}, as in the check of a resting ball's
// velocity.
float Distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// --- containers -------------------------------------------------------------

struct ContainerCase {
    std::string name;
    // Adds the container to the world it is given and returns its id. It is a function because the
    // cases are registered before any test has made its World.
    std::function<BodyId(World&)> build;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages;
// without it the case would be shown as raw bytes.
void PrintTo(const ContainerCase& c, std::ostream* out) { *out << c.name; }

class BallInContainer : public testing::TestWithParam<ContainerCase> {};

TEST_P(BallInContainer, ADroppedBallComesToRestOnTheFloorInside) {
    World world;
    // Stops here if the container was refused, since the ball would then have no floor to land on.
    ASSERT_TRUE(GetParam().build(world).IsIssued());
    BodyId ball = world.AddSphere(Ball({0.3f, 1.5f, -0.2f}));

    int steps = StepUntilAtRest(world, ball, kTenSeconds);

    ASSERT_TRUE(world.IsAtRest(ball)) << "still moving after " << steps << " steps";
    Vec3 at = world.PoseOf(ball)->position;
    // The floor's top is at y = 0, so the centre of a resting ball is one radius above it, at 0.1.
    EXPECT_NEAR(at.y, kBallRadius, 0.01f) << "lies on the floor";
    // The inner walls are 1.0 from the middle, so the centre can get no nearer than a radius: 0.9,
    // plus 0.01 of slack for contact.
    EXPECT_LT(std::abs(at.x), 1.0f - kBallRadius + 0.01f);
    EXPECT_LT(std::abs(at.z), 1.0f - kBallRadius + 0.01f);
    EXPECT_NEAR(Distance(*world.VelocityOf(ball), {}), 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Containers, BallInContainer,
                         testing::Values(
                             ContainerCase{"CompoundOfBoxes",
                                           [](World& world) {
                                               auto parts = OpenBoxParts(1.0f, 0.5f);
                                               return world.AddStaticCompound(parts, {});
                                           }},
                             ContainerCase{"TriangleMesh",
                                           [](World& world) {
                                               return world.AddStaticMesh(OpenBoxMesh(1.0f, 0.5f), {});
                                           }}),
                         testsupport::NameField{});

// --- removal and ids --------------------------------------------------------

TEST(WorldRemoval, ABodyRemovedMidFallIsGoneAndTheOthersFallOn) {
    World world;
    // Sizes are half extents: 0.05 up from a centre at -0.05 puts the top of the floor at y = 0.
    world.AddStaticBox({5, 0.05f, 5}, {{0, -0.05f, 0}});
    BodyId removed = world.AddSphere(Ball({-0.5f, 2, 0}));
    BodyId kept = world.AddSphere(Ball({0.5f, 2, 0}));
    for (int i = 0; i < 10; ++i) {
        world.Step();
    }
    float heightAtRemoval = world.PoseOf(kept)->position.y;
    // Makes sure the removal below happens in mid-fall, not before the balls have started to move.
    ASSERT_LT(heightAtRemoval, 2.0f) << "both are falling";

    EXPECT_TRUE(world.Remove(removed));
    // Three bodies were added, so the floor and the kept ball remain.
    EXPECT_EQ(world.BodyCount(), 2u);
    StepUntilAtRest(world, kept, kTenSeconds);

    EXPECT_FALSE(world.Contains(removed));
    EXPECT_TRUE(world.IsAtRest(kept));
    EXPECT_NEAR(world.PoseOf(kept)->position.y, kBallRadius, 0.01f);
}

// An id is good for one body only. If a new body could answer to an old id, code still holding
// that id would read or remove the wrong body.
TEST(WorldRemoval, ARemovedIdStaysGoneWhenANewBodyTakesItsPlace) {
    World world;
    BodyId first = world.AddSphere(Ball({0, 1, 0}));
    ASSERT_TRUE(world.Remove(first));

    BodyId second = world.AddSphere(Ball({0, 3, 0}));

    EXPECT_NE(second, first);
    EXPECT_FALSE(world.Contains(first));
    EXPECT_FALSE(world.PoseOf(first).has_value());
    EXPECT_FALSE(world.Remove(first)) << "removing the old id leaves the new body alone";
    EXPECT_TRUE(world.Contains(second));
    // No step has run since the ball was added, so its position is still exactly the one given.
    EXPECT_EQ(world.PoseOf(second)->position, (Vec3{0, 3, 0}));
}

// A resting body is not moved until something wakes it, so Remove has to wake what lay on the
// removed body. Otherwise the ball would hang in the air at y = 1.12, where the board held it.
TEST(WorldRemoval, RemovingABoardWakesTheBallRestingOnIt) {
    World world;
    world.AddStaticBox({5, 0.05f, 5}, {{0, -0.05f, 0}});
    BodyId board = world.AddStaticBox({0.5f, 0.02f, 0.5f}, {{0, 1, 0}});
    BodyId ball = world.AddSphere(Ball({0, 1.5f, 0}));
    StepUntilAtRest(world, ball, kTenSeconds);
    ASSERT_TRUE(world.IsAtRest(ball));
    // The board's top is at 1 + 0.02 = 1.02, and the ball's centre a radius higher, at 1.12.
    ASSERT_NEAR(world.PoseOf(ball)->position.y, 1.02f + kBallRadius, 0.01f) << "lies on the board";

    world.Remove(board);
    StepUntilAtRest(world, ball, kTenSeconds);

    EXPECT_NEAR(world.PoseOf(ball)->position.y, kBallRadius, 0.01f) << "fell to the floor";
}

struct KindCase {
    std::string name;
    std::function<BodyId(World&)> add;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class GoneId : public testing::TestWithParam<KindCase> {};

// Runs for each kind of body, so that no kind keeps answering after removal. Queries give an empty
// optional and commands give false. IsAtRest is false as well, so a false from it does not by
// itself mean that the body is moving.
TEST_P(GoneId, EveryCallOnARemovedBodyAnswersNothingAndChangesNothing) {
    World world;
    BodyId other = world.AddSphere(Ball({3, 3, 3}));
    BodyId id = GetParam().add(world);
    ASSERT_TRUE(world.Contains(id));
    ASSERT_TRUE(world.Remove(id));

    EXPECT_FALSE(world.Contains(id));
    EXPECT_FALSE(world.PoseOf(id).has_value());
    EXPECT_FALSE(world.InterpolatedPoseOf(id, 0.5f).has_value());
    EXPECT_FALSE(world.VelocityOf(id).has_value());
    EXPECT_FALSE(world.IsAtRest(id));
    EXPECT_FALSE(world.SetPose(id, {{1, 1, 1}}));
    EXPECT_FALSE(world.MoveKinematic(id, {{1, 1, 1}}));
    EXPECT_FALSE(world.Remove(id));
    // Stepping afterwards shows that the refused calls left the world able to run, with the other
    // body still in it.
    world.Step();
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_TRUE(world.Contains(other));
}

// An L of two boxes overlapping at the corner: one reaches from x = 0 to 1, the other from y = 0
// to 1.
const std::vector<BoxPart> kTwoBoxes{{{0.5f, 0.1f, 0.1f}, {{0.5f, 0, 0}}}, {{0.1f, 0.5f, 0.1f}, {{0, 0.5f, 0}}}};

INSTANTIATE_TEST_SUITE_P(
    Kinds, GoneId,
    testing::Values(KindCase{"Sphere", [](World& w) { return w.AddSphere(Ball({0, 1, 0})); }},
                    KindCase{"StaticBox", [](World& w) { return w.AddStaticBox({1, 1, 1}, {}); }},
                    KindCase{"StaticCompound", [](World& w) { return w.AddStaticCompound(kTwoBoxes, {}); }},
                    KindCase{"StaticMesh", [](World& w) { return w.AddStaticMesh(OpenBoxMesh(1, 1), {}); }},
                    KindCase{"Kinematic", [](World& w) { return w.AddKinematic(kTwoBoxes, {}); }}),
    testsupport::NameField{});

// A ball is present so that a default-made id which happened to match the first body would be
// noticed.
TEST(WorldIds, TheEmptyIdNamesNoBody) {
    World world;
    world.AddSphere(Ball({0, 1, 0}));
    BodyId empty;
    EXPECT_FALSE(empty.IsIssued());
    EXPECT_FALSE(world.Contains(empty));
    EXPECT_FALSE(world.PoseOf(empty).has_value());
    EXPECT_FALSE(world.Remove(empty));
}

// --- moving bodies ----------------------------------------------------------

TEST(WorldPose, SetPoseTeleportsAndClearsTheVelocity) {
    World world;
    BodyId ball = world.AddSphere(Ball({0, 5, 0}));
    for (int i = 0; i < 20; ++i) {
        world.Step();
    }
    // Twenty steps are 0.4 s of fall, close to -3.9 m/s, so there is a clear velocity for SetPose
    // to wipe out.
    ASSERT_LT(world.VelocityOf(ball)->y, -1.0f) << "falling";
    Pose top{{1, 8, -1}, Quat::FromAxisAngle({0, 0, 1}, 0.5f)};

    ASSERT_TRUE(world.SetPose(ball, top));

    EXPECT_EQ(world.PoseOf(ball)->position, top.position);
    EXPECT_EQ(*world.VelocityOf(ball), (Vec3{0, 0, 0}));
    // Interpolation blends from the pose before the last step, so a teleport must replace that one
    // too; otherwise the ball would be drawn somewhere between the two places.
    EXPECT_EQ(world.InterpolatedPoseOf(ball, 0.5f)->position, top.position) << "no blend from the old place";
    world.Step();
    // One step of gravity from rest gives -9.81 * 0.02 = -0.196. Any velocity kept from the
    // earlier fall would show up here.
    EXPECT_NEAR(world.VelocityOf(ball)->y, -9.81f * World::kStep, 1e-4f) << "falls again from standstill";
}

// Fraction 0 is the pose before the latest step and 1 the pose after it. A body with interpolate
// off gives its current pose whatever the fraction.
TEST(WorldPose, InterpolationBlendsTheLastTwoStepsOnlyForInterpolatedBodies) {
    World world;
    SphereDesc smooth = Ball({0, 5, 0});
    SphereDesc plain = Ball({2, 5, 0});
    plain.interpolate = false;
    BodyId smoothId = world.AddSphere(smooth);
    BodyId plainId = world.AddSphere(plain);
    for (int i = 0; i < 10; ++i) {
        world.Step();
    }
    Pose before = *world.PoseOf(smoothId);
    world.Step();
    Pose after = *world.PoseOf(smoothId);

    EXPECT_EQ(*world.InterpolatedPoseOf(smoothId, 0), before);
    EXPECT_EQ(*world.InterpolatedPoseOf(smoothId, 1), after);
    float middle = world.InterpolatedPoseOf(smoothId, 0.5f)->position.y;
    EXPECT_NEAR(middle, (before.position.y + after.position.y) / 2, 1e-5f);
    EXPECT_EQ(*world.InterpolatedPoseOf(plainId, 0.5f), *world.PoseOf(plainId));
}

// A paddle on a vertical axle at the origin: one blade lying along +x from the
// axle, turned by `angle` about y.
Pose PaddleAt(float angle) { return {{0, 0, 0}, Quat::FromAxisAngle({0, 1, 0}, angle)}; }

TEST(WorldKinematic, ARotatingPaddlePushesARestingBall) {
    World world;
    world.AddStaticBox({5, 0.05f, 5}, {{0, -0.05f, 0}});
    const std::vector<BoxPart> blade{{{0.6f, 0.1f, 0.02f}, {{0.6f, 0.1f, 0}}}};
    // A turn of -90 degrees about y takes the blade from +x to +z, while the ball lies on +x.
    const float start = -std::numbers::pi_v<float> / 2;  // blade along +z, clear of the ball
    BodyId paddle = world.AddKinematic(blade, PaddleAt(start));
    BodyId ball = world.AddSphere(Ball({0.5f, kBallRadius, 0}));
    // The ball settles first, so that any later movement comes from the paddle and not from
    // landing.
    StepUntilAtRest(world, ball, kTenSeconds);
    ASSERT_TRUE(world.IsAtRest(ball));
    Vec3 restedAt = world.PoseOf(ball)->position;

    // Half a turn in one second sweeps the blade through the ball's place.
    for (int i = 1; i <= 50; ++i) {
        // Each step turns the blade by 3.6 degrees. It points along +x, over the ball's place, at
        // i = 25 and ends along -z.
        float turned = std::numbers::pi_v<float> * static_cast<float>(i) / 50;
        ASSERT_TRUE(world.MoveKinematic(paddle, PaddleAt(start + turned)));
        world.Step();
    }

    EXPECT_GT(Distance(world.PoseOf(ball)->position, restedAt), 0.1f);
    // A growing angle carries the blade from +x towards -z, so the ball has to end up at a smaller
    // z.
    EXPECT_LT(world.PoseOf(ball)->position.z, restedAt.z - 0.05f) << "pushed the way the blade turns";
    EXPECT_FALSE(world.IsAtRest(paddle));
}

// A sphere is moved by the simulation and a static box not at all, so both are refused. The exact
// positions show that a refused call has no partial effect.
TEST(WorldKinematic, MoveKinematicRefusesOtherBodies) {
    World world;
    BodyId ball = world.AddSphere(Ball({0, 1, 0}));
    BodyId box = world.AddStaticBox({1, 1, 1}, {{0, -2, 0}});

    EXPECT_FALSE(world.MoveKinematic(ball, {{0, 3, 0}}));
    EXPECT_FALSE(world.MoveKinematic(box, {{0, 3, 0}}));
    EXPECT_EQ(world.PoseOf(ball)->position, (Vec3{0, 1, 0}));
    EXPECT_EQ(world.PoseOf(box)->position, (Vec3{0, -2, 0}));
}

// --- descriptions that make no body -----------------------------------------

struct BadCase {
    std::string name;
    std::function<BodyId(World&)> add;
    std::string logged;  // part of the logged reason
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadDescription : public testing::TestWithParam<BadCase> {};

// The world already holds one good ball, so a count of 1 proves that nothing was added. The log
// fragment ties the refusal to the fault under test, as a wrong reason would also give an unissued
// id.
TEST_P(BadDescription, AddsNothingAndSaysWhy) {
    testsupport::LogCapture log;
    World world;
    world.AddSphere(Ball({0, 1, 0}));

    BodyId id = GetParam().add(world);

    EXPECT_FALSE(id.IsIssued());
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_TRUE(log.Contains(GetParam().logged)) << "log: " << testing::PrintToString(log.Lines());
    world.Step();
}

// Starts from a ball that is accepted and changes one thing, so the refusal can have no other
// cause.
SphereDesc BallWith(const std::function<void(SphereDesc&)>& change) {
    SphereDesc ball = Ball({0, 1, 0});
    change(ball);
    return ball;
}

TriangleMesh MeshWith(const std::function<void(TriangleMesh&)>& change) {
    TriangleMesh mesh = OpenBoxMesh(1, 1);
    change(mesh);
    return mesh;
}

// NaN compares false with every number, so a plain range check such as y < 0 would let it through.
const float kNaN = std::nanf("");

// Each case breaks one rule. Removing one index leaves a count that does not divide by three, and
// a zero quaternion has no direction to normalise into a rotation.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDescription,
    testing::Values(
        BadCase{"SphereOfZeroRadius", [](World& w) { return w.AddSphere(BallWith([](auto& b) { b.radius = 0; })); },
                "positive radius"},
        BadCase{"SphereOfNegativeMass",
                [](World& w) { return w.AddSphere(BallWith([](auto& b) { b.mass = -1; })); }, "positive mass"},
        BadCase{"SphereAtNaN",
                [](World& w) { return w.AddSphere(BallWith([](auto& b) { b.pose.position.y = kNaN; })); },
                "position"},
        BadCase{"SphereWithZeroRotation",
                [](World& w) { return w.AddSphere(BallWith([](auto& b) { b.pose.rotation = {0, 0, 0, 0}; })); },
                "zero quaternion"},
        BadCase{"SphereWithNegativeFriction",
                [](World& w) { return w.AddSphere(BallWith([](auto& b) { b.material.friction = -0.1f; })); },
                "friction"},
        BadCase{"SphereWithNegativeSweptRadius",
                [](World& w) { return w.AddSphere(BallWith([](auto& b) { b.ccdSweptSphereRadius = -1; })); },
                "swept radius"},
        BadCase{"FlatBox", [](World& w) { return w.AddStaticBox({1, 0, 1}, {}); }, "half extents"},
        BadCase{"EmptyCompound", [](World& w) { return w.AddStaticCompound({}, {}); }, "at least one box"},
        BadCase{"CompoundWithAFlatBox",
                [](World& w) {
                    // The first box is good and the second has a negative half extent. Boxes are
                    // counted from zero, so the log must name box 1.
                    std::vector<BoxPart> parts{{{1, 1, 1}, {}}, {{1, 1, -1}, {}}};
                    return w.AddStaticCompound(parts, {});
                },
                "box 1 of the compound"},
        BadCase{"EmptyKinematic", [](World& w) { return w.AddKinematic({}, {}); }, "at least one box"},
        BadCase{"EmptyMesh", [](World& w) { return w.AddStaticMesh({}, {}); }, "vertices and triangles"},
        BadCase{"MeshWithAPartTriangle",
                [](World& w) { return w.AddStaticMesh(MeshWith([](auto& m) { m.indices.pop_back(); }), {}); },
                "three indices"},
        BadCase{"MeshIndexPastTheCorners",
                [](World& w) { return w.AddStaticMesh(MeshWith([](auto& m) { m.indices[4] = 8; }), {}); },
                "past the last corner"},
        BadCase{"MeshAtNaN", [](World& w) { return w.AddStaticMesh(OpenBoxMesh(1, 1), {{kNaN, 0, 0}}); },
                "position"}),
    testsupport::NameField{});

// One NaN coordinate is enough to refuse the whole pose; the old position stays exactly as it was,
// and the log says so.
TEST(WorldPose, ANonFinitePoseIsRefusedAndChangesNothing) {
    testsupport::LogCapture log;
    World world;
    BodyId ball = world.AddSphere(Ball({0, 1, 0}));

    EXPECT_FALSE(world.SetPose(ball, {{kNaN, 0, 0}}));
    EXPECT_EQ(world.PoseOf(ball)->position, (Vec3{0, 1, 0}));
    EXPECT_TRUE(log.Contains("pose not set"));
}

}  // namespace
