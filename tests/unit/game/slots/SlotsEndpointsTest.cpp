// The slot endpoints against a stand-in server on loopback: the path and the
// parameters each sends, and what its answer changes.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <ostream>
#include <string>

#include "SlotsFixture.h"
#include "game/ads/InterstitialAdManager.h"
#include "game/core/ConstantsTool.h"
#include "support/CaseNames.h"
#include "support/LoopbackServer.h"

namespace {

using game::JsonValue;
using game::SlotsManager;

// Answers every POST under /api/ with one canned text and keeps the first request after each Send
// for comparison. Send waits until the answer has been worked through, so tests can check the
// player's data right after it.
class SlotsEndpointsTest : public slotstest::SlotsFixture {
protected:
    void SetUp() override {
        SlotsFixture::SetUp();
        // The handler runs on the server's thread while the test thread sets and reads the same
        // members, so both sides hold the mutex.
        stub_.Routes().Post(R"(/api/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (path_.empty()) {  // the first request after Send; what its answer leads to is not looked at
                // The captured part follows the prefix: a request to /api/slots/add is kept as
                // slots/add, the form the cases are written in.
                path_ = req.matches[1];
                body_ = JsonValue::parse(req.body);
            }
            res.set_header("Connection", "close");
            res.set_content(answer_, "application/json");
        });
        stub_.Start();
        // Replaces the closed port that the base SetUp configured, where every request would be
        // refused.
        game::ConstantsTool::Settings().Set("server.url", stub_.Url("/api/"));
        Login(0, {});
    }

    void TearDown() override {
        // The server is declared before the mutex and the strings and so is destroyed after them;
        // stopping it here keeps its handler from using them once they are gone.
        stub_.Stop();
        SlotsFixture::TearDown();
    }

    // Both counts matter: with no request active, engine tasks may still be running, and the test
    // would look at the results too early.
    bool Settled() { return engine::Http::Shared().ActiveCount() == 0 && Engine().Tasks().Count() == 0; }

    // Sends with the stand-in answering `answer`; gives the path and body of the request.
    // The request layer sends every parameter as text.
    std::pair<std::string, JsonValue> Send(const std::function<void()>& request, const std::string& answer) {
        {
            // The lock ends with this block, before the request goes out, so the handler can take
            // it. Clearing the path arms the recording again; the body is left alone, so if
            // nothing is sent an empty path comes back with the previous body.
            std::lock_guard<std::mutex> lock(mutex_);
            answer_ = answer;
            path_.clear();
        }
        request();
        EXPECT_TRUE(RunUntil([this] { return Settled(); }));
        std::lock_guard<std::mutex> lock(mutex_);
        return {path_, body_};
    }

    testsupport::LoopbackServer stub_;
    std::mutex mutex_;
    std::string path_;
    JsonValue body_;
    std::string answer_;
};

struct EndpointCase {
    std::string name;
    // Receives the slots manager of the running test; the interstitial case ignores it and goes
    // through the APIManager.
    std::function<void(SlotsManager&)> call;
    std::string path;
    // Values are written as text even for numbers: buying with the argument 2 must send "2".
    JsonValue params;  // what the request must carry besides the common ones
};

void PrintTo(const EndpointCase& c, std::ostream* out) { *out << c.name; }

class Endpoint : public SlotsEndpointsTest, public ::testing::WithParamInterface<EndpointCase> {};

TEST_P(Endpoint, SendsItsPathWithItsParameters) {
    const auto& c = GetParam();
    // A success with empty data, which also shows that each call copes with an answer that brings
    // nothing to apply.
    auto [path, body] = Send([this, &c] { c.call(*slots_); }, R"({"code":0,"data":{}})");
    EXPECT_EQ(path, c.path);
    // Only the listed parameters are compared, so a request may carry more, and a case with an
    // empty object checks just the path and the signature.
    for (auto it = c.params.begin(); it != c.params.end(); ++it) {
        // Stops the test with the key's name, where reading a missing key would throw.
        ASSERT_TRUE(body.contains(it.key())) << it.key();
        EXPECT_EQ(body.at(it.key()), it.value()) << it.key();
    }
    EXPECT_TRUE(body.contains("signature"));
}

const JsonValue kTriple = JsonValue::parse(R"({"network_id":"id_1","network_name":"net","network_worth":"0.3"})");

