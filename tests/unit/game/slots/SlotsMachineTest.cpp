// The three-reel machine: what the reels show for each kind of spin, and the
// third reel's anticipation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "SlotsFixture.h"
#include "game/slots/SlotsNearMiss.h"
#include "support/CaseNames.h"

namespace {

using game::SlotsItemMoveState;
using game::SlotsState;
using slotstest::Reward;

class SlotsMachineTest : public slotstest::SlotsFixture {
protected:
    // Follows a spin: what reel 3 had left to turn when reel 2 stopped, and whether it slowed down.
    struct ThirdReelWatch {
        bool thirdMovingWhenSecondStopped = false;
        int thirdLapsWhenSecondStopped = 0;
        bool slowedDown = false;
    };

    // Call this after StartSlots and before any other frame has run, or the moment the second reel
    // stops may already be past. The limit is 60 * 30 = 1800 frames, half a minute of simulated
    // time. A spin that hits the limit still returns its watch, so a test that must know the spin
    // finished checks the machine's state afterwards.
    ThirdReelWatch RunSpin() {
        ThirdReelWatch watch;
        // Starts as true so that a stop within the very first frame still counts as a change from
        // moving to stopped.
        bool secondWasMoving = true;
        for (int frame = 0; frame < 60 * 30 && Machine().state != SlotsState::EndedTask; ++frame) {
            Engine().Frame(1.0 / 60.0);
            // Reel counts from zero, so Reel(1) is the second reel. The third one is sampled once,
            // at the end of the frame in which the second goes from moving to stopped; later
            // frames leave the two values alone.
            if (secondWasMoving && !Reel(1).mMove) {
                watch.thirdMovingWhenSecondStopped = Reel(2).mMove;
                watch.thirdLapsWhenSecondStopped = Reel(2).mRound;
            }
            secondWasMoving = Reel(1).mMove;
            // Kept once seen: a single frame with the flag set is enough, whatever the flag says
            // when the spin is over.
            watch.slowedDown = watch.slowedDown || Reel(2).isSpeedDown;
        }
        return watch;
    }

    std::array<int, 3> Shown() { return {Reel(0).SymbolOnPayLine(), Reel(1).SymbolOnPayLine(), Reel(2).SymbolOnPayLine()}; }

    // A seed whose near-miss matches the test's wish, so the machine shows it.
    std::uint32_t SeedFor(const std::function<bool(const std::array<int, 3>&)>& wanted) {
        // Each seed gets a new generator, so the near-miss tested is that seed's first draw. A
        // test that seeds the machine with the result relies on the machine drawing nothing else
        // before its own near-miss. The search runs upwards from 1, so the same wish gives the
        // same seed on every run.
        for (std::uint32_t seed = 1; seed < 100000; ++seed) {
            game::SlotsRandom random(seed);
            if (wanted(game::ChooseNearMiss(random, false).symbols)) {
                return seed;
            }
        }
        // Marks the test as failed without leaving it; the 0 below only lets the caller carry on.
        ADD_FAILURE() << "no seed gives the wanted near-miss";
        return 0;
    }

    const game::SlotsAsset& Tuning() { return Machine().settings; }
};

// ---- wins ----

struct WinCase {
    std::string name;
    // One more than the symbol shown: order 2 shows symbol 1 and order 9 shows symbol 8.
    int rewardOrder;
    // Whether the third reel is to wait for the second.
    bool anticipation;
};

// GoogleTest finds this overload by argument lookup and prints the case by its name instead of its
// raw bytes.
void PrintTo(const WinCase& c, std::ostream* out) { *out << c.name; }

class WinningSpin : public SlotsMachineTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinningSpin, StopsAllThreeReelsOnTheRewardsSymbol) {
    const auto& c = GetParam();
    // The two highest orders used here, 8 and 9, pay money; the lower ones pay chips.
    float amount = c.rewardOrder >= 8 ? 0.5f : 100.0f;
    int type = c.rewardOrder >= 8 ? game::RewardKind::money : game::RewardKind::chips;
    Login(6, {Reward(c.rewardOrder, amount, type)});
    OpenOn(3);
    slots_->StartSlots(true);
    EXPECT_EQ(Machine().isPlayReelAnim, c.anticipation);
    if (!c.anticipation) {
        // The third reel turns the base laps plus two additions. The count is read before any
        // frame runs, while it still holds its starting value.
        EXPECT_EQ(Reel(2).mRound, Tuning().Moving_roundAmount + 2 * Tuning().Moving_roundAdd);
    }
    RunSpin();
    int symbol = c.rewardOrder - 1;
    EXPECT_EQ(Shown(), (std::array<int, 3>{symbol, symbol, symbol}));
    // Shows that RunSpin ended because the spin was over and not because it ran out of frames.
    EXPECT_EQ(Machine().state, SlotsState::EndedTask);
}

