// The losing symbols the device picks: over many seeds, never a win.
#include "game/slots/SlotsNearMiss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

using game::ChooseNearMiss;
using game::SlotsRandom;

// Seeds 0 to 19999, each used for one near-miss.
constexpr std::uint32_t kSeeds = 20000;
constexpr int kBlitzSymbol = 9;

int CountOf(const std::array<int, 3>& symbols, int symbol) {
    return static_cast<int>(std::count(symbols.begin(), symbols.end(), symbol));
}

TEST(SlotsNearMiss, NeverShowsThreeEqualSymbolsOverManySeeds) {
    for (bool blitz : {false, true}) {
        for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
            // A new generator for each seed lets a failure be repeated from the printed seed
            // alone.
            SlotsRandom random(seed);
            auto miss = ChooseNearMiss(random, blitz);
            const auto& s = miss.symbols;
            // ASSERT leaves the test at the first bad seed instead of reporting thousands of them.
            ASSERT_FALSE(s[0] == s[1] && s[1] == s[2]) << "seed " << seed << (blitz ? " with blitz" : "");
            for (int symbol : s) {
                ASSERT_GE(symbol, 1);
                ASSERT_LE(symbol, kBlitzSymbol);
            }
        }
    }
}

TEST(SlotsNearMiss, WithoutBlitzShowsNoBlitzSymbolAndChargesNothing) {
    for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
        SlotsRandom random(seed);
        auto miss = ChooseNearMiss(random, false);
        ASSERT_EQ(CountOf(miss.symbols, kBlitzSymbol), 0) << "seed " << seed;
        ASSERT_EQ(miss.blitzIncrements, 0);
    }
}

TEST(SlotsNearMiss, WithBlitzShowsOneOrTwoBlitzSymbolsAndChargesOneIncrementForEach) {
    for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
        SlotsRandom random(seed);
        auto miss = ChooseNearMiss(random, true);
        int bolts = CountOf(miss.symbols, kBlitzSymbol);
        // Three would be a win and none would leave the bar uncharged, so one and two are the only
        // counts allowed.
        ASSERT_TRUE(bolts == 1 || bolts == 2) << "seed " << seed;
        ASSERT_EQ(miss.blitzIncrements, bolts);
    }
}

TEST(SlotsNearMiss, MostNearMissesLeadWithAMoneySymbolForTheAnticipation) {
    int leading = 0;
    for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
        SlotsRandom random(seed);
        int first = ChooseNearMiss(random, false).symbols[0];
        leading += first == 7 || first == 8 ? 1 : 0;
    }
    // Nine in ten are placed so; a shuffled list leads with one of them by itself a quarter of the rest.
    double share = static_cast<double>(leading) / kSeeds;
    // The expected share is 0.9 + 0.1 * 0.25 = 0.925, about 18500 of the 20000 seeds; the bounds
    // leave room for chance on both sides.
    EXPECT_GT(share, 0.88);
    EXPECT_LT(share, 0.96);
}

TEST(SlotsNearMiss, TheSameSeedGivesTheSameSymbols) {
    SlotsRandom first(1234);
    SlotsRandom second(1234);
    // Both generators run on through 50 draws, with and without blitz in turn, so they must also
    // use up the same amount of randomness in each call.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(ChooseNearMiss(first, i % 2 == 0).symbols, ChooseNearMiss(second, i % 2 == 0).symbols);
    }
}

}  // namespace
