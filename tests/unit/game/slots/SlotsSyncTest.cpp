// The sync queue driven by a visit, against canned answers of a stand-in
// server on loopback: the spins are queued in play order and persisted, the
// end of the visit sends them, the answer confirms them; a plain sync that
// fails after its retries leaves the queue whole and clears its in-flight
// marker, so the next sync sends the same batches again.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "SlotsFixture.h"
#include "game/core/ConstantsTool.h"
#include "support/CaseNames.h"
#include "support/LoopbackServer.h"

namespace {

using game::JsonValue;
using slotstest::Reward;

// An answer of the stand-in: HTTP status and body.
struct CannedAnswer {
    int status = 200;
    std::string body;
};

// "slots/reward" answered with the queue's confirmation: two spins left on every theme.
std::string Confirmation(long syncTimes) {
    return R"({"code":0,"time":1800000000,"data":{"balance":{"chips":4321,"money":1.5},"info":{"status":[2,2,2,2,2,2,2,2,2,2,2,2],)"
           R"("rewards":[{"order":2,"type":2,"amount":10}],"sync_times":)" +
           std::to_string(syncTimes) + "}}}";
}

class SlotsSyncTest : public slotstest::SlotsFixture {
protected:
    void SetUp() override {
        SlotsFixture::SetUp();
        stub_.Routes().Post("/api/slots/reward", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            bodies_.push_back(JsonValue::parse(req.body));
            paths_.push_back("slots/reward");
            released_.wait(lock, [this] { return !holding_; });
            CannedAnswer answer = answers_.empty() ? fallback_ : answers_.front();
            if (!answers_.empty()) {
                answers_.erase(answers_.begin());
            }
            res.status = answer.status;
            res.set_header("Connection", "close");  // no idle connection keeps the stand-in from stopping
            res.set_content(answer.body, "application/json");
        });
        for (std::string path : {"span/reward", "item/iphone"}) {
            stub_.Routes().Post("/api/" + path, [this, path](const httplib::Request&, httplib::Response& res) {
                std::lock_guard<std::mutex> lock(mutex_);
                paths_.push_back(path);
                res.set_header("Connection", "close");
                res.set_content(R"({"code":0,"time":1800000000,"data":{}})", "application/json");
            });
        }
        stub_.Start();
        game::ConstantsTool::Settings().Set("server.url", stub_.Url("/api/"));
    }

    void TearDown() override {
        Release();
        stub_.Stop();
        SlotsFixture::TearDown();
    }

    void Answer(std::vector<CannedAnswer> answers, CannedAnswer fallback) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_ = std::move(answers);
        fallback_ = std::move(fallback);
    }

    std::vector<JsonValue> Bodies() {
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_;
    }

    // The paths asked, in the order they came.
    std::vector<std::string> Paths() {
        std::lock_guard<std::mutex> lock(mutex_);
        return paths_;
    }

    // The stand-in keeps the answers of "slots/reward" until they are released.
    void Hold() {
        std::lock_guard<std::mutex> lock(mutex_);
        holding_ = true;
    }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            holding_ = false;
        }
        released_.notify_all();
    }

    // A sync on its way while the theme still has spins: its cool-down stamp has passed.
    void SendASyncMidVisit() {
        Api().PlayerData().LoginData().slots_info.timestamp = Api().GetServerTime() - 1;
        game::APIRequestPtr sent;
        ASSERT_TRUE(slots_->TryToSyncGame(sent));
        ASSERT_TRUE(RunUntil([this] { return Paths().size() == 1; }));
    }

    // The batches a request carried.
    static JsonValue SentBatches(const JsonValue& body) {
        return body.contains("slots_info") ? JsonValue::parse(body.at("slots_info").get<std::string>())
                                           : JsonValue::array();
    }

    bool SyncSettled() {
        return !Api().InFlightSync() && engine::Http::Shared().ActiveCount() == 0 && Engine().Tasks().Count() == 0;
    }

    // Plays a visit of two spins on theme 5 to its end on the wheel.
    void PlayAVisitOfTwoSpins() {
        Login(2, {Reward(3, 50), Reward(1, 0)});
        OpenOn(5);
        ASSERT_TRUE(SpinToTheEnd());
        ASSERT_TRUE(SpinToTheEnd());
    }

    testsupport::LoopbackServer stub_;
    std::mutex mutex_;
    std::vector<JsonValue> bodies_;
    std::vector<std::string> paths_;
    bool holding_ = false;
    std::condition_variable released_;
    std::vector<CannedAnswer> answers_;
    CannedAnswer fallback_{200, Confirmation(0)};
};

TEST_F(SlotsSyncTest, AVisitQueuesItsSpinsInPlayOrderAndPersistsEachBeforeAnyRequest) {
    Login(2, {Reward(3, 50), Reward(1, 0)});
    OpenOn(5);
    ASSERT_TRUE(SpinToTheEnd());
    auto stored = game::ServerSyncData::Load();
    EXPECT_EQ(stored.cache.data, std::vector<int>{5});
    ASSERT_EQ(stored.cache.multiple_info.size(), 1U);
    EXPECT_FALSE(stored.cache.multiple_info[0].network_name.has_value());
    EXPECT_TRUE(Bodies().empty());  // spins left: nothing is sent yet
}

