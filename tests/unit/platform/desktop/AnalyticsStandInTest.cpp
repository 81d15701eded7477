#include "platform/desktop/AnalyticsStandIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "StandInTestSupport.h"
#include "engine/Settings.h"

namespace {

using standintest::IndiaClock;
using standintest::ReadRawLines;
using standintest::TempDir;

TEST(AnalyticsStandInTest, EventsAreWrittenWithTheInjectedTimeOnlyWhileCollectionIsOn) {
    TempDir dir;
    platform::AnalyticsStandIn analytics(platform::AnalyticsStandIn::FromSettings({}, dir.Path()), IndiaClock());
    EXPECT_FALSE(analytics.LogEvent("dropped"));
    analytics.SetCollectionEnabled(true);
    EXPECT_TRUE(analytics.LogEvent("Game_start"));
    analytics.SetCollectionEnabled(false);
    EXPECT_FALSE(analytics.LogEvent("dropped too"));
    EXPECT_EQ(ReadRawLines(dir.Path() / "analytics.jsonl"),
              (std::vector<std::string>{
                  R"({"time":"2026-12-23T11:30:00+05:30","sdk":"analytics","event":"Game_start","values":{}})"}));
}

TEST(AnalyticsStandInTest, DependencyCheckAnswersTheConfiguredStatusOnAWorkerThread) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available ? "available" : "unavailable");
        engine::Settings settings(nlohmann::json{{"analytics", {{"available", available}}}});
        platform::AnalyticsStandIn analytics(platform::AnalyticsStandIn::FromSettings(settings, {}));
        std::optional<platform::DependencyStatus> answered;
        std::thread::id answeredOn;
        analytics.CheckDependenciesAsync([&](platform::DependencyStatus status) {
            answered = status;
            answeredOn = std::this_thread::get_id();
        });
        // The callback writes answered and answeredOn from another thread without a lock, so they
        // may be read only once this wait has returned.
        analytics.WaitForDependencyCheck();
        ASSERT_TRUE(answered.has_value());
        EXPECT_EQ(*answered, available ? platform::DependencyStatus::Available
                                       : platform::DependencyStatus::UnavailableOther);
        // An answer given directly on the calling thread would carry this thread's id and fail
        // here.
        EXPECT_NE(answeredOn, std::this_thread::get_id());
    }
}

TEST(AnalyticsStandInTest, WithoutADataFolderNothingIsWritten) {
    platform::AnalyticsStandIn analytics(platform::AnalyticsStandIn::FromSettings({}, {}));
    EXPECT_TRUE(analytics.File().empty());
    analytics.SetCollectionEnabled(true);
    // With an empty data folder the event still counts as logged: true means collection was on,
    // not that a line reached a file.
    EXPECT_TRUE(analytics.LogEvent("Game_start"));
}

}  // namespace
