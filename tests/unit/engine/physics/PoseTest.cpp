/*
 * Checks rotations and pose blending mainly by what they do to points. The Turn cases feed an
 * axis, an angle and a point through one assertion, while the interpolation tests blend two poses
 * and compare the result with a turn built directly by FromAxisAngle. Blended rotations are
 * compared through a turned point, because q and -q are the same rotation with different
 * components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/physics/Pose.h"
#include "support/CaseNames.h"
#include "unit/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::Vec3;
using engine::physics::Interpolate;
using engine::physics::Pose;
using engine::physics::Quat;
using engine::physics::Rotate;

constexpr float kPi = std::numbers::pi_v<float>;

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct TurnCase {
    std::string name;
    Vec3 axis;
    float radians;
    Vec3 point;
    Vec3 turned;
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class Turn : public testing::TestWithParam<TurnCase> {};

TEST_P(Turn, AnAxisAngleRotationTurnsAPointCounterClockwiseAboutTheAxis) {
    const TurnCase& c = GetParam();
    ExpectNear(Rotate(Quat::FromAxisAngle(c.axis, c.radians), c.point), c.turned);
}

// Turns are right-handed: a quarter about +y takes +x to -z, and a quarter about +z takes +x to
// +y. The length of the axis has no effect, and a zero axis leaves the point where it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, Turn,
    testing::Values(TurnCase{"QuarterAboutY", {0, 1, 0}, kPi / 2, {1, 0, 0}, {0, 0, -1}},
                    TurnCase{"QuarterAboutZ", {0, 0, 1}, kPi / 2, {1, 0, 0}, {0, 1, 0}},
                    TurnCase{"HalfAboutX", {1, 0, 0}, kPi, {0, 1, 0}, {0, -1, 0}},
                    TurnCase{"AxisOfAnyLength", {0, 0, 5}, kPi / 2, {1, 0, 0}, {0, 1, 0}},
                    TurnCase{"ZeroAxisIsNoTurn", {0, 0, 0}, kPi / 2, {1, 2, 3}, {1, 2, 3}},
                    TurnCase{"PointOnTheAxisStays", {0, 1, 0}, 1.0f, {0, 4, 0}, {0, 4, 0}}),
    testsupport::NameField{});

TEST(PoseInterpolation, EndsGiveTheEndPosesAndTheMiddleIsHalfWay) {
    Pose from{{0, 0, 0}, Quat::FromAxisAngle({0, 1, 0}, 0)};
    Pose to{{2, 4, -6}, Quat::FromAxisAngle({0, 1, 0}, kPi / 2)};

    // Compared exactly, so fractions 0 and 1 must give back the end poses without rounding error.
    EXPECT_EQ(Interpolate(from, to, 0), from);
    EXPECT_EQ(Interpolate(from, to, 1), to);
    Pose middle = Interpolate(from, to, 0.5f);
    ExpectNear(middle.position, {1, 2, -3});
    ExpectNear(Rotate(middle.rotation, {1, 0, 0}), Rotate(Quat::FromAxisAngle({0, 1, 0}, kPi / 4), {1, 0, 0}));
}

TEST(PoseInterpolation, RotationsBlendAlongTheShorterArc) {
    // -q is the same rotation as q; blending towards it must not swing the long way round.
    Quat tenDegrees = Quat::FromAxisAngle({0, 0, 1}, kPi / 18);
    // Half way must be 5 degrees about +z; blended without flipping the sign, it would be 175
    // degrees the other way.
    Quat sameNegated{-tenDegrees.x, -tenDegrees.y, -tenDegrees.z, -tenDegrees.w};
    Pose from{{}, Quat{}};
    Pose to{{}, sameNegated};

    Quat middle = Interpolate(from, to, 0.5f).rotation;

    ExpectNear(Rotate(middle, {1, 0, 0}), Rotate(Quat::FromAxisAngle({0, 0, 1}, kPi / 36), {1, 0, 0}));
}

}  // namespace
