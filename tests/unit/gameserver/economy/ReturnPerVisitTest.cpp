// The expected return per visit that docs/PROTOCOL.md gives for the seeded
// economy (section "Expected return per visit"): the figures follow from the
// file, and plans drawn with the seeded generator and settled by the server
// pay them on average.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameserver/economy/PlanBuilder.h"
#include "gameserver/economy/ReturnPerVisit.h"
#include "support/CaseNames.h"

namespace gameserver {
namespace {

// One row of the table in docs/PROTOCOL.md: a theme's visit of six spins.
struct DocumentedVisit {
    std::string name;
    int theme = 0;
    double chips = 0;
    double moneyCents = 0;
};

const Economy& Seeded() {
    static const Economy economy = Economy::Load(Economy::DefaultPath());
    return economy;
}

class DocumentedReturn : public ::testing::TestWithParam<DocumentedVisit> {};

TEST_P(DocumentedReturn, FollowsFromTheEconomyFile) {
    const DocumentedVisit& row = GetParam();
    auto expected = ReturnPerVisit::Visit(Seeded(), row.theme);
    EXPECT_NEAR(expected.chips, row.chips, 0.05);
    EXPECT_NEAR(expected.moneyCents, row.moneyCents, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    SeededEconomy, DocumentedReturn,
    ::testing::Values(DocumentedVisit{"theme 1", 1, 436.5, 19.5}, DocumentedVisit{"theme 2", 2, 436.8, 19.5},
                      DocumentedVisit{"theme 3", 3, 573.6, 20.7}, DocumentedVisit{"theme 4", 4, 573.7, 21.2},
                      DocumentedVisit{"theme 5", 5, 573.8, 20.7}, DocumentedVisit{"theme 6", 6, 573.9, 20.9},
                      DocumentedVisit{"theme 7", 7, 871.4, 25.5}, DocumentedVisit{"theme 8", 8, 871.4, 25.6},
                      DocumentedVisit{"theme 9", 9, 871.5, 25.5},
                      DocumentedVisit{"theme 10", 10, 871.5, 25.6},
                      DocumentedVisit{"theme 11", 11, 871.5, 25.5},
                      DocumentedVisit{"theme 12", 12, 871.5, 25.5}),
    testsupport::NameField{});

TEST(DocumentedWheel, OneSpinFollowsFromTheEconomyFile) {
    auto spin = ReturnPerVisit::WheelSpin(Seeded());
    EXPECT_NEAR(spin.chips, 277.5, 0.05);
    EXPECT_NEAR(spin.moneyCents, 2.9, 0.05);
    EXPECT_NEAR(spin.items, 0.11, 0.005);
}

TEST(DocumentedFirstVisit, PaysWhatThePlanSays) {
    auto first = ReturnPerVisit::FirstVisit(Seeded());
    EXPECT_EQ(first.chips, 150 + 300 + 1200 + 60 + 500);  // the wheel's 500 included
    EXPECT_EQ(first.moneyCents, 50);
}

// The mean and its standard error over draws of one quantity.
struct Sample {
    double sum = 0;
    double squares = 0;
    int count = 0;

    void Add(double value) {
        sum += value;
        squares += value * value;
        ++count;
    }
    double Mean() const { return sum / count; }
    double StandardError() const {
        double variance = (squares - sum * sum / count) / (count - 1);
        return std::sqrt(variance / count);
    }
};

// One visit of `theme` on a plan where only that theme holds rounds, so its
// results come from its own mix: what the server pays for its six spins.
std::pair<double, double> SettleOneVisit(int theme, std::int64_t player) {
    constexpr std::int64_t kNow = 1'800'000'000;
    const Economy& economy = Seeded();
    PlayerState state;
    state.slots.countDown.fill(kNow + 86'400);
    state.slots.countDown[static_cast<std::size_t>(theme - 1)] = 0;
    PlayerRandom random(11, player, state.drawCounter);
    PlanBuilder::Refill(state.slots, economy, kNow, random);
    SyncBatch batch{0, std::vector<int>(6, theme), std::vector<bool>(6, false)};
    PlanBuilder::ApplyBatches(state, {batch}, economy, kNow);
    return {static_cast<double>(state.balance.chips), static_cast<double>(state.balance.moneyCents)};
}

class SettledVisits : public ::testing::TestWithParam<DocumentedVisit> {};

TEST_P(SettledVisits, PayTheDocumentedReturnOnAverage) {
    constexpr int kVisits = 20'000;
    Sample chips;
    Sample money;
    for (int i = 0; i < kVisits; ++i) {
        auto [c, m] = SettleOneVisit(GetParam().theme, i + 1);
        chips.Add(c);
        money.Add(m);
    }
    // Five standard errors: a fault of the draw shows, chance does not.
    EXPECT_NEAR(chips.Mean(), GetParam().chips, 5 * chips.StandardError());
    EXPECT_NEAR(money.Mean(), GetParam().moneyCents, 5 * money.StandardError());
}

// One theme of each reward mix (gentle, standard, rich).
INSTANTIATE_TEST_SUITE_P(SeededEconomy, SettledVisits,
                         ::testing::Values(DocumentedVisit{"theme 2", 2, 436.8, 19.5},
                                           DocumentedVisit{"theme 4", 4, 573.7, 21.2},
                                           DocumentedVisit{"theme 9", 9, 871.5, 25.5}),
                         testsupport::NameField{});

}  // namespace
}  // namespace gameserver
