/*
 * Follows an attribution verdict from the raw conversion text to the server. The text enters
 * through ThirdHelper::onConversionDataSuccess, which puts the status into the player model and
 * the media source into GameData, and form requests are then built from those values. Some tests
 * call the callback directly; others add ThirdHelper as a component and run frames, so that
 * delivery and restarts happen on their own schedule. The last test brings login, advertising id
 * and attribution id together and counts the id posts. Tests that need settings apply them before
 * the component is added.
 */
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "game/analytics/GameToolEvents.h"
#include "game/server/GameToolJson.h"
#include "game/server/RecordsLogin.h"
#include "game/server/ServerPlayerData.h"
#include "support/CaseNames.h"
#include "support/ClosedPort.h"
#include "support/LogCapture.h"

namespace {

using analyticstest::AnalyticsTest;

struct ConversionCase {
    const char* label;
    const char* text;
    const char* verdict;      // the attribution verdict afterwards (it starts as "before")
    const char* mediaSource;  // the persisted media source afterwards
    bool loggedAsUnreadable;
};

class ConversionDataTest : public AnalyticsTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionDataTest, HandsStatusAndMediaSourceToThePlayerModel) {
    // The seed keeps two outcomes apart: readable text without af_status replaces it with an empty
    // string, while unreadable text leaves "before" in place.
    Api().PlayerData().AFOrganic = "before";
    testsupport::LogCapture log;
    game::ThirdHelper::onConversionDataSuccess(GetParam().text);
    EXPECT_EQ(Api().PlayerData().AFOrganic, GetParam().verdict);
    EXPECT_EQ(game::GameData::MediaSource(), GetParam().mediaSource);
    EXPECT_EQ(log.Contains("conversion data is not a key/value object"), GetParam().loggedAsUnreadable);
}

// The three rejected texts fail in different ways: no JSON at all, JSON cut off inside a string,
// and valid JSON whose top level is an array. The last one shows that parsing is not enough; the
// top level has to be an object.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConversionDataTest,
    ::testing::Values(
        ConversionCase{"nonOrganic", R"({"af_status":"Non-organic","media_source":"ads_net","is_first_launch":true})",
                       "Non-organic", "ads_net", false},
        ConversionCase{"organic", R"({"af_status":"Organic","is_first_launch":false})", "Organic", "", false},
        // Missing keys are handed on as nothing: the model waits for a later delivery.
        ConversionCase{"noStatus", R"({"install_time":"2026-12-01"})", "", "", false},
        ConversionCase{"garbage", "af_status=Organic", "before", "", true},
        ConversionCase{"truncated", R"({"af_status":"Org)", "before", "", true},
        ConversionCase{"notAnObject", R"(["Organic"])", "before", "", true}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(AnalyticsTest, BothVerdictsKnownFixTheOrganicValueAndPostIt) {
    // Gives the model one verdict in advance, so the conversion data below supplies the second.
    // The two disagree, and the expected outcome is the one from the conversion data.
    Api().PlayerData().SetOrganic(2, "Organic", "");
    game::ThirdHelper::onConversionDataSuccess(R"({"af_status":"Non-organic","media_source":"ads_net"})");
    EXPECT_EQ(game::GameData::Organic(), "Non-organic");
    // Calling back() on an empty list is undefined, so the test has to stop here if nothing was
    // queued.
    ASSERT_FALSE(Api().ListAPIRequest().empty());
    const auto& posted = *Api().ListAPIRequest().back();
    EXPECT_NE(posted.url.find("support/set_user_organic"), std::string::npos);
    EXPECT_EQ(posted.forms.at("is_organic"), "0");
    EXPECT_EQ(posted.forms.at("organic_media_source"), "ads_net");
}

struct OrganicCase {
    const char* stored;
    const char* isOrganic;
};

class OrganicReportTest : public AnalyticsTest, public ::testing::WithParamInterface<OrganicCase> {};

TEST_P(OrganicReportTest, IsOrganicFollowsThePersistedValue) {
    // Writes straight to the persisted values and bypasses the player model, so the request can
    // take its fields from GameData alone.
    game::GameData::SetOrganic(GetParam().stored);
    game::GameData::SetMediaSource("search_ads");
    auto request = game::AttributionRequests::PostAFOrganic();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->forms.at("is_organic"), GetParam().isOrganic);
    EXPECT_EQ(request->forms.at("organic_media_source"), "search_ads");
}

// Of these four values only "Non-organic" gives "0". An empty value and "NONE" are reported as
// organic, so a player without a verdict counts as organic.
INSTANTIATE_TEST_SUITE_P(Values, OrganicReportTest,
                         ::testing::Values(OrganicCase{"", "1"}, OrganicCase{"Organic", "1"},
                                           OrganicCase{"NONE", "1"}, OrganicCase{"Non-organic", "0"}),
                         [](const auto& tested) {
                             // gtest allows only letters, digits and underscores in a parameter
                             // name, and "Non-organic" has a hyphen, so the raw value cannot be
                             // used. The prefix also keeps the name from being empty for the empty
                             // value.
                             return "Stored" + testsupport::CaseName(tested.param.stored);
                         });

