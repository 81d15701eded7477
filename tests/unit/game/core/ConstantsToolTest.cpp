/*
 * Checks the values that ConstantsTool hands out: their defaults, and how settings, the build flag
 * and environment variables change them. A test puts settings in place with UseSettings,
 * LoadSettings or by editing Settings() directly, then calls the static getters. Settings and
 * environment belong to the whole process, so the fixture clears them around each test.
 */
#include "game/core/ConstantsTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/TempDir.h"

namespace {

using game::ConstantsTool;

class ConstantsToolTest : public ::testing::Test {
protected:
    void SetUp() override { ConstantsTool::UseSettings({}); }
    // Variables set by a test would still be there for the tests that follow and would win over
    // their settings, so they are removed here even when the test failed halfway.
    void TearDown() override {
        ::unsetenv("REELHOUSE_SERVER_URL");
        ::unsetenv("REELHOUSE_SECRETS_AUTH_KEY");
        ConstantsTool::UseSettings({});
    }
};

TEST_F(ConstantsToolTest, AddressesDefaultToLoopbackAndSecretsToNothing) {
    EXPECT_EQ(ConstantsTool::GetVersionCode(), "22");
    EXPECT_EQ(ConstantsTool::ServerURL(), "http://127.0.0.1:8080/api/");
    EXPECT_EQ(ConstantsTool::GeneralBaseUrl().back(), '/');
    // rfind with position 0 can only match at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(ConstantsTool::GeneralBaseUrl().rfind("http://127.0.0.1:", 0), 0u);
    for (const std::string& page : {ConstantsTool::StoreIPAddress(true), ConstantsTool::PrivacyServiceUrl(),
                                    ConstantsTool::PrivacyPolicyUrl(), ConstantsTool::GDPR_PrivacyPolicyUrl()}) {
        EXPECT_EQ(page.rfind("http://127.0.0.1:", 0), 0u) << page;
    }
    // Keys, ids and ad units have no built-in value: unset, they read as an empty string.
    for (const std::string& value :
         {ConstantsTool::AuthKey(), ConstantsTool::KeloCouponKey(), ConstantsTool::OfferwallHashKey(),
          ConstantsTool::AttributionKey(), ConstantsTool::PushAppId(), ConstantsTool::CrashReportId(),
          ConstantsTool::NativeAdKey(), ConstantsTool::AppleID(), ConstantsTool::MaxRewardUnits(),
          ConstantsTool::MaxIntersUnits(), ConstantsTool::MopubRewardUnits(), ConstantsTool::MopubIntersUnits()}) {
        EXPECT_EQ(value, "");
    }
    EXPECT_FALSE(ConstantsTool::IsTest());
}

TEST_F(ConstantsToolTest, TheTestFlagSelectsTheTestServerAndMediationUnits) {
    engine::Settings settings;
    settings.Set("server.url", "http://10.0.0.1/api/");
    settings.Set("server.test_url", "http://10.0.0.2/api/");
    settings.Set("ads.mediation.reward_unit", "aaaaaaaaaaaaaaaa");
    settings.Set("ads.mediation.test_reward_unit", "bbbbbbbbbbbbbbbb");
    // Only the main unit gets a test variant above. The second network has a single unit, which
    // must stay the same once the flag is set.
    settings.Set("ads.second_network.reward_unit", "cccccccccccccccccccccccccccccccc");
    ConstantsTool::UseSettings(settings);
    EXPECT_EQ(ConstantsTool::ServerURL(), "http://10.0.0.1/api/");
    EXPECT_EQ(ConstantsTool::MaxRewardUnits(), "aaaaaaaaaaaaaaaa");
    // Settings() returns the live settings, so the change counts for the next getter call without
    // another UseSettings.
    ConstantsTool::Settings().Set("build.is_test", true);
    EXPECT_TRUE(ConstantsTool::IsTest());
    EXPECT_EQ(ConstantsTool::ServerURL(), "http://10.0.0.2/api/");
    EXPECT_EQ(ConstantsTool::MaxRewardUnits(), "bbbbbbbbbbbbbbbb");
    EXPECT_EQ(ConstantsTool::MopubRewardUnits(), "cccccccccccccccccccccccccccccccc");
}

TEST_F(ConstantsToolTest, TheStorePageIsTheSameWhateverTheFlag) {
    ConstantsTool::Settings().Set("store.page_url", "https://store.example/app");
    EXPECT_EQ(ConstantsTool::StoreIPAddress(true), "https://store.example/app");
    EXPECT_EQ(ConstantsTool::StoreIPAddress(false), "https://store.example/app");
}

TEST_F(ConstantsToolTest, TheEnvironmentOverridesTheSettingsFile) {
    testsupport::TempDir dir;
    auto file = dir.Write("settings.json",
                          R"({"server": {"url": "http://10.0.0.1/api/"}, "secrets": {"auth_key": ""}})");
    ASSERT_TRUE(ConstantsTool::LoadSettings(file));
    EXPECT_EQ(ConstantsTool::ServerURL(), "http://10.0.0.1/api/");
    EXPECT_EQ(ConstantsTool::AuthKey(), "");
    ::setenv("REELHOUSE_SERVER_URL", "http://127.0.0.1:9999/api/", 1);
    ::setenv("REELHOUSE_SECRETS_AUTH_KEY", "k3y", 1);
    // The file was loaded before the variables were set, so getters must look at the environment
    // on each call. The key server.url answers to REELHOUSE_SERVER_URL: prefix, capitals, and an
    // underscore for the dot.
    EXPECT_EQ(ConstantsTool::ServerURL(), "http://127.0.0.1:9999/api/");
    EXPECT_EQ(ConstantsTool::AuthKey(), "k3y");
}

TEST_F(ConstantsToolTest, EmptyValuesOfACopiedExampleKeepTheDefaults) {
    // Loading must succeed and yet leave these getters at the values they have with no settings at
    // all.
    ASSERT_TRUE(ConstantsTool::LoadSettings(std::filesystem::path(REELHOUSE_ASSETS_DIR) / "settings.example.json"));
    EXPECT_EQ(ConstantsTool::ServerURL(), "http://127.0.0.1:8080/api/");
    EXPECT_EQ(ConstantsTool::AssetsDir(), std::filesystem::path(REELHOUSE_ASSETS_DIR));
    EXPECT_EQ(ConstantsTool::AuthKey(), "");
    EXPECT_FALSE(ConstantsTool::IsDebug());
}

}  // namespace
