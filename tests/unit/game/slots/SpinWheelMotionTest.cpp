/*
 * Checks the wheel's motion without a panel: which sector a reward's order leads to, how long the
 * steps take, and that neither depends on the frame rate. CalcEndIndex turns the order into an end
 * index, and Start adds the extra steps from the settings, so a run takes end index + extra steps
 * and stops on that sum modulo 8. PlayRun connects the callbacks, starts the motion and advances
 * it until its state is End, recording a WheelRun that the tests compare.
 */
#include "game/slots/SpinWheelMotion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/slots/SlotsAsset.h"
#include "game/slots/SpinUI.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace {

using game::SpinMoveState;
using game::SpinUI;
using game::SpinWheelMotion;

constexpr int kSectors = 8;

// The default of 40 extra steps is five whole turns of 8 sectors, so it lengthens the run without
// moving the sector on which it stops.
game::SlotsAsset Wheel(int extra = 40, int moveRate = 24, int stopSteps = 16, int minRate = 4) {
    game::SlotsAsset settings;
    settings.Spin_Extra_Frame = extra;
    settings.Spin_Move_FrameRate = moveRate;
    settings.Spin_MoveToStop_Frame = stopSteps;
    settings.Spin_Min_FrameRate = minRate;
    return settings;
}

// ---- the stop index table ----

struct StopCase {
    std::string name;
    int order;
    int index;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StopIndex : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopIndex, TheRewardsOrderPicksItsSector) { EXPECT_EQ(SpinUI::CalcEndIndex(GetParam().order), GetParam().index); }

// 0 is also the result for orders without an entry in the table: 0, 12, negative and huge orders
// give it, and so do 7, 8, 9 and 11. An order outside the range therefore still yields a valid
// sector.
INSTANTIATE_TEST_SUITE_P(Orders, StopIndex,
                         ::testing::Values(StopCase{"order 1 stops on 5", 1, 5}, StopCase{"order 2 stops on 1", 2, 1},
                                           StopCase{"order 3 stops on 3", 3, 3}, StopCase{"order 4 stops on 7", 4, 7},
                                           StopCase{"order 5 stops on 2", 5, 2}, StopCase{"order 6 stops on 6", 6, 6},
                                           StopCase{"order 7 stops on 0", 7, 0}, StopCase{"order 8 stops on 0", 8, 0},
                                           StopCase{"order 9 stops on 0", 9, 0},
                                           StopCase{"order 10 stops on 4", 10, 4},
                                           StopCase{"order 11 stops on 0", 11, 0},
                                           StopCase{"order 0 stops on 0", 0, 0},
                                           StopCase{"order 12 stops on 0", 12, 0},
                                           StopCase{"a negative order stops on 0", -3, 0},
                                           StopCase{"a huge order stops on 0", 1 << 30, 0}),
                         testsupport::NameField{});

// ---- one run ----

// Plays a whole run in frames of dt seconds and notes where and when each step fell.
struct WheelRun {
    // Positions count on through the turns and are not reduced to a sector; take them modulo
    // kSectors to compare them with one.
    std::vector<int> positions;
    std::vector<double> stepTimes;
    // Stays at -1 if the run does not reach its end, which the tests can tell from a real time.
    double endTime = -1;
    int frames = 0;
    int stopSector = -1;
};

WheelRun PlayRun(int endIndex, const game::SlotsAsset& settings, double dt) {
    SpinWheelMotion motion;
    WheelRun run;
    motion.onStep = [&](int position) {
        run.positions.push_back(position);
        // Takes the moment of the step itself and not of the frame that reported it. A long frame
        // can cover several steps, and runs at different rates could not be compared otherwise.
        run.stepTimes.push_back(motion.LastStepTime());
    };
    motion.onEnd = [&] { run.endTime = motion.RunTime(); };
    // The callbacks are connected before this call so that no step or end can be missed.
    motion.Start(endIndex, settings);
    // The frame limit keeps a motion that does not end from hanging the test.
    while (motion.State() != SpinMoveState::End && run.frames < 100000) {
        motion.Advance(dt);
        ++run.frames;
    }
    run.stopSector = motion.StopSector(kSectors);
    return run;
}

TEST(SpinWheelMotion, WithWholeTurnsOfExtraStepsOrderFourStopsOnSectorSeven) {
    WheelRun run = PlayRun(SpinUI::CalcEndIndex(4), Wheel(40), 1.0 / 60);
    EXPECT_EQ(run.stopSector, 7);
    EXPECT_EQ(run.positions.back() % kSectors, 7) << "the highlight ends where the wheel stops";
    // 7 for the end index plus 40 extra steps makes 47, and 47 % 8 = 7.
    EXPECT_EQ(run.positions.size(), 47U);
}

TEST(SpinWheelMotion, ExtraStepsThatAreNoWholeTurnMoveTheStopSector) {
    // 7 + 43 = 50 steps, and 50 % 8 = 2: the three steps beyond five whole turns carry the stop
    // past sector 7.
    EXPECT_EQ(PlayRun(SpinUI::CalcEndIndex(4), Wheel(43), 1.0 / 60).stopSector, 2);
}

