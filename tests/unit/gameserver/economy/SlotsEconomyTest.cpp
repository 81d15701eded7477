// The slot parts of the economy file: the first visit of a new player, the
// wheel's layout, the blitz that is not built yet, the grants' caps.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "gameserver/economy/Economy.h"
#include "gameserver/economy/SlotOrders.h"
#include "gameserver/economy/SlotsEconomy.h"
#include "support/CaseNames.h"

#ifndef REELHOUSE_ASSETS_DIR
// Used when the build does not define the folder. The path is relative, so the tests then have to
// run from the directory that holds assets.
#define REELHOUSE_ASSETS_DIR "assets"
#endif

namespace gameserver {
namespace {

using nlohmann::json;

// Parses the file again on each call, so every case can edit its own copy. If the file cannot be
// opened, the parse throws on the empty input.
json SeededFile() {
    std::ifstream in(Economy::DefaultPath());
    return json::parse(in);
}

// The client's big-win thresholds (assets/config/Slots.json): a chips win
// from BigWin_limit, a money win from EpicWin_limit shows the big-win display.
struct BigWinThresholds {
    // Compared directly with a chips amount, which is held whole.
    double chips = 0;
    // In whole money, as the client's file gives it, and not in cents like the server's amounts.
    double money = 0;
};

BigWinThresholds ClientThresholds() {
    std::ifstream in(std::string(REELHOUSE_ASSETS_DIR) + "/config/Slots.json");
    json slots = json::parse(in);
    // at() throws on a missing key, so a renamed threshold fails the test instead of turning into
    // 0, which every win would reach.
    return {slots.at("BigWin_limit").get<double>(), slots.at("EpicWin_limit").get<double>()};
}

TEST(FirstVisit, ShowsTheGameOffOnTheThemeTheClientLeadsInto) {
    Economy economy = Economy::Load(Economy::DefaultPath());
    const FirstVisitPlan& first = economy.firstVisit;
    ASSERT_TRUE(first.Enabled());
    EXPECT_EQ(first.theme, 2) << "the client leads a new player into theme 2";
    // One planned result for each round; the loader refuses a shorter list, as a case below shows.
    EXPECT_EQ(first.rewards.size(), static_cast<std::size_t>(economy.Theme(2).roundsPerVisit));
    BigWinThresholds big = ClientThresholds();
    int chipsWins = 0, moneyWins = 0, losses = 0, bigWins = 0;
    for (const auto& spin : first.rewards) {
        bool chips = SlotOrders::IsChips(spin.order);
        bool money = SlotOrders::IsMoney(spin.order);
        chipsWins += chips ? 1 : 0;
        moneyWins += money ? 1 : 0;
        losses += spin.order == SlotOrders::kLose ? 1 : 0;
        // The money limit is multiplied by 100 to match amounts in cents: a limit of 2 would be
        // reached at 200 units.
        bool reaches = (chips && static_cast<double>(spin.amountUnits) >= big.chips) ||
                       (money && static_cast<double>(spin.amountUnits) >= big.money * 100);
        bigWins += reaches ? 1 : 0;
    }
    EXPECT_GE(chipsWins, 1);
    EXPECT_GE(moneyWins, 1);
    // Together with the upper bound below, this allows exactly one losing spin.
    EXPECT_GE(losses, 1);
    EXPECT_GE(bigWins, 1);
    // Two or more losing spins would bring a new player the extra-rounds offer.
    EXPECT_LT(losses, 2);
    // ASSERT rather than EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(first.wheel.has_value());
    EXPECT_GT(first.wheel->amountUnits, 0) << "the first wheel spin pays";
    EXPECT_TRUE(first.wheel->type == SlotOrders::kWheelChips || first.wheel->type == SlotOrders::kWheelMoney);
}

// One edit that makes the seeded economy invalid, with the words that show it was refused for that
// edit.
struct RefusedCase {
    std::string name;
    std::function<void(json&)> spoil;
    std::string reason;  // a part of the refusal's text
};

class SlotsEconomyRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SlotsEconomyRefused, TheLoadStopsWithAReason) {
    json economy = SeededFile();
    GetParam().spoil(economy);
    try {
        Economy::FromJson(economy);
        ADD_FAILURE() << "the economy was accepted";
    } catch (const std::runtime_error& refusal) {
        // A refusal alone is not enough. The text must contain the case's reason, or a file that
        // was refused for something else would pass.
        EXPECT_NE(std::string(refusal.what()).find(GetParam().reason), std::string::npos) << refusal.what();
    }
}

// The edits rely on names and positions in the seeded file: the "gentle" mix, wheel entries 0, 4
// and 6, and entry 5 of the first visit as a money result. Reordering those lists in the file can
// turn a case into a different one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotsEconomyRefused,
    ::testing::Values(
        RefusedCase{"a blitz result in a reward mix",
                    [](json& e) {
                        // Order 10 means the blitz among slot results but a money sector on the
                        // wheel, so the same number is judged by the list it stands in.
                        e["reward_mixes"]["gentle"].push_back({{"order", 10}, {"weight", 1}});
                    },
                    "blitz"},
        RefusedCase{"a blitz result in the first visit",
                    [](json& e) {
                        // Replaces the whole entry and keeps the list's length, so the rule of one
                        // result per round is still met and cannot be the reason.
                        e["first_visit"]["rewards"][1] = {{"order", 10}};
                    },
                    "blitz"},
        RefusedCase{"chips on the money sector of the wheel", [](json& e) { e["wheel"][0]["order"] = 10; },
                    "sector"},
        RefusedCase{"money on the chips sector of the wheel", [](json& e) { e["wheel"][4]["order"] = 7; },
                    "sector"},
        RefusedCase{"a spin item on another item's sector", [](json& e) { e["wheel"][6]["order"] = 2; },
                    "sector"},
        RefusedCase{"a wheel result of an unknown type", [](json& e) { e["wheel"][0]["type"] = 3; },
                    "sector"},
        RefusedCase{
            "a fruit outside the collection",
            [](json& e) {
                // Added as a new entry instead of changing one, so the wheel's existing entries
                // stay valid and the refusal has to come from this one.
                e["wheel"].push_back({{"order", 7}, {"type", 30}, {"weight", 1}, {"min", 1}, {"max", 26}});
            },
            "fruit"},
        RefusedCase{"a first visit shorter than the theme's visit",
                    [](json& e) { e["first_visit"]["rewards"].erase(0); }, "one result per round"},
        RefusedCase{"a first visit on a theme that opens later",
                    [](json& e) { e["first_visit"]["theme"] = 5; }, "open from the start"},
        RefusedCase{"a first visit on no theme", [](json& e) { e["first_visit"]["theme"] = 13; },
                    "first_visit.theme"},
        RefusedCase{"a first wheel result off its sector",
                    [](json& e) { e["first_visit"]["wheel"]["order"] = 10; }, "first_visit.wheel"},
        RefusedCase{"a first visit money amount of half a cent",
                    [](json& e) { e["first_visit"]["rewards"][5]["amount"] = 0.505; }, "whole cents"},
        RefusedCase{"players in the blitz group",
                    [](json& e) {
                        e["abtest"]["promotion_slots"] = {{"B", 1}};
                    },
                    "blitz group"},
        RefusedCase{"a new player's item that is no spin item",
                    [](json& e) { e["new_user_reward_iphone"]["type"] = 4; }, "spin item"},
        RefusedCase{"a negative cap", [](json& e) { e["slot_grants"]["new_life_per_day"] = -1; },
                    "slot_grants.new_life_per_day"},
        RefusedCase{"more real ticker lines than lines", [](json& e) { e["ticker"]["real_lines"] = 9; },
                    "ticker"}),
    testsupport::NameField{});

