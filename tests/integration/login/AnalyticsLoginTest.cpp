// A guest login with event reporting installed: what the analytics and
// attribution stand-ins wrote, and what the server kept of the attribution
// facts and of the general back end's login.
#include <fstream>

#include "ClientServerFixture.h"
#include "game/analytics/AnalyticsInstall.h"
#include "game/analytics/ThirdSdks.h"
#include "game/core/MainThread.h"
#include "platform/desktop/DesktopServices.h"

namespace integration {
namespace {

std::vector<std::string> EventNames(const std::filesystem::path& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object()) {
            names.push_back(record.value("event", ""));
        }
    }
    return names;
}

// The events that came after the first "Game_start", balance thresholds only.
std::vector<std::string> ThresholdsAfterStart(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    bool started = false;
    for (const auto& name : names) {
        started = started || name == "Game_start";
        if (started && (name.rfind("Tokens_get_", 0) == 0 || name.rfind("coins_get_", 0) == 0)) {
            found.push_back(name);
        }
    }
    return found;
}

class AnalyticsLogin : public ClientServerFixture {
protected:
    void TearDown() override {
        game::ThirdSdks::Reset();
        ClientServerFixture::TearDown();
    }
};

TEST_F(AnalyticsLogin, GuestLoginReportsStartAndBalanceThresholdsAndTheServerKeepsTheFacts) {
    StartServer();
    extraSettings_ = {{"attribution.organic", false}, {"attribution.media_source", "loopback_ads"}};
    StartClient();
    engine_->SceneRoot().FindChild("Managers")->AddComponent<game::MainThread>();
    auto desktop =
        platform::DesktopServices::FromSettings(game::ConstantsTool::Settings(), engine::Prefs::Shared().DataDir());
    game::ThirdSdks::Use({desktop.analytics, desktop.attribution, desktop.crashReporter, desktop.push});
    game::InstallAnalytics();
    ASSERT_TRUE(LoginToConfig());
    ASSERT_TRUE(RunUntil([this] { return HasLog("attribution ids posted"); }));
    Settle();

    auto dataDir = engine::Prefs::Shared().DataDir();
    auto analytics = EventNames(dataDir / "analytics.jsonl");
    auto attribution = EventNames(dataDir / "attribution.jsonl");
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "Game_start"), 1);

    // The login balance (chips from the economy) crosses its thresholds in ascending order, after the start.
    int chips = api_->PlayerData().LoginData().balance.chips;
    ASSERT_GE(chips, 1000);
    auto thresholds = ThresholdsAfterStart(analytics);
    ASSERT_FALSE(thresholds.empty());
    EXPECT_EQ(thresholds.front(), "Tokens_get_1000");
    EXPECT_EQ(ThresholdsAfterStart(attribution), thresholds);

    // The server kept the attribution facts and the general back end's login.
    int userId = api_->PlayerData().LoginData().user_id;
    auto player = Admin("player", {{"user_id", userId}});
    auto facts = player["data"]["state"]["attribution"];
    EXPECT_FALSE(facts.value("appsflyer_id", "").empty()) << player.dump();
    auto general = Admin("general", {{"user_id", userId}});
    EXPECT_FALSE(general["data"]["logins"].empty()) << general.dump();
}

}  // namespace
}  // namespace integration
