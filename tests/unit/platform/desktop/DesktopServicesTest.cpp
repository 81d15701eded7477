/*
 * Builds the four desktop services together from settings and one data folder, then uses each so
 * that its files appear. This checks the wiring between them: every service must be present, share
 * the folder and receive its own part of the settings.
 */
#include "platform/desktop/DesktopServices.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "StandInTestSupport.h"
#include "engine/Settings.h"

namespace {

using standintest::TempDir;

TEST(DesktopServicesTest, EveryServiceKeepsItsFilesInTheDataFolder) {
    TempDir dir;
    auto services = platform::DesktopServices::FromSettings({}, dir.Path());
    ASSERT_TRUE(services.analytics && services.attribution && services.crashReporter && services.push);
    // Collection starts switched off, and without this the event would be dropped and
    // analytics.jsonl would not appear.
    services.analytics->SetCollectionEnabled(true);
    services.analytics->LogEvent("Game_start");
    services.attribution->SendEvent("Game_start", {});
    services.push->SendTag("level", "3");
    services.crashReporter->Init("");
    for (const char* name : {"analytics.jsonl", "attribution.jsonl", "attribution_id", "push_tags.json"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / name)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "crashes"));
}

TEST(DesktopServicesTest, SettingsReachTheStandIns) {
    TempDir dir;
    engine::Settings settings(nlohmann::json{{"attribution", {{"device_id", "fixed-id"}}},
                                             {"crash", {{"dir", (dir.Path() / "reports").string()}}}});
    auto services = platform::DesktopServices::FromSettings(settings, dir.Path());
    EXPECT_EQ(services.attribution->GetDeviceId(), "fixed-id");
    services.crashReporter->Init("");
    // The crash setting wins over the default "crashes" folder below the data folder.
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "reports"));
}

}  // namespace
