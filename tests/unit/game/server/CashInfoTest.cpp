// The shared cash-info handler: each key an answer carries replaces the
// player's copy, groups decide the fruit and piggy-bank records, and an answer
// that does not map changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "ServerModelFixture.h"
#include "game/core/GameData.h"
#include "game/server/JsonValue.h"
#include "game/server/ServerPlayerData.h"

namespace {

using game::JsonValue;

// Starts each test from known values that differ from those in the answers, so a field left alone
// can be told from a replaced one.
class CashInfoTest : public testsupport::ServerModelTest {
protected:
    void SetUp() override {
        ServerModelTest::SetUp();
        // The hooks are reached through ServerHooks::Get() and capture this fixture, so they must
        // not run once it is destroyed.
        game::ServerHooks::Get().refreshFruitInfo = [this] { ++fruitRefreshes; };
        game::ServerHooks::Get().refreshMoneyBox = [this] { ++bankRefreshes; };
        auto login = LoginWithRounds(3);
        login.other_ad_info.left_pop = 4;
        login.lotto_item = {1, 2};
        login.fruit_info.have = {1};
        login.money_box_info.total = 50;
        Api().PlayerData().SetLoginData(login);
        game::GameData::SetChips(10);
    }

    // Gives a reference, so a test can set groups and the country directly on the player's data.
    game::LoginResponce& Login() { return Api().PlayerData().LoginData(); }

    int fruitRefreshes = 0;
    int bankRefreshes = 0;
};

TEST_F(CashInfoTest, EachKeyPresentReplacesThePlayersCopyAndTheOthersStay) {
    Api().OnSyncCashInfo(JsonValue::parse(
        R"({"other_ad_info":{"left_pop":1,"left_cash_ad":7},"cash_info":[{"cash_id":3,"need":5}],"balance":{"chips":99,"money":2.5}})"));
    EXPECT_EQ(Login().other_ad_info.left_pop, 1);
    EXPECT_EQ(Login().other_ad_info.left_cash_ad, 7);
    ASSERT_EQ(Login().cash_info.size(), 1U);
    EXPECT_EQ(Login().cash_info[0].cash_id, 3);
    EXPECT_EQ(Login().lotto_item, (std::vector<int>{1, 2}));  // not in the answer
    EXPECT_EQ(game::GameData::Chips(), 99);
    EXPECT_FLOAT_EQ(game::GameData::Money(), 2.5f);
}

TEST_F(CashInfoTest, FruitAndPiggyBankChangeOnlyInTheirGroups) {
    const auto answer = JsonValue::parse(R"({"fruit_info":{"have":[3,3]},"money_box_info":{"total":80,"claim":1}})");
    // No group is set yet, so both records keep their starting values. The same answer is applied
    // again below with both groups at B, and the refresh counts at the end cover both calls.
    Api().OnSyncCashInfo(answer);
    EXPECT_EQ(Login().fruit_info.have, std::vector<int>{1});
    EXPECT_FLOAT_EQ(Login().money_box_info.total, 50);
    Login().abtest_tags.fruit = "B";
    Login().abtest_tags.money_box = "B";
    Api().OnSyncCashInfo(answer);
    // The list is replaced, not merged: {1} becomes {3, 3}, and the repeated entry stays.
    EXPECT_EQ(Login().fruit_info.have, (std::vector<int>{3, 3}));
    EXPECT_FLOAT_EQ(Login().money_box_info.total, 80);
    EXPECT_EQ(fruitRefreshes, 1);
    EXPECT_EQ(bankRefreshes, 1);
}

TEST_F(CashInfoTest, TheUpiAccountIsKeptOnlyForIndia) {
    const auto answer = JsonValue::parse(R"({"upi":{"account":"me@upi","name":"Me"}})");
    Api().OnSyncCashInfo(answer);
    EXPECT_TRUE(Login().upi.account.empty());
    Login().country = "IN";
    Api().OnSyncCashInfo(answer);
    EXPECT_EQ(Login().upi.account, "me@upi");
}

TEST_F(CashInfoTest, AnAnswerThatDoesNotMapOrANegativeBalanceChangesNothing) {
    // An answer is taken whole or not at all. In the first one the balance is well formed, but
    // other_ad_info is a text where an object is needed, so chips stay 10 instead of becoming 5.
    // In the last one the negative chips also keep the money of 1 from being applied.
    const char* answers[] = {R"({"other_ad_info":"none","balance":{"chips":5}})", R"([1,2])", R"("text")",
                             R"({"balance":{"chips":-4,"money":1}})"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        Api().OnSyncCashInfo(JsonValue::parse(answer));
        EXPECT_EQ(Login().other_ad_info.left_pop, 4);
        EXPECT_EQ(game::GameData::Chips(), 10);
        EXPECT_FLOAT_EQ(game::GameData::Money(), 0);
    }
}

}  // namespace