TEST(SlotsEconomyDefaults, AFileWithoutTheSlotBlocksPlansNoFirstVisitAndOffersNoItem) {
    json economy = SeededFile();
    // Removed together, because each block is optional by itself. Erasing by key does nothing when
    // a block is absent, so the test also holds for a file that lacks one.
    for (const char* block : {"first_visit", "slot_grants", "new_user_reward_iphone", "ticker"})
        economy.erase(block);
    Economy loaded = Economy::FromJson(economy);
    EXPECT_FALSE(loaded.firstVisit.Enabled());
    EXPECT_FALSE(loaded.newPlayerItem.offer);
    // Compared with a default-built struct and not with a number, so the test follows when the
    // default in SlotGrants changes.
    EXPECT_EQ(loaded.grants.extraRounds, SlotGrants{}.extraRounds);
    EXPECT_EQ(loaded.ticker.lines, TickerSettings{}.lines);
}

TEST(SlotsEconomyPrices, TheRoundsPriceIsHeldInUnits) {
    Economy economy = Economy::Load(Economy::DefaultPath());
    // The money price is in cents, so 100 is one whole unit of money; the chips price below is not
    // scaled.
    EXPECT_EQ(economy.buySlotsPriceCents, 100);
    EXPECT_EQ(economy.buySlotsPriceChips, 5000);
}

}  // namespace
}  // namespace gameserver
