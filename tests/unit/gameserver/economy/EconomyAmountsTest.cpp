// The economy file gives money as decimal numbers; the server keeps cents,
// so every money amount must be whole cents and every chip amount whole.

#include <gtest/gtest.h>

#include <functional>

#include "gameserver/economy/Economy.h"
#include "support/CaseNames.h"

namespace gameserver {
namespace {

using nlohmann::json;

// A small valid economy that each refusal case spoils in one place. The cases address entries by
// position (m[1] and m[2], wheel[0] and wheel[1]), so new entries belong at the end of these
// lists.
json SmallEconomy() {
    json economy = json::parse(R"({
        "start_balance": {"chips": 1000, "money": 0.25},
        "upgrade_info": {"accept": true, "max_chips": 10, "max_money": 1.5},
        "reward_mixes": {"m": [{"order": 1, "weight": 1},
                               {"order": 2, "weight": 1, "min": 20, "max": 60},
                               {"order": 8, "weight": 1, "min": 0.05, "max": 0.3}]},
        "wheel": [{"order": 7, "type": 2, "weight": 1, "min": 100, "max": 300},
                  {"order": 10, "type": 1, "weight": 1, "min": 0.05, "max": 0.2}],
        "themes": []})");
    // The loader wants the full set of themes 1 to 12; with one missing it would refuse the
    // economy before the amounts could be tested.
    for (int id = 1; id <= 12; ++id)
        economy["themes"].push_back({{"id", id}, {"reward_mix", "m"}, {"jackpot", 10}});
    return economy;
}

TEST(EconomyAmounts, MoneyIsHeldInCentsAndChipsWhole) {
    Economy economy = Economy::FromJson(SmallEconomy());
    // Money is multiplied by 100: 0.25 becomes 25 cents, and the cap of 1.5 becomes 150.
    EXPECT_EQ(economy.startMoneyCents, 25);
    EXPECT_EQ(economy.upgradeMaxMoneyCents, 150);
    // Order 8 is a money result, so 0.05 to 0.3 turn into 5 to 30 units. Order 2 just before it is
    // chips, and its 60 stays 60.
    const RewardChoice& money = economy.rewardMixes.at("m")[2];
    EXPECT_EQ(money.minUnits, 5);
    EXPECT_EQ(money.maxUnits, 30);
    EXPECT_EQ(economy.rewardMixes.at("m")[1].maxUnits, 60);
    EXPECT_EQ(economy.wheel[1].maxUnits, 20);
    // The jackpot is written in whole money: 10 gives 1000 cents.
    EXPECT_EQ(economy.Theme(3).JackpotCents(), 1000);
}

struct AmountCase {
    std::string name;
    std::function<void(json&)> spoil;
};

class EconomyAmountRefused : public ::testing::TestWithParam<AmountCase> {};

TEST_P(EconomyAmountRefused, TheLoadStopsWithAReason) {
    // Each case gets a fresh copy, so one edit cannot affect another case.
    json economy = SmallEconomy();
    GetParam().spoil(economy);
    try {
        Economy::FromJson(economy);
        ADD_FAILURE() << "the economy was accepted";
    } catch (const std::runtime_error& refusal) {
        // Looking for "whole" ties the refusal to the amount rule; an economy refused for some
        // other reason would fail here.
        EXPECT_NE(std::string(refusal.what()).find("whole"), std::string::npos) << refusal.what();
    }
}

// The money cases fall between cents: 0.005 is half a cent, 1.234 is 123.4 cents and 0.125 is
// 12.5. The chips cases have a fraction at all. The last case, -1, is a whole amount and still has
// to be refused with the same word.
INSTANTIATE_TEST_SUITE_P(
    Amounts, EconomyAmountRefused,
    ::testing::Values(
        AmountCase{"start money of half a cent", [](json& e) { e["start_balance"]["money"] = 0.005; }},
        AmountCase{"upgrade cap in tenths of a cent",
                   [](json& e) { e["upgrade_info"]["max_money"] = 1.234; }},
        AmountCase{"slot money result below a cent",
                   [](json& e) { e["reward_mixes"]["m"][2]["min"] = 0.001; }},
        AmountCase{"wheel money result of fractional cents", [](json& e) { e["wheel"][1]["max"] = 0.125; }},
        AmountCase{"slot chips result of half a chip",
                   [](json& e) { e["reward_mixes"]["m"][1]["max"] = 60.5; }},
        AmountCase{"wheel chips result of a fraction", [](json& e) { e["wheel"][0]["min"] = 99.9; }},
        AmountCase{"negative start money", [](json& e) { e["start_balance"]["money"] = -1; }}),
    testsupport::NameField{});

}  // namespace
}  // namespace gameserver