// Orders 7 and 8 stand on either side of the border: symbol 6 spins without the wait, symbol 7
// with it.
INSTANTIATE_TEST_SUITE_P(Orders, WinningSpin,
                         ::testing::Values(WinCase{"ones", 2, false}, WinCase{"threes", 4, false},
                                           WinCase{"sixes", 7, false}, WinCase{"jackpot sevens", 8, true},
                                           WinCase{"money eights", 9, true}),
                         testsupport::NameField{});

// ---- the third reel's anticipation ----

TEST_F(SlotsMachineTest, AnEightWinKeepsTheThirdReelTurningUntilTheSecondStopsThenSlowsItDown) {
    Login(6, {Reward(9, 0.5f, game::RewardKind::money)});
    OpenOn(3);
    slots_->StartSlots(true);
    // The largest int stands for laps without end: the third reel cannot run out of them before
    // the second has stopped.
    EXPECT_EQ(Reel(2).mRound, std::numeric_limits<int>::max());
    auto watch = RunSpin();
    EXPECT_TRUE(watch.thirdMovingWhenSecondStopped);
    // By the end of the frame in which the second reel stops, the endless count has been replaced
    // by a short one: one addition plus the extra laps.
    EXPECT_EQ(watch.thirdLapsWhenSecondStopped, Tuning().Moving_roundAdd + Tuning().Moving_roundExtra);
    EXPECT_TRUE(watch.slowedDown);
    EXPECT_EQ(Reel(2).SymbolOnPayLine(), 8);
}

// A losing spin's near-miss decides the anticipation: led by a 7 or an 8 the third reel waits for the second,
// and with the first two equal it turns extra laps, slowing down.
struct NearMissCase {
    std::string name;
    // Picks a near-miss by its three symbols, left to right; SeedFor looks for a seed that
    // satisfies it.
    std::function<bool(const std::array<int, 3>&)> shape;
    bool thirdWaits;
    bool slowsDown;
};

void PrintTo(const NearMissCase& c, std::ostream* out) { *out << c.name; }

class NearMissSpin : public SlotsMachineTest, public ::testing::WithParamInterface<NearMissCase> {};

TEST_P(NearMissSpin, RunsTheAnticipationItsSymbolsCallForAndStopsOnThem) {
    const auto& c = GetParam();
    // The prediction is drawn from a copy, because drawing from the machine's own generator would
    // advance it and the spin would then show other symbols. It holds as long as logging in,
    // opening and starting draw nothing before the near-miss.
    Machine().random.Seed(SeedFor(c.shape));
    game::SlotsRandom copy = Machine().random;
    auto expected = game::ChooseNearMiss(copy, false).symbols;
    // Order 1 is the losing spin, the one whose symbols come from ChooseNearMiss.
    Login(6, {Reward(1, 0)});
    OpenOn(3);
    slots_->StartSlots(true);
    EXPECT_EQ(Machine().isPlayReelAnim, c.thirdWaits);
    EXPECT_EQ(Reel(2).mRound, c.thirdWaits ? std::numeric_limits<int>::max()
                                           : Tuning().Moving_roundAmount + 2 * Tuning().Moving_roundAdd);
    auto watch = RunSpin();
    if (c.thirdWaits) {
        EXPECT_TRUE(watch.thirdMovingWhenSecondStopped);
        // The pair makes the difference: a leading 7 or 8 alone leaves one addition of laps, and
        // an equal second symbol adds the extra laps on top.
        EXPECT_EQ(watch.thirdLapsWhenSecondStopped,
                  Tuning().Moving_roundAdd + (c.slowsDown ? Tuning().Moving_roundExtra : 0));
    }
    EXPECT_EQ(watch.slowedDown, c.slowsDown);
    EXPECT_EQ(Shown(), expected);
}