TEST(SpinWheelMotion, StepsAtFullSpeedThenSlowerEachStepDownToTheMinimumRate) {
    const game::SlotsAsset settings = Wheel(40, 24, 16, 4);
    // End index 0 leaves just the 40 extra steps, of which the last 16 slow down.
    WheelRun run = PlayRun(0, settings, 1.0 / 240);
    ASSERT_EQ(run.stepTimes.size(), 40U);
    std::vector<double> durations;
    double previous = 0;
    for (double time : run.stepTimes) {
        durations.push_back(time - previous);
        previous = time;
    }
    const double fast = 1.0 / 24;
    // The slowdown spreads the difference between the slowest and the fastest step time evenly
    // over 16 steps: (0.25 - 0.0417) / 16 is about 0.0130 s. The last step grows 15 times and
    // takes about 0.237 s, just short of the full 0.25 s.
    const double growth = (1.0 / 4 - 1.0 / 24) / 16;
    // 24 steps at full speed (the 25th, already slowing down, still waits a full step).
    for (int i = 0; i <= 24; ++i) {
        EXPECT_NEAR(durations[i], fast, 1e-9) << "step " << i + 1;
    }
    for (int i = 25; i < 40; ++i) {
        EXPECT_NEAR(durations[i], fast + (i - 24) * growth, 1e-9) << "step " << i + 1;
    }
    // One more step time on the stop sector before the end.
    EXPECT_NEAR(run.endTime - run.stepTimes.back(), fast + 15 * growth, 1e-9);
}

struct FrameRate {
    std::string name;
    double fps;
};

void PrintTo(const FrameRate& c, std::ostream* out) { *out << c.name; }

class SpinAtFrameRate : public ::testing::TestWithParam<FrameRate> {};

TEST_P(SpinAtFrameRate, StopsOnTheSameSectorWithTheSameStepTimesAsAt60) {
    const game::SlotsAsset settings = Wheel();
    const int endIndex = SpinUI::CalcEndIndex(1);
    WheelRun reference = PlayRun(endIndex, settings, 1.0 / 60);
    WheelRun run = PlayRun(endIndex, settings, 1.0 / GetParam().fps);

    EXPECT_EQ(run.stopSector, reference.stopSector);
    EXPECT_EQ(run.stopSector, (5 + 40) % kSectors);
    // Asserted because the loop below uses one index for both runs and needs them to be equally
    // long.
    ASSERT_EQ(run.positions, reference.positions);
    for (std::size_t i = 0; i < run.stepTimes.size(); ++i) {
        EXPECT_NEAR(run.stepTimes[i], reference.stepTimes[i], 1e-9) << "step " << i + 1;
    }
    EXPECT_NEAR(run.endTime, reference.endTime, 1e-9);
    // The run ends in the frame that reaches its end, not later.
    const double dt = 1.0 / GetParam().fps;
    EXPECT_GE(run.frames * dt, run.endTime - 1e-9);
    EXPECT_LT((run.frames - 1) * dt, run.endTime + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rates, SpinAtFrameRate,
                         ::testing::Values(FrameRate{"30 fps", 30}, FrameRate{"60 fps", 60},
                                           FrameRate{"144 fps", 144}),
                         testsupport::NameField{});

TEST(SpinWheelMotion, OneLongFrameTakesEveryStepItCovers) {
    SpinWheelMotion motion;
    int steps = 0;
    int ends = 0;
    motion.onStep = [&](int) { ++steps; };
    motion.onEnd = [&] { ++ends; };
    motion.Start(SpinUI::CalcEndIndex(10), Wheel());
    // One frame of 1000 seconds covers the whole run: order 10 gives end index 4, and 4 + 40 = 44
    // steps must be reported one by one, followed by a single end.
    motion.Advance(1000);
    EXPECT_EQ(motion.State(), SpinMoveState::End);
    EXPECT_EQ(steps, 44);
    EXPECT_EQ(ends, 1);
    motion.Advance(1);
    EXPECT_EQ(ends, 1) << "a stopped wheel stays stopped";
}

TEST(SpinWheelMotion, AnIdleWheelDoesNotMove) {
    SpinWheelMotion motion;
    int steps = 0;
    motion.onStep = [&](int) { ++steps; };
    // Start was not called, so time passing must neither take a step nor change the state.
    motion.Advance(5);
    EXPECT_EQ(motion.State(), SpinMoveState::Idle);
    EXPECT_EQ(steps, 0);
}

struct BadSettings {
    std::string name;
    game::SlotsAsset settings;
};

void PrintTo(const BadSettings& c, std::ostream* out) { *out << c.name; }

class SpinWithBadSettings : public ::testing::TestWithParam<BadSettings> {};

TEST_P(SpinWithBadSettings, StillStopsOnTheRewardsSectorAndSaysSo) {
    // Must exist before the run starts, or the message about the settings would not be captured.
    testsupport::LogCapture log;
    WheelRun run = PlayRun(SpinUI::CalcEndIndex(2), GetParam().settings, 1.0 / 60);
    EXPECT_GT(run.endTime, 0);
    EXPECT_EQ(run.positions.size(), 1U) << "no extra steps: only the step to the reward's own sector";
    // Order 2 gives end index 1, and extra steps of 0 or -16 both count as none, so the run is one
    // step to sector 1. The reward's sector holds even when the settings cannot be used.
    EXPECT_EQ(run.stopSector, 1);
    EXPECT_TRUE(log.Contains("wheel settings out of range")) << "nothing logged";
}

// A rate of 0 would make a step last forever and a negative one would make time run backwards, so
// the end time above 0 shows that usable values took their place.
INSTANTIATE_TEST_SUITE_P(Settings, SpinWithBadSettings,
                         ::testing::Values(BadSettings{"zero rates", Wheel(0, 0, 16, 0)},
                                           BadSettings{"negative rates", Wheel(0, -24, 16, -4)},
                                           BadSettings{"negative steps", Wheel(-16, 24, -5, 4)}),
                         testsupport::NameField{});

}  // namespace