TEST_F(SlotsSyncTest, TheEndOfTheVisitSendsTheQueueAndTheAnswerConfirmsIt) {
    PlayAVisitOfTwoSpins();
    EXPECT_EQ(visit.wheelOpenings, 1);
    EXPECT_EQ(game::GameData::SpinCount(), 1);
    EXPECT_EQ(game::GameData::TotalSlots(), 1);
    ASSERT_TRUE(RunUntil([this] { return SyncSettled() && !Bodies().empty(); }));

    auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 1U);
    auto batches = SentBatches(bodies[0]);
    ASSERT_EQ(batches.size(), 1U);
    EXPECT_EQ(batches[0].at("id"), 0);
    EXPECT_EQ(batches[0].at("data"), JsonValue::parse("[5,5]"));
    EXPECT_EQ(batches[0].at("multiple_info"),
              JsonValue::parse(R"([{"network_name":null,"network_id":null},{"network_name":null,"network_id":null}])"));

    auto& queue = Api().SyncData();
    EXPECT_TRUE(queue.sycnDataItems.empty());
    EXPECT_EQ(queue.cache.id, 1);
    EXPECT_EQ(Api().PlayerData().GetSlotsSpinCount(5), 2);  // slots_info replaced by the answer's
    EXPECT_EQ(game::GameData::Chips(), 4321);
    EXPECT_TRUE(game::ServerSyncData::Load().sycnDataItems.empty());
}

TEST_F(SlotsSyncTest, SaysWhichBatchesItSendsAndTheAnsweredBalanceBesideTheClientsOwn) {
    PlayAVisitOfTwoSpins();
    ASSERT_TRUE(RunUntil([this] { return SyncSettled() && !Bodies().empty(); }));
    EXPECT_EQ(log.LinesWith("slots/reward sends"), std::vector<std::string>{">>>>>slots/reward sends batches [0]"});
    // The visit paid 50 chips; the client held them when the answer came.
    EXPECT_EQ(log.LinesWith("slots/reward answer"),
              std::vector<std::string>{">>>>>slots/reward answer balance 4321 chips, 1.50 money, sync_times 0; "
                                       "the client had 50 chips, 0.00 money"});
}

// An answer built before a spin was paid would put the spin's reward and
// round back and take its win away; a wheel or prize request sent meanwhile
// would be answered before it and then undone by it.
TEST_F(SlotsSyncTest, ASpinThatStopsWhileASyncIsOnItsWayIsPaidOnTheRecordOfItsAnswer) {
    Login(6, {Reward(4, 50), Reward(1, 0)});
    OpenOn(3);
    Hold();
    SendASyncMidVisit();
    slots_->SetIsSlotsAct(true);
    slots_->RewardSlots(3, 50);
    RunSeconds(0.5);
    EXPECT_EQ(game::GameData::Chips(), 0) << "not paid while the answer is on its way";
    EXPECT_TRUE(Api().SyncData().cache.data.empty());

    Release();
    ASSERT_TRUE(RunUntil([this] { return !slots_->IsSlotsAct() && SyncSettled(); }));
    EXPECT_EQ(game::GameData::Chips(), 4321 + 50) << "paid on top of the answered balance";
    EXPECT_EQ(Api().PlayerData().GetSlotsSpinCount(3), 1) << "counted down from the answer's two";
    EXPECT_EQ(Api().SyncData().cache.data, std::vector<int>{3});
}

TEST_F(SlotsSyncTest, TheWheelsAndTheNewPlayersRequestsGoOutAfterTheAnswerOfASyncOnItsWay) {
    Login(6, {Reward(1, 0)});
    Hold();
    SendASyncMidVisit();
    slots_->SyncSpin("FirstFree", "kelo_network", "0.0");
    slots_->RequestNewPlayerReward(nullptr, nullptr);
    RunSeconds(0.5);
    EXPECT_EQ(Paths(), std::vector<std::string>{"slots/reward"}) << "nothing else goes out meanwhile";

    Release();
    ASSERT_TRUE(RunUntil([this] { return Paths().size() == 3 && SyncSettled(); }));
    auto later = Paths();
    later.erase(later.begin());
    std::sort(later.begin(), later.end());  // the two go out together, in either order
    EXPECT_EQ(later, (std::vector<std::string>{"item/iphone", "span/reward"}));
}