bool LeadsWithMoney(const std::array<int, 3>& s) { return s[0] == 7 || s[0] == 8; }

// The three shapes cover every near-miss without overlap: led by 7 or 8 with a pair, led by 7 or 8
// without one, and led by anything else.
INSTANTIATE_TEST_SUITE_P(
    Shapes, NearMissSpin,
    ::testing::Values(
        NearMissCase{"two equal money symbols", [](const auto& s) { return LeadsWithMoney(s) && s[1] == s[0]; },
                     true, true},
        NearMissCase{"a money symbol without its pair", [](const auto& s) { return LeadsWithMoney(s) && s[1] != s[0]; },
                     true, false},
        NearMissCase{"a plain first symbol", [](const auto& s) { return !LeadsWithMoney(s); }, false, false}),
    testsupport::NameField{});

TEST_F(SlotsMachineTest, AWinFromTenOnIsShownAsANearMissAndPaysNothing) {
    // Order 11 would mean symbol 10, which no reel has. The amount of 500 is there so that a
    // payment made by mistake would show in the chips.
    Login(6, {Reward(11, 500)});
    OpenOn(3);
    int chips = game::GameData::Chips();
    slots_->StartSlots(true);
    RunSpin();
    auto shown = Shown();
    EXPECT_FALSE(shown[0] == shown[1] && shown[1] == shown[2]);
    // The reels stop before the spin is over, so the balance is compared only once the whole spin
    // has ended.
    RunUntil([this] { return !slots_->IsSlotsAct(); });
    EXPECT_EQ(game::GameData::Chips(), chips);
    EXPECT_EQ(slots_->ResultNotHit(), 1);
}

// ---- starting ----

TEST_F(SlotsMachineTest, BeforeItsFirstSpinTheMachineShowsNoLineThatLooksLikeAWin) {
    Login(6, {Reward(2, 10)});
    OpenOn(3);
    auto shown = Shown();
    EXPECT_FALSE(shown[0] == shown[1] && shown[1] == shown[2]);
}

TEST_F(SlotsMachineTest, ASpinCannotStartWhileOneRunsAndTheSpinButtonIsOffMeanwhile) {
    // Two wins are queued, so the second start is refused because a spin is running and not for
    // want of a reward.
    Login(6, {Reward(2, 10), Reward(2, 10)});
    OpenOn(3);
    slots_->StartSlots(true);
    EXPECT_TRUE(slots_->IsSlotsAct());
    EXPECT_FALSE(panel_->btn_slots_start->Interactable());
    // Asks the machine directly, past the button, to show that it refuses by itself.
    EXPECT_FALSE(Machine().StartSlots(true, false));
    ASSERT_TRUE(RunUntil([this] { return !slots_->IsSlotsAct(); }));
    EXPECT_TRUE(panel_->btn_slots_start->Interactable());
}

TEST_F(SlotsMachineTest, AStartAskedOfAHiddenMachineWaitsAndRunsOnceItIsIdle) {
    Login(6, {Reward(2, 10)});
    OpenOn(3);
    Machine().Owner().SetActive(false);
    // Accepted although nothing can turn yet: the start is counted in mTimes and stays there until
    // the machine is shown and idle.
    EXPECT_TRUE(Machine().StartSlots(true, false));
    EXPECT_EQ(Machine().mTimes, 1);
    Machine().Owner().SetActive(true);
    Machine().state = SlotsState::Idle;
    // After 0.5 s the machine is still waiting and after 1.1 s it spins, so the delay lies between
    // the two. The waiting start is then used up and mTimes is back at 0.
    RunSeconds(0.5);
    EXPECT_EQ(Machine().state, SlotsState::WaitTimes);
    RunSeconds(0.6);
    EXPECT_EQ(Machine().state, SlotsState::Slots);
    EXPECT_EQ(Machine().mTimes, 0);
}

// ---- the same spin at any frame rate ----

