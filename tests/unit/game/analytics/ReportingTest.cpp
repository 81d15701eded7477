/*
 * Follows events from GameTool to two files, one written by analytics and one by attribution.
 * Attribution takes events at once, while analytics takes them only after its dependency check has
 * succeeded and ThirdHelper knows the result. Other tests cover events and tags that arrive inside
 * a server answer, and InstallAnalytics, which connects hooks, signals and ThirdHelper. Order
 * matters: settings are applied before the services start, and analytics events are expected only
 * after the services have settled.
 */
#include <regex>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "game/analytics/GameToolEvents.h"
#include "game/core/MainThread.h"
#include "game/server/AnalyticsHooks.h"

namespace {

using analyticstest::AnalyticsTest;
using testsupport::ReadJsonLines;
using Names = std::vector<std::string>;

// Starts the services as at launch and lets the analytics answer arrive.
void StartServicesAndSettle(engine::Engine& engine, const platform::DesktopServices& desktop) {
    engine.SceneRoot().CreateChild("main").AddComponent<game::MainThread>();
    engine.SceneRoot().CreateChild("third").AddComponent<game::ThirdHelper>();
    // Waiting covers only the check itself. Its result is handed over while frames run, so without
    // the two frames below the ready flag could still be false.
    desktop.analytics->WaitForDependencyCheck();
    engine.RunFrames(2);
}

TEST_F(AnalyticsTest, BeforeAnalyticsIsReadyEventsReachOnlyAttribution) {
    game::GameTool::SendEvent("Lotto_enter", "ignored value");
    EXPECT_EQ(AttributionEvents(), (Names{"Lotto_enter"}));
    EXPECT_TRUE(AnalyticsEvents().empty());
}

TEST_F(AnalyticsTest, ReadyAnalyticsReportsGameStartAndThenEveryEventToBothFiles) {
    StartServicesAndSettle(Engine(), Desktop());
    ASSERT_TRUE(game::ThirdHelper::mInitFireBaseSuccess);
    game::GameTool::SendEvent("Dice_enter");
    // The test does not send Game_start itself; it is reported when analytics becomes ready and
    // therefore comes before Dice_enter in both files.
    EXPECT_EQ(AnalyticsEvents(), (Names{"Game_start", "Dice_enter"}));
    EXPECT_EQ(AttributionEvents(), (Names{"Game_start", "Dice_enter"}));
}

TEST_F(AnalyticsTest, UnavailableAnalyticsStaysOff) {
    // Has to come before the services start, because the dependency check runs then.
    UseSettings({{"analytics", {{"available", false}}}});
    StartServicesAndSettle(Engine(), Desktop());
    EXPECT_FALSE(game::ThirdHelper::mInitFireBaseSuccess);
    game::GameTool::SendEvent("Dice_enter");
    EXPECT_TRUE(AnalyticsEvents().empty());
    // Game_start is missing here too, so it depends on analytics being ready and not just on the
    // services having started.
    EXPECT_EQ(AttributionEvents(), (Names{"Dice_enter"}));
}

TEST_F(AnalyticsTest, EventLinesCarryLocalTimeSdkNameAndValues) {
    // The revenue is passed and written as text, so its digits come through unchanged.
    game::GameTool::SendAfPurchase("0.01234");
    auto lines = ReadJsonLines(AttributionFile());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("sdk"), "attribution");
    EXPECT_EQ(lines[0].at("event"), "af_purchase");
    EXPECT_EQ(lines[0].at("values"),
              (nlohmann::json{{"af_currency", "USD"}, {"af_revenue", "0.01234"}, {"af_quantity", "1"}}));
    // The time needs a numeric offset, as in 2026-12-01T08:30:00+02:00; a time ending in "Z" would
    // not match.
    std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)");
    EXPECT_TRUE(std::regex_match(lines[0].at("time").get<std::string>(), iso)) << lines[0].at("time");
}

TEST_F(AnalyticsTest, ServerPushedEventsAreReportedInArrayOrder) {
    // The request is created but not sent; handing it to RequestSuccess together with a ready
    // envelope runs the answer handling without a server.
    auto request = Api().CreateRequest("slots/reward", game::APIManager::method_post);
    game::JsonValue envelope = {{"code", 0},
                                {"time", 0},
                                {"data", game::JsonValue::object()},
                                {"event", {"Blitz_upgrade", "Dice_get_key", "Blitz_upgrade"}}};
    Api().RequestSuccess(*request, envelope);
    // A name that occurs twice in the array is reported twice, in its own place; duplicates are
    // not merged.
    EXPECT_EQ(AttributionEvents(), (Names{"Blitz_upgrade", "Dice_get_key", "Blitz_upgrade"}));
}

