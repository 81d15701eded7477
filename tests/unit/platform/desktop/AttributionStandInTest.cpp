#include "platform/desktop/AttributionStandIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StandInTestSupport.h"
#include "engine/Settings.h"
#include "engine/Timers.h"

namespace {

using standintest::IndiaClock;
using standintest::ReadRawLines;
using standintest::TempDir;

// Collects what the attribution stand-in delivers.
struct Deliveries {
    std::vector<std::string> successes;
    std::vector<std::string> failures;

    platform::ConversionListener Listener() {
        platform::ConversionListener listener;
        listener.onConversionDataSuccess = [this](const std::string& text) { successes.push_back(text); };
        listener.onConversionDataFail = [this](const std::string& text) { failures.push_back(text); };
        return listener;
    }
};

platform::AttributionStandIn::Options OptionsFrom(const nlohmann::json& values,
                                                  const std::filesystem::path& dataDir = {}) {
    return platform::AttributionStandIn::FromSettings(engine::Settings(values), dataDir);
}

TEST(AttributionStandInTest, DeviceIdIsKeptInTheDataFolder) {
    TempDir dir;
    std::string first;
    {
        platform::AttributionStandIn attribution(platform::AttributionStandIn::FromSettings({}, dir.Path()));
        first = attribution.GetDeviceId();
    }
    platform::AttributionStandIn again(platform::AttributionStandIn::FromSettings({}, dir.Path()));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(again.GetDeviceId(), first);
}

TEST(AttributionStandInTest, AMadeDeviceIdStartsWithTheInjectedClocksMilliseconds) {
    // The quarter second shows that milliseconds are kept: 1798005600.25 seconds becomes the
    // prefix 1798005600250.
    auto clock = std::make_shared<engine::ManualWallClock>(1798005600.25);
    platform::AttributionStandIn attribution(OptionsFrom(nlohmann::json::object()), {.wall = clock});
    const std::string id = attribution.GetDeviceId();
    // The prefix is 13 digits and a hyphen, 14 characters, and 19 more digits follow, so a whole
    // id has 33 characters.
    ASSERT_EQ(id.size(), std::string("1798005600250-").size() + 19) << id;
    EXPECT_EQ(id.rfind("1798005600250-", 0), 0u) << id;
    // The search starts at index 14, just past the hyphen, so that everything after it has to be a
    // digit.
    EXPECT_EQ(id.find_first_not_of("0123456789", 14), std::string::npos) << id;
}

TEST(AttributionStandInTest, EventLinesCarryTheInjectedTimeAndTheValues) {
    TempDir dir;
    platform::AttributionStandIn attribution(OptionsFrom(nlohmann::json::object(), dir.Path()),
                                             {.wall = IndiaClock()});
    // Events are written without Init or Start having been called; only conversion delivery
    // depends on those.
    attribution.SendEvent("af_purchase", {{"af_revenue", "0.5"}});
    EXPECT_EQ(ReadRawLines(dir.Path() / "attribution.jsonl"),
              (std::vector<std::string>{R"({"time":"2026-12-23T11:30:00+05:30","sdk":"attribution",)"
                                        R"("event":"af_purchase","values":{"af_revenue":"0.5"}})"}));
}

TEST(AttributionStandInTest, EveryStartDeliversAfterTheConfiguredFramesOfTheInjectedTimers) {
    engine::Timers frames;
    platform::AttributionStandIn attribution(
        OptionsFrom({{"attribution", {{"organic", false}, {"media_source", "ads_net"}, {"delay_frames", 2}}}}),
        {.frames = &frames});
    Deliveries deliveries;
    attribution.Init("", "", deliveries.Listener());
    attribution.Start();
    // With delay_frames at 2, the first tick after Start delivers nothing and the second one
    // delivers.
    frames.Tick(0, 0);
    EXPECT_TRUE(deliveries.successes.empty());
    frames.Tick(0, 0);
    ASSERT_EQ(deliveries.successes.size(), 1u);
    EXPECT_EQ(deliveries.successes[0], R"({"af_status":"Non-organic","media_source":"ads_net","is_first_launch":true})");

    attribution.Start();  // a restart delivers again, no longer as the first launch
    frames.Tick(0, 0);
    frames.Tick(0, 0);
    ASSERT_EQ(deliveries.successes.size(), 2u);
    EXPECT_EQ(deliveries.successes[1], R"({"af_status":"Non-organic","media_source":"ads_net","is_first_launch":false})");
}

TEST(AttributionStandInTest, NoDeliveryReachesAListenerAfterTheStandInIsGone) {
    engine::Timers frames;
    Deliveries deliveries;
    {
        platform::AttributionStandIn attribution(OptionsFrom(nlohmann::json::object()), {.frames = &frames});
        attribution.Init("", "", deliveries.Listener());
        attribution.Start();
    }
    for (int frame = 0; frame < 5; ++frame) {
        frames.Tick(0, 0);
    }
    EXPECT_TRUE(deliveries.successes.empty());
}

TEST(AttributionStandInTest, FailingConversionReachesTheFailureCallback) {
    platform::AttributionStandIn attribution(OptionsFrom({{"attribution", {{"fail", true}}}}));
    Deliveries deliveries;
    attribution.Init("", "", deliveries.Listener());
    attribution.Start();  // no engine runs: delivered at once
    EXPECT_TRUE(deliveries.successes.empty());
    EXPECT_EQ(deliveries.failures.size(), 1u);
}

TEST(AttributionStandInTest, StartBeforeInitDeliversNothing) {
    platform::AttributionStandIn attribution(OptionsFrom(nlohmann::json::object()));
    attribution.Start();
    // A Start without a listener is not even counted as a start.
    EXPECT_EQ(attribution.StartCount(), 0);
}

}  // namespace