// Notes the physics step at which each reel of the machine stopped.
class ReelStopSteps : public engine::Component {
public:
    // Set this before the next frame runs, since each physics step reads the reels through it.
    game::SlotsController* machine = nullptr;
    int step = 0;
    // -1 means not stopped yet. The first step that finds a reel standing is kept and later ones
    // do not overwrite it, so the spin has to be started before the first step or the reels count
    // as stopped at step 1.
    std::array<int, 3> stoppedAt{-1, -1, -1};
    void FixedUpdate() override {
        ++step;
        for (std::size_t i = 0; i < stoppedAt.size(); ++i) {
            if (stoppedAt[i] < 0 && !machine->slotsItems_ctrl[i]->mMove) {
                stoppedAt[i] = step;
            }
        }
    }
};

// One spin of the machine: where each reel stopped, after how many physics steps.
struct MachineRun {
    std::array<int, 3> symbols{};
    std::array<float, 3> positions{};
    std::array<int, 3> stoppedAt{};
    // Compares the positions exactly, without a tolerance: a run that ends a fraction off counts
    // as different.
    friend bool operator==(const MachineRun&, const MachineRun&) = default;
};

void PrintTo(const MachineRun& run, std::ostream* out) {
    for (std::size_t i = 0; i < run.symbols.size(); ++i) {
        *out << "reel " << i + 1 << ": symbol " << run.symbols[i] << " at " << run.positions[i] << " after step "
             << run.stoppedAt[i] << "; ";
    }
}

struct MachineRateCase {
    std::string name;
    int rewardOrder;  // a win shows its symbol; 1 a near-miss led by a money symbol
};

void PrintTo(const MachineRateCase& c, std::ostream* out) { *out << c.name; }

class MachineAtFrameRate : public SlotsMachineTest, public ::testing::WithParamInterface<MachineRateCase> {
protected:
    // Plays one whole spin and waits for its end, so that a test can call it again on the same
    // machine at another rate.
    MachineRun SpinAt(double fps, std::uint32_t seed) {
        Login(6, {Reward(GetParam().rewardOrder, 0.5f, game::RewardKind::money)});
        OpenOn(3);
        // The reels start on symbols 1, 2 and 3 in each run. Otherwise a run would start where the
        // last one stopped and need another number of steps.
        for (int reel = 0; reel < 3; ++reel) {
            Reel(reel).SetToIndex(reel + 1);
        }
        Machine().random.Seed(seed);
        auto& steps = Machine().Owner().AddComponent<ReelStopSteps>();
        steps.machine = &Machine();
        slots_->StartSlots(true);
        auto noted = [&steps] { return std::all_of(steps.stoppedAt.begin(), steps.stoppedAt.end(), [](int at) { return at >= 0; }); };
        // The limit is in simulated time: 900 frames at 30 fps, 4320 at 144 fps.
        for (int frame = 0; frame < 30 * fps && !noted(); ++frame) {
            Engine().Frame(1.0 / fps);
        }
        MachineRun run;
        for (int reel = 0; reel < 3; ++reel) {
            EXPECT_FALSE(Reel(reel).mMove) << "reel " << reel << " stopped";
            run.symbols[static_cast<std::size_t>(reel)] = Reel(reel).SymbolOnPayLine();
            run.positions[static_cast<std::size_t>(reel)] = Reel(reel).StripPosition();
        }
        // Copied before the component is destroyed, because steps refers into it.
        run.stoppedAt = steps.stoppedAt;
        steps.Destroy();
        RunUntil([this] { return !slots_->IsSlotsAct(); });
        return run;
    }
};

TEST_P(MachineAtFrameRate, StopsEachReelOnTheSameSymbolAfterTheSameStepsAt30And144AsAt60Fps) {
    const std::uint32_t seed = SeedFor([](const auto& s) { return (s[0] == 7 || s[0] == 8) && s[1] == s[0]; });
    const MachineRun atSixty = SpinAt(60, seed);
    // Makes sure the anticipation really took place, so that the comparison below covers the
    // waiting reel too.
    EXPECT_LT(atSixty.stoppedAt[1], atSixty.stoppedAt[2]) << "the third reel waits for the second";
    for (double fps : {30.0, 144.0}) {
        SCOPED_TRACE(fps);
        EXPECT_EQ(SpinAt(fps, seed), atSixty);
    }
}

INSTANTIATE_TEST_SUITE_P(Spins, MachineAtFrameRate,
                         ::testing::Values(MachineRateCase{"money eights with the anticipation", 9},
                                           MachineRateCase{"a near miss of two equal money symbols", 1}),
                         testsupport::NameField{});

}  // namespace