TEST_F(AnalyticsTest, ServerPushedTagsReachThePushService) {
    auto request = Api().CreateRequest("slots/reward", game::APIManager::method_post);
    game::JsonValue envelope = {
        {"code", 0}, {"time", 0}, {"data", game::JsonValue::object()}, {"tag", {{"level", "3"}, {"vip", "no"}}}};
    Api().RequestSuccess(*request, envelope);
    EXPECT_EQ(Desktop().push->Tags(), (std::map<std::string, std::string>{{"level", "3"}, {"vip", "no"}}));
}

TEST_F(AnalyticsTest, StartUpGrantsNotificationsAndStartsPush) {
    StartServicesAndSettle(Engine(), Desktop());
    EXPECT_TRUE(Desktop().push->Started());
    EXPECT_TRUE(Desktop().push->Subscribed());
    // The hook gives 2 once the services have started, and 0 when there are no services, as
    // WithoutServicesEveryCallIsSkipped expects.
    EXPECT_EQ(game::AnalyticsHooks::Get().notificationPermission(), 2);
}

}  // namespace

namespace {

using analyticstest::AnalyticsTest;

TEST_F(AnalyticsTest, InstallAnalyticsStartsTheServicesAndFillsTheChainSteps) {
    // Hooks and signals are emptied first, so whatever is found afterwards was put there by
    // InstallAnalytics.
    game::AnalyticsHooks::Get() = {};
    game::GameData::Hooks() = {};
    game::GameData::Signals().DisconnectAll();
    game::InstallAnalytics();
    EXPECT_NE(game::ThirdHelper::Instance(), nullptr);
    EXPECT_EQ(Desktop().attribution->StartCount(), 1);
    EXPECT_TRUE(Desktop().push->Started());
    EXPECT_TRUE(game::AnalyticsHooks::Get().sendEvent && game::AnalyticsHooks::Get().postFlyerID && game::AnalyticsHooks::Get().postAFOrganic &&
                game::AnalyticsHooks::Get().setPushTag && game::AnalyticsHooks::Get().notificationPermission);
    auto& signals = game::GameData::Signals();
    // Reads the four counts afresh on each call, so the same check can be made before and after
    // the second installation. A doubled connection would show as 2 and would mean that each
    // change is reported twice.
    auto reportersConnected = [&signals] {
        return std::vector<std::size_t>{signals.chipsChanged.SlotCount(), signals.moneyChanged.SlotCount(),
                                        signals.onlineTimeChanged.SlotCount(),
                                        signals.firstDaySpinsChanged.SlotCount()};
    };
    EXPECT_EQ(reportersConnected(), (std::vector<std::size_t>{1, 1, 1, 1}));
    // A second call keeps the one ThirdHelper and the one set of reporters.
    auto* helper = game::ThirdHelper::Instance();
    game::InstallAnalytics();
    EXPECT_EQ(game::ThirdHelper::Instance(), helper);
    EXPECT_EQ(reportersConnected(), (std::vector<std::size_t>{1, 1, 1, 1}));
}

TEST_F(AnalyticsTest, WithoutServicesEveryCallIsSkipped) {
    // Removes the services before installing, so the hooks are filled with nothing behind them.
    // ThirdHelper is still created, and every call has to return quietly with an empty id or 0.
    game::ThirdSdks::Reset();
    game::InstallAnalytics();
    game::GameTool::SendEvent("Dice_enter");
    game::GameTool::SendAfPurchase("0.5");
    game::AnalyticsHooks::Get().setPushTag("level", "3");
    EXPECT_EQ(game::AnalyticsHooks::Get().notificationPermission(), 0);
    EXPECT_EQ(game::GameTool::GetAppsFlyerId(), "");
    EXPECT_NE(game::ThirdHelper::Instance(), nullptr);
    // The files must not even exist, which is stricter than finding no events in them.
    EXPECT_FALSE(std::filesystem::exists(AttributionFile()));
    EXPECT_FALSE(std::filesystem::exists(AnalyticsFile()));
    // The fixture still holds its own push service after the reset, so it can be asked whether the
    // tag reached it.
    EXPECT_TRUE(Desktop().push->Tags().empty());
}

}  // namespace
