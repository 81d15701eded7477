// What ads and purchases grant around the slot visits, each within its cap:
// "slots/new_life", "slots/add", "slots/organic_add", "slots/organic_video",
// the new player's item ("item/iphone") and the interstitial report
// ("slots/inter").

#include "unit/gameserver/features/SlotsFixture.h"

namespace gameserver::test {
namespace {

constexpr int kLockedTheme = 5;  // opens 600 s after the account is made

std::map<std::string, std::string> Unlock(int theme) {
    return {{"network_name", "TestNetwork"},
            {"network_id", "10016_TestNetwork"},
            {"slots_id", std::to_string(theme)}};
}

class SlotsGrants : public SlotsFixture {
protected:
    SlotsGrants() {
        EditEconomy([](json& e) { e["slot_grants"]["new_life_per_day"] = 2; });
    }

    int TotalRounds() const {
        int total = 0;
        for (const auto& rounds : player_.slots["status"])
            total += rounds.get<int>();
        return total;
    }
};

TEST_F(SlotsGrants, AnAdOpensALockedThemeAndCountsTheUnlock) {
    ASSERT_EQ(RoundsLeft(player_.slots, kLockedTheme), 0);
    json answer = Send(player_, "slots/new_life", Unlock(kLockedTheme));
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(RoundsLeft(player_.slots, kLockedTheme), 6);
    EXPECT_EQ(player_.slots["count_down"][kLockedTheme - 1], 0);
    EXPECT_EQ(answer["data"]["new_life_ad"], 1);
    EXPECT_TRUE(answer["data"].contains("balance"));
    EXPECT_EQ(LoginNow(player_)["new_life_ad"], 1) << "the login answer carries the count";
}

TEST_F(SlotsGrants, AThemeWithRoundsIsNotUnlockedAgain) {
    json answer = Send(player_, "slots/new_life", Unlock(1));
    ASSERT_EQ(answer["code"], 0);
    EXPECT_EQ(RoundsLeft(player_.slots, 1), 6);
    EXPECT_EQ(answer["data"]["new_life_ad"], 0);
}

TEST_F(SlotsGrants, UnlocksByAdStopAtTheDaysCap) {
    ASSERT_EQ(Send(player_, "slots/new_life", Unlock(5))["code"], 0);
    ASSERT_EQ(Send(player_, "slots/new_life", Unlock(6))["code"], 0);
    json stored = Stored(player_);
    EXPECT_EQ(Send(player_, "slots/new_life", Unlock(7))["code"], 1008);
    EXPECT_EQ(Stored(player_), stored);
}

TEST_F(SlotsGrants, RoundsForAnAdLastAsLongAsTheirCount) {
    const int left = player_.slots["left_add_slots_times"];
    const int before = TotalRounds();
    json answer = Send(player_, "slots/add", Triple("10002"));
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(player_.slots["left_add_slots_times"], left - 1);
    EXPECT_EQ(TotalRounds(), before + economy_["slot_grants"]["add_rounds"].get<int>());
    for (int i = 1; i < left; ++i)
        ASSERT_EQ(Send(player_, "slots/add", Triple("10002"))["code"], 0);
    EXPECT_EQ(player_.slots["left_add_slots_times"], 0);
    EXPECT_EQ(Send(player_, "slots/add", Triple("10002"))["code"], 1008);
}

TEST_F(SlotsGrants, BoughtRoundsCostTheirPriceInTheCurrencyChosen) {
    const int before = TotalRounds();
    json answer = Send(player_, "slots/organic_add", {{"type", "2"}});
    ASSERT_EQ(answer["code"], 1009) << "1000 chips do not buy rounds of 5000";

    Reward(player_, {{0, Spins(2, 6)}});  // the first visit: 1710 chips and 0.50 in money
    json stored = Stored(player_);
    EXPECT_EQ(Send(player_, "slots/organic_add", {{"type", "1"}})["code"], 1009)
        << "0.50 do not buy rounds of 1.00";
    EXPECT_EQ(Stored(player_), stored);

    Advance(1);
    std::string token = player_.token;
    auto message = Admin(
        "message",
        {{"user_id", player_.userId}, {"type", "web_cash"}, {"items", {{{"type", 1}, {"amount", 1.0}}}}});
    Call("message/mark", {{"message_id", message["data"]["message_id"]}}, token);
    json bought = Send(player_, "slots/organic_add", {{"type", "1"}});
    ASSERT_EQ(bought["code"], 0) << bought.dump();
    EXPECT_EQ(Cents(player_.balance), 50);
    EXPECT_EQ(TotalRounds(), before - 6 + economy_["slot_grants"]["organic_rounds"].get<int>());
}

TEST_F(SlotsGrants, RoundsByOrganicVideoReachTheNextSlotRecord) {
    const int before = TotalRounds();
    auto params = Triple("10003");
    params["type"] = "3";
    json answer = Send(player_, "slots/organic_video", params);
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_FALSE(answer["data"].contains("info")) << "the device reads the cash info of this answer only";
    EXPECT_TRUE(answer["data"].contains("balance"));
    Reward(player_, {});
    EXPECT_EQ(TotalRounds(), before + economy_["slot_grants"]["organic_video_rounds"].get<int>());
}

TEST_F(SlotsGrants, TheNewPlayersItemIsGivenOnce) {
    ASSERT_EQ(player_.slots["new_user_reward_iphone"], 0) << "offered to a new player";
    json answer = Send(player_, "item/iphone");
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(player_.slots["new_user_reward_iphone"], 1);
    const int type = economy_["new_user_reward_iphone"]["type"];
    bool found = false;
    for (const auto& item : answer["data"]["item_info"]) {
        if (item["type"] == type) {
            EXPECT_EQ(item["amount"], economy_["new_user_reward_iphone"]["amount"]);
            found = true;
        }
    }
    EXPECT_TRUE(found);

    json stored = Stored(player_);
    EXPECT_EQ(Send(player_, "item/iphone")["code"], 1007);
    EXPECT_EQ(Stored(player_), stored);
}

TEST_F(SlotsGrants, AnInterstitialReportIsRecorded) {
    auto params = Triple("501");
    params["type"] = "502";
    json answer = Send(player_, "slots/inter", params);
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(answer["data"], json::object());
    Send(player_, "slots/inter", params);
    const json slice = Stored(player_)["slot_visits"];
    EXPECT_EQ(slice["interstitial_reports"]["502"], 2);
    EXPECT_EQ(slice["last_interstitial_at"], Now());
}

class NoNewPlayersItem : public SlotsFixture {
protected:
    NoNewPlayersItem() {
        EditEconomy([](json& e) { e["new_user_reward_iphone"]["offer"] = false; });
    }
};

TEST_F(NoNewPlayersItem, ANewPlayerIsNotOfferedItAndCannotClaimIt) {
    EXPECT_NE(player_.slots["new_user_reward_iphone"], 0);
    EXPECT_EQ(Send(player_, "item/iphone")["code"], 1007);
}

}  // namespace
}  // namespace gameserver::test