struct FailureCase {
    std::string name;
    CannedAnswer answer;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailedSync : public SlotsSyncTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedSync, ClearsTheInFlightMarkerAndTheNextSyncSendsTheSameBatches) {
    Answer({}, GetParam().answer);
    PlayAVisitOfTwoSpins();
    ASSERT_TRUE(RunUntil([this] { return SyncSettled(); }));
    auto& queue = Api().SyncData();
    ASSERT_EQ(queue.sycnDataItems.size(), 1U);
    EXPECT_EQ(queue.sycnDataItems[0].data, (std::vector<int>{5, 5}));
    std::size_t firstTries = Bodies().size();
    EXPECT_GE(firstTries, 1U);

    Answer({}, {200, Confirmation(0)});
    game::APIRequestPtr sent;
    EXPECT_TRUE(slots_->TryToSyncGame(sent));
    ASSERT_NE(sent, nullptr);
    ASSERT_TRUE(RunUntil([this] { return SyncSettled(); }));
    auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), firstTries + 1);
    EXPECT_EQ(SentBatches(bodies.back()), SentBatches(bodies.front()));
    EXPECT_TRUE(queue.sycnDataItems.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FailedSync,
    ::testing::Values(FailureCase{"server error", {500, R"({"code":1000})"}},
                      FailureCase{"failure code", {200, R"({"code":1002,"message":"bad"})"}},
                      FailureCase{"not json", {200, "<html>busy</html>"}}),
    testsupport::NameField{});

TEST_F(SlotsSyncTest, ASyncInFlightIsHandedBackInsteadOfASecondOne) {
    PlayAVisitOfTwoSpins();
    game::APIRequestPtr again;
    EXPECT_FALSE(slots_->TryToSyncGame(again));
    EXPECT_EQ(again, Api().InFlightSync());
    ASSERT_TRUE(RunUntil([this] { return SyncSettled(); }));
    EXPECT_EQ(Bodies().size(), 1U);
}

TEST_F(SlotsSyncTest, WhileTheThemeHasSpinsLeftASyncWaitsForTheCoolDownStamp) {
    Login(3, {});
    OpenOn(2);
    auto& slotsInfo = Api().PlayerData().LoginData().slots_info;
    game::APIRequestPtr sent;
    EXPECT_FALSE(slots_->TryToSyncGame(sent));  // no stamp
    slotsInfo.timestamp = Api().GetServerTime() + 60;
    EXPECT_FALSE(slots_->TryToSyncGame(sent));  // time remains
    EXPECT_EQ(sent, nullptr);
    slotsInfo.timestamp = Api().GetServerTime() - 1;
    EXPECT_TRUE(slots_->TryToSyncGame(sent));
    EXPECT_NE(sent, nullptr);
    EXPECT_EQ(slotsInfo.timestamp, 0);
    ASSERT_TRUE(RunUntil([this] { return SyncSettled(); }));
    ASSERT_EQ(Bodies().size(), 1U);
    EXPECT_FALSE(Bodies()[0].contains("slots_info"));  // nothing queued: no list is sent
}

TEST_F(SlotsSyncTest, TheExtraSpinsAdChainedOntoASyncThatFailsSendsItselfAfterwards) {
    Answer({{500, "{}"}, {500, "{}"}, {500, "{}"}, {500, "{}"}}, {200, Confirmation(0)});
    Login(2, {Reward(1, 0), Reward(1, 0), Reward(2, 10)});
    SetGroup(&game::ABtextTag::main_slots_again, "B");
    OpenOn(6);
    ASSERT_TRUE(SpinToTheEnd());
    ASSERT_TRUE(SpinToTheEnd());
    ASSERT_TRUE(panel_->IsWatchAdOpen());  // two losing spins in group B: the offer
    game::APIRequestPtr plain;
    ASSERT_TRUE(slots_->TryToSyncGame(plain));

    auto chained = slots_->ForceSyncMainSlots("10009_net", "net", "0.1");
    EXPECT_EQ(chained, plain);
    ASSERT_TRUE(RunUntil([this] { return slots_->IsSlotsAct(); }));
    auto bodies = Bodies();
    ASSERT_GE(bodies.size(), 5U);
    EXPECT_FALSE(bodies.front().contains("network_id"));
    EXPECT_EQ(bodies.back().at("network_id"), "10009_net");
    EXPECT_EQ(bodies.back().at("network_worth"), "0.1");
    EXPECT_FALSE(panel_->IsWatchAdOpen());
    EXPECT_TRUE(slots_->IsAutoSlot());  // the granted spins run on their own
    EXPECT_EQ(connectionLost, 0);
}

TEST_F(SlotsSyncTest, AFailedExtraSpinsSyncEndsOnTheConnectionLostDialogAndKeepsTheQueue) {
    Answer({}, {500, "{}"});
    Login(1, {Reward(1, 0)});
    OpenOn(6);
    ASSERT_TRUE(SpinToTheEnd());
    ASSERT_TRUE(RunUntil([this] { return SyncSettled(); }));
    slots_->ForceSyncMainSlots("10009_net", "net", "0.1");
    ASSERT_TRUE(RunUntil([this] { return connectionLost > 0 && SyncSettled(); }));
    EXPECT_EQ(Api().SyncData().sycnDataItems.size(), 1U);
    EXPECT_EQ(Api().InFlightSync(), nullptr);
}

}  // namespace
