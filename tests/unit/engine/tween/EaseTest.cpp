/*
 * Checks the easing functions and the keyed curves by evaluating them at chosen points, without
 * running any tween. The ease tests are driven by tables: one pins the ends, the middle and the
 * name of each listed ease, the other compares in and out shapes point by point. The curve tests
 * cover key order, holding outside the keys, smooth bending and reading from JSON.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "support/CaseNames.h"

namespace {

using engine::Ease;

// The name serves twice: it is looked up through EaseFromName and it labels the generated test, so
// it must be unique and made of characters GoogleTest accepts in test names.
struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;
};

class EaseShapes : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseShapes, EndsAreExactAndTheMiddleHasTheKnownValue) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly, so a formula that merely comes close to 0 or 1 fails here.
    EXPECT_EQ(engine::EvaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::EvaluateEase(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(engine::EvaluateEase(c.ease, -0.5f), 0.0f) << "clamped below";
    EXPECT_EQ(engine::EvaluateEase(c.ease, 2.0f), 1.0f) << "clamped above";
    // A tolerance is needed because several of the expected values are rounded.
    EXPECT_NEAR(engine::EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-4f);
    EXPECT_EQ(engine::EaseFromName(c.name), c.ease);
}

// The middle values of an in and out pair add up to 1, as in -0.087698 + 1.087698 for Back, and
// each InOut ease passes through 0.5. A new pair can be checked the same way.
INSTANTIATE_TEST_SUITE_P(AllEases, EaseShapes,
                         ::testing::Values(EaseCase{Ease::Linear, "Linear", 0.5f},
                                           EaseCase{Ease::InSine, "InSine", 0.29289f},
                                           EaseCase{Ease::OutSine, "OutSine", 0.70711f},
                                           EaseCase{Ease::InOutSine, "InOutSine", 0.5f},
                                           EaseCase{Ease::InQuad, "InQuad", 0.25f},
                                           EaseCase{Ease::OutQuad, "OutQuad", 0.75f},
                                           EaseCase{Ease::InOutQuad, "InOutQuad", 0.5f},
                                           EaseCase{Ease::InCubic, "InCubic", 0.125f},
                                           EaseCase{Ease::OutCubic, "OutCubic", 0.875f},
                                           EaseCase{Ease::InOutCubic, "InOutCubic", 0.5f},
                                           EaseCase{Ease::InBack, "InBack", -0.087698f},
                                           EaseCase{Ease::OutBack, "OutBack", 1.087698f},
                                           EaseCase{Ease::InOutBack, "InOutBack", 0.5f},
                                           EaseCase{Ease::InElastic, "InElastic", -0.015625f},
                                           EaseCase{Ease::OutElastic, "OutElastic", 1.015625f},
                                           EaseCase{Ease::InOutElastic, "InOutElastic", 0.5f},
                                           EaseCase{Ease::InBounce, "InBounce", 0.234375f},
                                           EaseCase{Ease::OutBounce, "OutBounce", 0.765625f},
                                           EaseCase{Ease::InOutBounce, "InOutBounce", 0.5f}),
                         [](const ::testing::TestParamInfo<EaseCase>& test) { return std::string(test.param.name); });

// Pairs the in and out forms of one shape, so that both can be evaluated at the same t.
struct ShapeCase {
    const char* name;
    Ease in;
    Ease out;
};

class InAndOutShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(InAndOutShapes, InStartsSlowOutStartsFastAndTheyMirror) {
    const ShapeCase& c = GetParam();
    // Zero is left out because both eases equal t there and the strict comparisons below would
    // fail.
    for (float t = 0.05f; t < 1.0f; t += 0.05f) {
        float in = engine::EvaluateEase(c.in, t);
        float out = engine::EvaluateEase(c.out, t);
        EXPECT_LT(in, t) << "at " << t;
        EXPECT_GT(out, t) << "at " << t;
        // The out form is the in form turned half round: OutQuad at 0.25 is 1 - 0.75 * 0.75 =
        // 0.4375.
        EXPECT_NEAR(out, 1 - engine::EvaluateEase(c.in, 1 - t), 1e-5f) << "at " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Monotone, InAndOutShapes,
                         ::testing::Values(ShapeCase{"Sine", Ease::InSine, Ease::OutSine},
                                           ShapeCase{"Quad", Ease::InQuad, Ease::OutQuad},
                                           ShapeCase{"Cubic", Ease::InCubic, Ease::OutCubic}),
                         testsupport::NameField{});

TEST(Ease, BackAndElasticOvershootBounceStaysInside) {
    // Both extremes start inside the normal range, so a curve that never leaves it fails the
    // checks after the loop.
    float lowestBack = 0;
    float highestElastic = 0;
    for (float t = 0; t <= 1.0f; t += 0.01f) {
        lowestBack = std::min(lowestBack, engine::EvaluateEase(Ease::InBack, t));
        highestElastic = std::max(highestElastic, engine::EvaluateEase(Ease::OutElastic, t));
        float bounce = engine::EvaluateEase(Ease::OutBounce, t);
        EXPECT_GE(bounce, 0.0f);
        EXPECT_LE(bounce, 1.0f + 1e-6f);
    }
    // InBack is only about -0.0877 at its middle, so the sampling has to find a deeper point. In
    // the same way OutElastic must rise well above its middle value of 1.015625.
    EXPECT_LT(lowestBack, -0.09f);
    EXPECT_GT(highestElastic, 1.3f);
}

TEST(Ease, NamesAreCaseInsensitiveAndUnknownNamesAreRejected) {
    EXPECT_EQ(engine::EaseFromName("outback"), Ease::OutBack);
    // Underscores are ignored as well as case.
    EXPECT_EQ(engine::EaseFromName("in_out_sine"), Ease::InOutSine);
    EXPECT_FALSE(engine::EaseFromName("wobble").has_value());
    EXPECT_FALSE(engine::EaseFromName("").has_value());
}

TEST(Curve, LinearKeysInterpolateAndHoldOutsideTheirSpan) {
    // The keys are given out of order, and the results below require them to be used by time: up
    // from 0 to 10 at time 1, then down to 0 at time 2.
    engine::Curve curve({{1, 10}, {0, 0}, {2, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5);
    EXPECT_FLOAT_EQ(curve.Evaluate(9), 0);
    // A quarter of the span 0..2 is time 0.5, half way up to 10.
    EXPECT_FLOAT_EQ(curve.EvaluateProgress(0.25f), 5) << "progress spans the key times 0..2";
}

TEST(Curve, SmoothKeysPassThroughEveryKeyAndBendBetween) {
    engine::Curve curve({{0, 0}, {0.5f, 1}, {1, 0}}, engine::Curve::Interpolation::Smooth);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 0);
    // Flat end tangents and a flat top: the quarter point lies on the smoothstep, above nothing linear.
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.5f, 1e-6f);
    // Time 0.4 is 0.8 of the way to the key. Smoothstep gives 0.8 * 0.8 * (3 - 1.6) = 0.896, where
    // a straight line would reach just 0.8.
    EXPECT_GT(curve.Evaluate(0.4f), 0.8f);
}

TEST(Curve, ReadsBothJsonFormsAndRejectsBadShapes) {
    // One list may mix pairs with time and value objects.
    auto listed = engine::Curve::FromJson(nlohmann::json::parse(R"([[0, 0], {"time": 1, "value": 2}])"));
    ASSERT_TRUE(listed.has_value());
    EXPECT_FLOAT_EQ(listed->Evaluate(0.5f), 1);
    // The object form is needed to choose the interpolation; the bare list has no place for it.
    auto framed = engine::Curve::FromJson(
        nlohmann::json::parse(R"({"interpolation": "smooth", "keys": [[0, 0], [1, 1]]})"));
    ASSERT_TRUE(framed.has_value());
    EXPECT_EQ(framed->GetInterpolation(), engine::Curve::Interpolation::Smooth);
    EXPECT_EQ(framed->Keys().size(), 2u);

    // In turn: keys that are no list, a key without a value, a text as time, an unknown
    // interpolation, an object without keys, and a plain string.
    for (const char* bad : {R"({"keys": 3})", R"([[0]])", R"([["a", 1]])", R"({"interpolation": "cubic", "keys": []})",
                            R"({"points": []})", R"("linear")"}) {
        EXPECT_FALSE(engine::Curve::FromJson(nlohmann::json::parse(bad)).has_value()) << bad;
    }
}

}  // namespace