TEST_F(AnalyticsTest, IdsAreNotPostedBeforeLogin) {
    // Makes sure the attribution id is already there, so a missing id cannot be the reason for the
    // null result below.
    ASSERT_TRUE(game::GameTool::HasAppsFlayerID());
    EXPECT_EQ(game::AttributionRequests::PostFlyerID(), nullptr);
    EXPECT_TRUE(Api().ListAPIRequest().empty());
}

TEST_F(AnalyticsTest, AttributionStartDeliversConfiguredConversionDataAFewFramesLater) {
    UseSettings({{"attribution", {{"organic", false}, {"media_source", "ads_net"}, {"delay_frames", 3}}}});
    Engine().SceneRoot().CreateChild("third").AddComponent<game::ThirdHelper>();
    // With a delay of 3 frames, 2 frames are too few and the verdict is still empty; the next 2
    // bring the total to 4, which is past the delay.
    Engine().RunFrames(2);
    EXPECT_EQ(Api().PlayerData().AFOrganic, "");
    Engine().RunFrames(2);
    EXPECT_EQ(Api().PlayerData().AFOrganic, "Non-organic");
    EXPECT_EQ(game::GameData::MediaSource(), "ads_net");
}

TEST_F(AnalyticsTest, AttributionRestartsEveryTwoSecondsUntilTheVerdictIsFinal) {
    auto& helper = Engine().SceneRoot().CreateChild("third").AddComponent<game::ThirdHelper>();
    const auto& attribution = *Desktop().attribution;
    // Adding the component is enough for the first start; no frame has run yet.
    EXPECT_EQ(attribution.StartCount(), 1);
    Engine().RunFrames(125);  // a little over 2 s
    EXPECT_EQ(attribution.StartCount(), 2);
    // Frame 245 in total, a little over 4 s at the same rate, so the second interval has passed as
    // well.
    Engine().RunFrames(120);
    EXPECT_EQ(attribution.StartCount(), 3);

    // A persisted verdict ends the restarts. The next 120 frames give the periodic check time to
    // notice it and stop; the 480 after that, about four more intervals, must leave the count at
    // 3.
    game::GameData::SetOrganic("Organic");
    Engine().RunFrames(120);
    EXPECT_FALSE(helper.OrganicCheckRunning());
    Engine().RunFrames(480);
    EXPECT_EQ(attribution.StartCount(), 3);

    // A delivery after the verdict became final still reaches the model.
    game::ThirdHelper::onConversionDataSuccess(R"({"af_status":"Non-organic"})");
    EXPECT_EQ(Api().PlayerData().AFOrganic, "Non-organic");
}

}  // namespace

namespace {

using analyticstest::AnalyticsTest;

// Matches the path anywhere in the URL, so the server address in front of it does not matter.
// Counting entries, rather than looking for one, is what lets a test tell a single post from a
// repeated one.
std::size_t CountRequests(const game::APIManager& api, const std::string& path) {
    std::size_t count = 0;
    for (const auto& request : api.ListAPIRequest()) {
        if (request->url.find(path) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

TEST_F(AnalyticsTest, IdsArePostedOnceAsSoonAsLoginAdvertisingIdAndAttributionIdAreKnown) {
    // Nothing listens there: the login chain's own requests fail quietly.
    testsupport::ClosedPort unreachable;
    UseSettings({{"server", {{"url", unreachable.Url("/api/")}}}});
    // The device gets its advertising id before GameDeviceInfo is reloaded and before ThirdHelper
    // is added, so the id is available to both.
    engine::Device::Shared().Load(
        dir_.Path(), engine::Settings(nlohmann::json{{"device", {{"advertising_id", "ad-id-1"}}}}));
    game::GameDeviceInfo::Reload();
    Engine().SceneRoot().CreateChild("third").AddComponent<game::ThirdHelper>();
    Engine().RunFrames(6);  // advertising id and conversion data have arrived
    ASSERT_TRUE(game::GameDeviceInfo::idfaEnabled());
    // Two of the three conditions hold by now; only the login is missing, so nothing may have been
    // posted.
    EXPECT_EQ(CountRequests(Api(), "support/idfa_appsflyer_id"), 0u);

    game::LoginResponce login;
    login.user_id = 42;
    login.authorization = "token";
    // Supplies the last condition. The answer is handed over directly as JSON data, so no server
    // has to reply for the login to count as successful.
    Api().LoginSuccessful(game::GameTool::ObjectToJsonData(login));
    ASSERT_EQ(CountRequests(Api(), "support/idfa_appsflyer_id"), 1u);
    for (const auto& request : Api().ListAPIRequest()) {
        if (request->url.find("support/idfa_appsflyer_id") != std::string::npos) {
            EXPECT_EQ(request->forms.at("idfa"), "ad-id-1");
            EXPECT_EQ(request->forms.at("appsflyer_id"), game::GameTool::GetAppsFlyerId());
        }
    }
    // Another delivery and then a direct call both give the ids a chance to go out again. The null
    // result and the unchanged count of 1 show that they are sent once.
    game::ThirdHelper::onConversionDataSuccess(R"({"af_status":"Organic"})");
    EXPECT_EQ(game::AttributionRequests::PostFlyerID(), nullptr);
    EXPECT_EQ(CountRequests(Api(), "support/idfa_appsflyer_id"), 1u);
}

}  // namespace
