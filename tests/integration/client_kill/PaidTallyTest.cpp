// The test's own tally, on made-up logs: what a killed process showed and
// what its successor played again, counted once; a recorded spin counted
// twice, a shown spin the server never took in, and an answer that disagrees
// with the game's balance (also by a spin paid while it was on its way), each
// found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PaidTally.h"
#include "PlayLog.h"
#include "support/CaseNames.h"

namespace clientkill {
namespace {

// A process's log: the lines the game writes.
using Lines = std::vector<std::string>;

// Sends the lines through the real parser, so these cases test PlayLog and PaidTally together. A
// line the parser does not know is skipped without a word: a slip in a case's text shows up as a
// wrong count, not as a parse error.
PaidTally TallyOf(const std::vector<Lines>& processes) {
    PaidTally tally;
    for (const auto& lines : processes) {
        // Called before the first process too, as for a real run; each inner list stands for one
        // process, and the border between two lists is where the first was killed.
        tally.StartProcess();
        for (const auto& line : lines) {
            if (auto event = ReadPlayEvent(line))
                tally.Add(*event);
        }
    }
    return tally;
}

// Reads one sample of each kind of line and checks the type held before std::get, which would
// throw on another type.
TEST(PlayLog, ReadsEveryLineOfTheVisitAndNothingElse) {
    auto shown = ReadPlayEvent(">>>>>slot spin 41 of theme 3: order 9, pays 0.35 money");
    ASSERT_TRUE(shown && std::holds_alternative<SpinShown>(*shown));
    EXPECT_EQ(std::get<SpinShown>(*shown).number, 41);
    EXPECT_EQ(std::get<SpinShown>(*shown).theme, 3);
    EXPECT_EQ(std::get<SpinShown>(*shown).order, 9);
    // A Balance lists chips first and then cents, so 0.35 money is {0, 35}.
    EXPECT_EQ(std::get<SpinShown>(*shown).pays, (Balance{0, 35}));

    auto recorded = ReadPlayEvent(">>>>>slot spin 41 recorded in batch 7");
    ASSERT_TRUE(recorded && std::holds_alternative<SpinRecorded>(*recorded));
    EXPECT_EQ(std::get<SpinRecorded>(*recorded).batch, 7);

    auto wheel = ReadPlayEvent(">>>>>wheel spin 1: type 2, pays 500 chips");
    ASSERT_TRUE(wheel && std::holds_alternative<WheelSpin>(*wheel));
    EXPECT_EQ(std::get<WheelSpin>(*wheel).pays, (Balance{500, 0}));

    auto sent = ReadPlayEvent(">>>>>slots/reward sends batches [6,7]");
    ASSERT_TRUE(sent && std::holds_alternative<SyncSent>(*sent));
    EXPECT_EQ(std::get<SyncSent>(*sent).batches, (std::vector<std::int64_t>{6, 7}));

    auto answer = ReadPlayEvent(
        ">>>>>slots/reward answer balance 4316 chips, 1.20 money, sync_times 7; the client had 4316 chips, "
        "1.20 money");
    ASSERT_TRUE(answer && std::holds_alternative<SyncAnswered>(*answer));
    // The line gives chips and money as two amounts that the parser adds into one balance; 1.20
    // money becomes 120 cents.
    EXPECT_EQ(std::get<SyncAnswered>(*answer).answered, (Balance{4316, 120}));
    EXPECT_EQ(std::get<SyncAnswered>(*answer).syncTimes, 7);

    auto without = ReadPlayEvent(
        ">>>>>slots/reward answer without a balance, sync_times -1; the client had 0 chips, 0.00 money");
    ASSERT_TRUE(without && std::holds_alternative<SyncAnswered>(*without));
    // An answer without a balance is still an event. Only its optional balance is empty, which the
    // tally takes as nothing to compare.
    EXPECT_FALSE(std::get<SyncAnswered>(*without).answered);

    // Three near misses: the arrows with no known words after them, a spin line whose number is
    // not made of digits, and known words without the arrows.
    for (const char* other : {">>>>>3 -- 120.000000", ">>>>>slot spin x of theme 3", "slots/reward answer"})
        EXPECT_FALSE(ReadPlayEvent(other)) << other;
}

// The cases fill this by position. The neighbouring counts lost, doubled and unshown share one
// type, so two swapped values would still compile.
struct TallyCase {
    std::string name;
    std::vector<Lines> processes;
    std::int64_t serverSpins;
    Balance paid;
    std::int64_t lost;
    std::int64_t doubled;
    std::int64_t unshown;
    std::size_t answerMismatches;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// place of the raw bytes of the struct.
void PrintTo(const TallyCase& c, std::ostream* out) {
    *out << c.name;
}

class Tallies : public ::testing::TestWithParam<TallyCase> {};

TEST_P(Tallies, CountEachSpinOnceAndFindWhatDisagrees) {
    const auto& c = GetParam();
    PaidTally tally = TallyOf(c.processes);
    EXPECT_EQ(tally.Paid(), c.paid);
    EXPECT_EQ(tally.Lost(c.serverSpins), c.lost);
    EXPECT_EQ(tally.Doubled(), c.doubled);
    // Unshown returns the numbers themselves; a case states only how many there are.
    EXPECT_EQ(static_cast<std::int64_t>(tally.Unshown(c.serverSpins).size()), c.unshown);
    EXPECT_EQ(tally.AnswerMismatches().size(), c.answerMismatches)
        << testing::PrintToString(tally.AnswerMismatches());
}

// Both spins are recorded before the sync is sent, and the answer equals what the client held, so
// nothing disagrees. The 1120 chips include 1000 from before the log began: the check compares the
// two balances within the answer line, never with Paid, which is 120 chips here.
const Lines kTwoSpinsAndTheirAnswer = {
    ">>>>>slot spin 1 of theme 2: order 4, pays 120 chips",
    ">>>>>slot spin 1 recorded in batch 0",
    ">>>>>slot spin 2 of theme 2: order 9, pays 0.35 money",
    ">>>>>slot spin 2 recorded in batch 0",
    ">>>>>slots/reward sends batches [0]",
    ">>>>>slots/reward answer balance 1120 chips, 0.35 money, sync_times 0; the client had 1120 chips, 0.35 "
    "money",
};

// In the replayed spin the second showing's 80 chips replace the first's 120. The lost spin has
// number 1 against a server count of 0. The doubled one reaches a recorded count of 2 over two
// processes, yet is paid once. In the last two cases 1000 chips answered against 1120 held give
// one mismatch each: in the first the spin was recorded before the sync was sent, so the message
// says that later spins paid nothing, and in the second it was recorded after, so the message
// names its 120 chips.
INSTANTIATE_TEST_SUITE_P(
    Logs, Tallies,
    ::testing::Values(
        TallyCase{"a visit and its answer", {kTwoSpinsAndTheirAnswer}, 2, {120, 35}, 0, 0, 0, 0},
        TallyCase{
            "a spin shown by a killed process and played again is counted once",
            {{">>>>>slot spin 1 of theme 2: order 4, pays 120 chips"},
             {">>>>>slot spin 1 of theme 5: order 3, pays 80 chips", ">>>>>slot spin 1 recorded in batch 0"}},
            1,
            {80, 0},
            0,
            0,
            0,
            0},
        TallyCase{"a spin the server never took in is lost",
                  {{">>>>>slot spin 1 of theme 2: order 4, pays 120 chips",
                    ">>>>>slot spin 1 recorded in batch 0"}},
                  0,
                  {120, 0},
                  1,
                  0,
                  0,
                  0},
        TallyCase{
            "a spin recorded twice is doubled",
            {{">>>>>slot spin 1 of theme 2: order 4, pays 120 chips", ">>>>>slot spin 1 recorded in batch 0"},
             {">>>>>slot spin 1 of theme 2: order 4, pays 120 chips",
              ">>>>>slot spin 1 recorded in batch 1"}},
            1,
            {120, 0},
            0,
            1,
            0,
            0},
        TallyCase{
            "a spin the server counted that no line showed",
            {{">>>>>slot spin 2 of theme 2: order 1, pays 0 chips", ">>>>>slot spin 2 recorded in batch 0"}},
            2,
            {0, 0},
            0,
            0,
            1,
            0},
        TallyCase{
            "a wheel spin cut short is counted once",
            {{">>>>>wheel spin 1: type 2, pays 500 chips"}, {">>>>>wheel spin 1: type 2, pays 500 chips"}},
            0,
            {500, 0},
            0,
            0,
            0,
            0},
        TallyCase{
            "an answer that leaves out a spin the game paid",
            {{">>>>>slot spin 1 of theme 2: order 4, pays 120 chips", ">>>>>slot spin 1 recorded in batch 0",
              ">>>>>slots/reward sends batches [0]",
              ">>>>>slots/reward answer balance 1000 chips, 0.00 money, sync_times 0; the client had 1120 "
              "chips, 0.00 money"}},
            1,
            {120, 0},
            0,
            0,
            0,
            1},
        TallyCase{
            "a spin paid while the sync was on its way, which its answer cannot know",
            {{">>>>>slots/reward sends batches [0]", ">>>>>slot spin 1 of theme 2: order 4, pays 120 chips",
              ">>>>>slot spin 1 recorded in batch 1",
              ">>>>>slots/reward answer balance 1000 chips, 0.00 money, sync_times 0; the client had 1120 "
              "chips, 0.00 money"}},
            1,
            {120, 0},
            0,
            0,
            0,
            1}),
    testsupport::NameField{});

}  // namespace
}  // namespace clientkill
