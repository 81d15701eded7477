// The message inbox against the reference server.
#include "ClientServerFixture.h"
#include "game/server/AdsHooks.h"

namespace integration {
namespace {

using game::GameData;

class Inbox : public ClientServerFixture {
protected:
    int UserId() { return api_->PlayerData().LoginData().user_id; }

    // The message is copied before user_id is added, so the caller's object stays as it was. Needs
    // a finished login, because the id comes from the client's own login record.
    void Post(const nlohmann::json& message) {
        nlohmann::json input = message;
        input["user_id"] = UserId();
        Admin("message", input);
    }

    void FetchAndSettle() {
        // A second later: the same request within one second is a repeat the server answers from its store.
        clock_->now += 1;
        api_->GetMessage();
        Settle();
    }
};

TEST_F(Inbox, WebCashIsMarkedAndItsBalanceReachesGameData) {
    StartServer();
    StartClient();
    ASSERT_TRUE(LoginToConfig());
    Settle();
    int chipsBefore = GameData::Chips();
    // The extra braces make items an array holding one object; without them the JSON library would
    // build a plain object from the pairs.
    Post({{"type", "web_cash"}, {"items", {{{"type", 2}, {"amount", 250}}}}});
    FetchAndSettle();
    // The prefix limits the count to requests going out, since the path alone is also logged when
    // an answer arrives.
    EXPECT_EQ(CountLog("开始发出请求: " + server_->ApiUrl() + "message/mark"), 1);
    EXPECT_EQ(GameData::Chips(), chipsBefore + 250);

    FetchAndSettle();  // marked messages do not come back
    // The log still holds the first mark, so an unchanged total of 1 means that the second fetch
    // sent none.
    EXPECT_EQ(CountLog("开始发出请求: " + server_->ApiUrl() + "message/mark"), 1);
}

TEST_F(Inbox, OfferwallTaskInGroupBIsStoredAndShown) {
    StartServer();
    StartClient();
    ASSERT_TRUE(LoginToConfig());
    Settle();
    api_->PlayerData().LoginData().abtest_tags.offerwall = "B";
    int shownAmount = -1;
    std::function<void()> claim;
    // Takes the place of the reward dialog: it records the amount and holds back the claim
    // callback, so the test decides when the player claims. It writes to locals by reference and
    // must not be called after the test body ends.
    game::AdsHooks::Get().openSlotsRewardDialog = [&](int amount, const std::string&, std::function<void()> c) {
        shownAmount = amount;
        claim = std::move(c);
    };
    Post({{"type", "tapjoy_task"}, {"data", {{"slots", 3}}}});
    FetchAndSettle();
    EXPECT_TRUE(api_->CurrentOfferWall().has_reward);
    EXPECT_EQ(api_->CurrentOfferWall().reward_amount, 3);
    EXPECT_EQ(shownAmount, 3);
    EXPECT_EQ(CountLog("message/mark"), 0);  // marked only when claimed

    // Calling an empty std::function throws, so the test stops here if the dialog was never
    // opened.
    ASSERT_TRUE(claim);
    claim();
    Settle();
    EXPECT_EQ(CountLog("开始发出请求: " + server_->ApiUrl() + "message/mark"), 1);
    EXPECT_FALSE(api_->CurrentOfferWall().has_reward);  // the answer carries slots_info
}

TEST_F(Inbox, MarkingGivesTheRequestSoTheCallerCanFollowItToItsAnswer) {
    StartServer();
    StartClient();
    ASSERT_TRUE(LoginToConfig());
    Settle();
    api_->PlayerData().LoginData().abtest_tags.offerwall = "B";
    // This dialog drops its claim callback, so the mark sent by hand below is the only one.
    game::AdsHooks::Get().openSlotsRewardDialog = [](int, const std::string&, std::function<void()>) {};
    Post({{"type", "tapjoy_task"}, {"data", {{"slots", 2}}}});
    FetchAndSettle();
    ASSERT_TRUE(api_->CurrentOfferWall().has_reward);

    game::APIRequestPtr mark = api_->MarkMessage(api_->CurrentOfferWall().msg_id);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->api, game::APIManager::MSG_MSG_MARK);
    // With the default "", a missing message_id shows up as a failed comparison instead of an
    // exception.
    EXPECT_EQ(mark->forms.value("message_id", ""), api_->CurrentOfferWall().msg_id);
    bool answered = false;
    // Added before Settle lets the answer in; it joins the manager's handler on the same request
    // and does not replace it.
    mark->AddSuccessedHandler([&answered](const game::JsonValue&) { answered = true; });
    Settle();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(api_->CurrentOfferWall().has_reward) << "the manager's own handler ran first";
}

TEST_F(Inbox, OfferwallTaskOutsideGroupBIsIgnored) {
    StartServer();
    StartClient();
    ASSERT_TRUE(LoginToConfig());
    Settle();
    api_->PlayerData().LoginData().abtest_tags.offerwall = "A";
    Post({{"type", "adjoe_task"}, {"data", {{"slots", 3}}}});
    FetchAndSettle();
    EXPECT_FALSE(api_->CurrentOfferWall().has_reward);
}

TEST_F(Inbox, FailedPayoutIsMarkedSilently) {
    StartServer();
    StartClient();
    ASSERT_TRUE(LoginToConfig());
    Settle();
    bool shown = false;
    // Both hooks set the same flag, so one check covers the reward dialog and the tips. The
    // connectionLost_ check covers the connection dialog.
    game::AdsHooks::Get().openSlotsRewardDialog = [&](int, const std::string&, std::function<void()>) { shown = true; };
    game::ServerHooks::Get().openTips = [&](const std::string&) { shown = true; };
    Post({{"type", "pix_cash_fail"}});
    FetchAndSettle();
    EXPECT_EQ(CountLog("开始发出请求: " + server_->ApiUrl() + "message/mark"), 1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(connectionLost_, 0);
}

}  // namespace
}  // namespace integration
