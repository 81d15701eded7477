// Answers the reference server never gives: a stand-in server on loopback
// answers the login chain with odd shapes, and the client must take the
// failure path without crashing or changing what it stored.
#include <string>
#include <vector>

#include "ClientServerFixture.h"
#include "support/LoopbackServer.h"

namespace integration {
namespace {

class OddAnswers : public ClientServerFixture {
protected:
    void SetUp() override {
        ClientServerFixture::SetUp();
        StartServer();  // gives the fixture a signing secret and a data folder
        stub_.Routes().Get("/api/upgrade/check", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"code":0,"data":{"upgrade":0},"time":1800000000})", "application/json");
        });
        stub_.Routes().Post("/api/user/guest", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(guestAnswer_, "application/json");
        });
        stub_.Start();
    }

    void TearDown() override {
        stub_.Stop();
        ClientServerFixture::TearDown();
    }

    testsupport::LoopbackServer stub_;
    std::string guestAnswer_;
};

TEST_F(OddAnswers, LoginAnswersThatDoNotMapTakeTheFailurePath) {
    const std::vector<std::string> answers = {
        R"({"code":0,"data":{"user_id":"not a number","authorization":"t"}})",
        R"({"code":0,"data":{"balance":[1,2,3]}})",
        R"({"code":0,"data":{"slots_info":{"rewards":"many"}}})",
        R"({"code":0,"data":"just text"})",
        R"({"code":"0","data":{}})",
        R"([1,2,3])",
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer);
        guestAnswer_ = answer;
        RestartClient([] { game::GameData::SetChips(77); });
        // The client talks to the stand-in instead of the reference server.
        game::ConstantsTool::Settings().Set("server.url", stub_.Url("/api/"));
        api_->UpgradeCheck();
        ASSERT_TRUE(RunUntil([this] { return connectionLost_ > 0; }));
        EXPECT_NE(api_->API_State(), game::APIState::config);
        EXPECT_TRUE(game::GameData::PlayerAuth().empty());
        EXPECT_EQ(game::GameData::Chips(), 77);
    }
}

}  // namespace
}  // namespace integration
