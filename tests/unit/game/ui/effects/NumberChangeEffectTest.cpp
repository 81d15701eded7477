/*
 * Counts a number up in a text and checks the value, the text and the running state along the way.
 * Init or SetTextValue sets the range and the size of a step; the count then takes its first step
 * at once and one more every 0.05 s until it reaches the end. Upward changes count, while downward
 * ones either do nothing or jump, depending on the entry point. Stopping or disabling shows the
 * end value, and destroying the object removes the count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/ui/effects/NumberChangeEffect.h"
#include "unit/game/ui/effects/EffectTestSupport.h"

namespace {

using effectstest::Label;
using effectstest::EffectRun;
using Type = game::NumberChangeEffect::NumberType;

struct Counter {
    engine::ui::Text* text;
    game::NumberChangeEffect* effect;
};

Counter MakeCounter(EffectRun& run, Type type) {
    engine::GameObject& label = run.MakeObject("txt_count");
    auto& text = label.AddComponent<engine::ui::Text>();
    auto& effect = label.AddComponent<game::NumberChangeEffect>();
    // The type has to be set before Init, because Init already writes the start value to the text
    // in the format of that type.
    effect.type = type;
    return {&text, &effect};
}

TEST(NumberChangeEffect, IntCountOfFiftyInAHundredStepsAdvancesByOne) {
    EffectRun run(60);
    Counter c = MakeCounter(run, Type::IntType);
    c.effect->Init(0, 50);
    // Fifty over a hundred steps would be 0.5, which a whole number cannot show, so the step
    // becomes 1. The count then needs only 50 steps, and the last falls at 49 x 0.05 = 2.45 s.
    EXPECT_EQ(c.effect->offsetValue, 1.0);
    EXPECT_EQ(c.text->Value(), game::GameTool::IntToString(0));
    c.effect->Play();
    EXPECT_EQ(c.text->Value(), game::GameTool::IntToString(1)) << "the first step is shown at once";
    run.RunTo(0.5);  // ten more steps of 0.05 s
    EXPECT_EQ(c.effect->currentValue, 11.0);
    run.RunTo(5);
    EXPECT_EQ(c.text->Value(), game::GameTool::IntToString(50));
    EXPECT_FALSE(c.effect->IsCounting());
}

TEST(NumberChangeEffect, ShownValueOnTheTimelineDoesNotDependOnTheFrameRate) {
    for (int fps : effectstest::kFrameRates) {
        EffectRun run(fps);
        Counter c = MakeCounter(run, Type::IntType);
        c.effect->Init(0, 1000);  // steps of 10
        c.effect->Play();
        // At 1/6 s four steps have been taken (0, 0.05, 0.10 and 0.15), so the value is 40. A step
        // lasts 1.5 frames at 30 fps and 7.2 at 144, so the effect must carry the time left over
        // from frame to frame to stay on this schedule.
        for (double t : {1.0 / 6, 0.5, 1.0, 2.0, 4.5, 6.0}) {
            run.RunTo(t);
            // Steps at 0, 0.05, 0.10 ... s: floor(t / 0.05) + 1 of them so far, at most 100.
            double steps = std::min(100.0, std::floor(t / 0.05 + 1e-9) + 1);
            EXPECT_EQ(c.effect->currentValue, steps * 10) << Label(fps) << " at " << t;
        }
        EXPECT_EQ(c.text->Value(), game::GameTool::IntToString(1000)) << Label(fps);
    }
}

TEST(NumberChangeEffect, FloatCountShowsTwoDecimalsAndNeverPassesTheEnd) {
    EffectRun run(60);
    Counter c = MakeCounter(run, Type::FloatType);
    // Step is the number of steps and must be set before Init, which divides the range by it.
    c.effect->Step = 3;
    c.effect->Init(0, 1);
    EXPECT_NEAR(c.effect->offsetValue, 1.0 / 3, 1e-12);
    c.effect->Play();
    run.RunTo(1);
    // Compared exactly: the count has to finish on the end value itself, neither a rounding error
    // short of it nor one step past it.
    EXPECT_EQ(c.effect->currentValue, 1.0);
    EXPECT_EQ(c.text->Value(), game::GameTool::TwoCountNumber(1.0));
}

TEST(NumberChangeEffect, ACountDownwardsIsNotACount) {
    EffectRun run(60);
    Counter c = MakeCounter(run, Type::IntType);
    c.effect->Init(500, 300);
    // Play refuses a range whose end is below its start, so the text keeps the 500 that Init wrote
    // and does not jump to 300. SetTextValue treats a lower target differently and jumps to it.
    c.effect->Play();
    EXPECT_FALSE(c.effect->IsCounting());
    run.RunFor(1);
    EXPECT_EQ(c.text->Value(), game::GameTool::IntToString(500));
}

TEST(NumberChangeEffect, StopShowsTheEndAtOnce) {
    EffectRun run(60);
    Counter c = MakeCounter(run, Type::IntType);
    c.effect->Init(0, 500);
    c.effect->Play();
    // Three steps of 5 have been taken by now, so the value is 15 and Stop has a real gap to
    // close. The extra second afterwards would reveal a late step overwriting the 500.
    run.RunTo(0.1);
    c.effect->Stop();
    EXPECT_FALSE(c.effect->IsCounting());
    EXPECT_EQ(c.text->Value(), game::GameTool::IntToString(500));
    run.RunFor(1);
    EXPECT_EQ(c.text->Value(), game::GameTool::IntToString(500));
}

// One change of value from start to target; counts is the expected running state right after the
// call. The name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
struct SetValueCase {
    std::string name;
    double start;
    double target;
    bool immediately;
    bool counts;
};

class NumberSetTextValue : public ::testing::TestWithParam<SetValueCase> {};

TEST_P(NumberSetTextValue, JumpsOrCountsFromTheCurrentValue) {
    const SetValueCase& p = GetParam();
    EffectRun run(60);
    Counter c = MakeCounter(run, Type::IntType);
    // The immediate form sets the current value without counting, which gives the second call a
    // known value to start from.
    c.effect->SetTextValue(p.start, true);
    c.effect->SetTextValue(p.target, p.immediately);
    EXPECT_EQ(c.effect->IsCounting(), p.counts);
    // The first step is taken inside the call. For 100 to 600 a step is 5, so the value is already
    // 105 and lies strictly between the two.
    if (p.counts) {
        EXPECT_LT(c.effect->currentValue, p.target);
        EXPECT_GT(c.effect->currentValue, p.start);
    }
    run.RunTo(10);
    EXPECT_EQ(c.effect->currentValue, p.target);
    EXPECT_EQ(c.text->Value(), game::GameTool::IntToString(static_cast<int>(p.target)));
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberSetTextValue,
                         ::testing::Values(SetValueCase{"up_counts", 100, 600, false, true},
                                           SetValueCase{"up_immediately_jumps", 100, 600, true, false},
                                           SetValueCase{"down_jumps", 600, 100, false, false},
                                           SetValueCase{"same_jumps", 300, 300, false, false}),
                         [](const auto& param) { return param.param.name; });

TEST(NumberChangeEffect, ACountDiesWithItsObject) {
    EffectRun run(60);
    Counter c = MakeCounter(run, Type::IntType);
    c.effect->Init(0, 1000);
    c.effect->Play();
    c.effect->Owner().Destroy();
    run.RunFor(1);
    // The count runs as an engine task, not as a tween, so this is the counter that must fall to
    // zero.
    EXPECT_EQ(run.Engine().Tasks().Count(), 0u);
}

TEST(NumberChangeEffect, DisablingMidCountShowsTheEnd) {
    EffectRun run(60);
    Counter c = MakeCounter(run, Type::IntType);
    c.effect->Init(0, 1000);
    c.effect->Play();
    run.RunTo(0.5);
    // Switches off the panel, not the label, so the effect has to react to a change further up. At
    // 0.5 s the value is 110, and without the jump to the end a half-finished number would remain.
    run.Panel().SetActive(false);
    EXPECT_EQ(c.effect->currentValue, 1000.0);
    EXPECT_FALSE(c.effect->IsCounting());
}

}  // namespace