// Argument order differs between the calls: most ad calls take the id before the name, while the
// locked theme takes the name first. Distinct values make a swap visible. The type "3" of the
// organic ad is not passed in; the call adds it itself.
INSTANTIATE_TEST_SUITE_P(
    Paths, Endpoint,
    ::testing::Values(
        EndpointCase{"more spins by ad", [](SlotsManager& m) { m.RequestAddSlots("id_1", "net", "0.3"); },
                     "slots/add", kTriple},
        EndpointCase{"wheel spin", [](SlotsManager& m) { m.SyncSpin("id_1", "net", "0.3"); }, "span/reward",
                     kTriple},
        EndpointCase{"locked theme by ad",
                     [](SlotsManager& m) { m.WatchAd_EnterSlots("net", "id_1", 7, nullptr, nullptr); },
                     "slots/new_life", JsonValue::parse(R"({"network_name":"net","network_id":"id_1","slots_id":"7"})")},
        EndpointCase{"spins bought with chips", [](SlotsManager& m) { m.OrganicBuy(2, nullptr, nullptr); },
                     "slots/organic_add", JsonValue::parse(R"({"type":"2"})")},
        EndpointCase{"organic spins by ad", [](SlotsManager& m) { m.OrganicVideo("id_1", "net", "0.3"); },
                     "slots/organic_video",
                     JsonValue::parse(R"({"network_id":"id_1","network_name":"net","network_worth":"0.3","type":"3"})")},
        EndpointCase{"new player prize", [](SlotsManager& m) { m.RequestNewPlayerReward(nullptr, nullptr); },
                     "item/iphone", JsonValue::object()},
        EndpointCase{"ticker", [](SlotsManager& m) { m.RequestTickerInfo(); }, "ticker/info", JsonValue::object()},
        EndpointCase{"extra spins sync", [](SlotsManager& m) { m.ForceSyncMainSlots("id_1", "net", "0.3"); },
                     "slots/reward", kTriple},
        EndpointCase{"interstitial report",
                     [](SlotsManager&) { game::APIManager::Instance()->PostInterstitialAd(502, "id_1", "net", "0.3"); },
                     "slots/inter",
                     JsonValue::parse(R"({"network_id":"id_1","network_name":"net","network_worth":"0.3","type":"502"})")}),
    testsupport::NameField{});

TEST_F(SlotsEndpointsTest, AWheelSpinAnswerReplacesTheSlotRecordAndTheWheelItems) {
    // Login left every theme with no spins, so the single spin read below can only come from this
    // answer.
    Send([this] { slots_->SyncSpin("FirstFree", "kelo_network", "0.0"); },
         R"({"code":0,"data":{"info":{"status":[1,1,1,1,1,1,1,1,1,1,1,1],"total_play_span":1},)"
         R"("item_info":[{"type":5,"amount":2}],"balance":{"chips":77,"money":0.25}}})");
    auto& player = Api().PlayerData();
    EXPECT_EQ(player.GetSlotsSpinCount(4), 1);
    EXPECT_EQ(player.GetSpinItemAmount(5), 2);
    EXPECT_EQ(game::GameData::Chips(), 77);
    EXPECT_FLOAT_EQ(game::GameData::Money(), 0.25f);
}

TEST_F(SlotsEndpointsTest, ALockedThemeAnswerRunsTheSharedCashInfoBeforeTheCallersHandler) {
    // Starts at a value no balance here has, so a handler that never ran is told apart from one
    // that saw zero chips.
    int chipsSeenByCaller = -1;
    Send(
        [&] {
            slots_->WatchAd_EnterSlots(
                "net", "id", 3, [&](const JsonValue&) { chipsSeenByCaller = game::GameData::Chips(); }, nullptr);
        },
        R"({"code":0,"data":{"balance":{"chips":321,"money":0},"new_life_ad":4}})");
    // Holds only if the new balance was stored before the caller's handler ran; the other order
    // would show the old chips.
    EXPECT_EQ(chipsSeenByCaller, 321);
}

// Theme 13 lies past the twelve themes of the login record. The result is read without waiting, so
// the failure handler must run inside the call, and the null return tells that no request was
// started.
TEST_F(SlotsEndpointsTest, AnUnknownThemeSendsNothingAndTakesTheCallersFailurePath) {
    long failed = 0;
    auto sent = slots_->WatchAd_EnterSlots("net", "id", 13, nullptr, [&](long code, const std::string&) { failed = code; });
    EXPECT_EQ(sent, nullptr);
    EXPECT_EQ(failed, 1000);
}

TEST_F(SlotsEndpointsTest, AFailedMoreSpinsRequestOpensTheConnectionLostDialog) {
    // The transfer itself succeeds; the nonzero code in the answer is what makes it a failure.
    Send([this] { slots_->RequestAddSlots("id", "net", "0.1"); }, R"({"code":1002,"message":"no"})");
    EXPECT_EQ(connectionLost, 1);
    // A failed request must not leave the player marked as having watched a video ad.
    EXPECT_FALSE(slots_->InterstitialAd().IsWatchedVideoAD);
}

}  // namespace
