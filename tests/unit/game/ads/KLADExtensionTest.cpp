// No rewarded ad is ready in this build: every offer takes its no-show path.
#include "game/ads/KLADExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/InterstitialAdManager.h"
#include "game/server/ServerHooks.h"
#include "support/LogCapture.h"
#include "support/ServerClientHooks.h"

namespace {

class KLADExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetServerClientHooks();
        // The hook holds this fixture's address, so TearDown resets the hooks before tips is
        // destroyed; otherwise a later call could write into a dead object.
        game::ServerHooks::Get().openTips = [this](const std::string& key) { tips.push_back(key); };
    }
    void TearDown() override { testsupport::ResetServerClientHooks(); }

    std::vector<std::string> tips;
    testsupport::LogCapture log;
};

TEST_F(KLADExtensionTest, EveryRewardKeyAnswersNoShowWithTheNoVideoTipAndTheEvent) {
    for (const char* key : {"10001", "10009", "10014", "10016"}) {
        SCOPED_TRACE(key);
        // Both records start empty for each key, so a tip or event left by the previous key can't
        // satisfy the checks for this one.
        tips.clear();
        log.Clear();
        EXPECT_FALSE(game::KLADExtension::OnPlayHigherEcpmVideo(key));
        // Comparing the whole vector also fails on a second tip, not just on a missing or
        // different one.
        EXPECT_EQ(tips, std::vector<std::string>{"str_dialog_des_noad"});
        EXPECT_TRUE(log.Contains("Ad_not_ready"));
    }
}

TEST(InterstitialAdManager, ShowsNothingAndReportsEachPlacementWithItsCode) {
    game::InterstitialAdManager pacing;
    // The call is expected to return true here, unlike the rewarded offer above, which returns
    // false. ReportCode is static, so the codes don't depend on this object.
    EXPECT_TRUE(pacing.PlayInterstitialAd(game::InterstitialAdType::begin_Slots));
    EXPECT_EQ(game::InterstitialAdManager::ReportCode(game::InterstitialAdType::begin_Slots), 501);
    EXPECT_EQ(game::InterstitialAdManager::ReportCode(game::InterstitialAdType::end_Slots), 502);
    EXPECT_EQ(game::InterstitialAdManager::ReportCode(game::InterstitialAdType::spin_ios_organic), 505);
    EXPECT_EQ(game::InterstitialAdManager::ReportCode(game::InterstitialAdType::None), 0);
}

}  // namespace
