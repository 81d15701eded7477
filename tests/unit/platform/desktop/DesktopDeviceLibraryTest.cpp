/*
 * Runs numbered actions against the desktop device library and checks its text answers, its record
 * of calls and the messages it sends back. Facts come from the shared engine device, readiness
 * flags and the version code from the settings. Callbacks take another path: they are queued on
 * the running engine and reach the inbound sink when a later frame runs. Because the device facts
 * are shared by the whole process, the fixture restores them after each test.
 */
#include "platform/desktop/DesktopDeviceLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "support/SimulatedEngine.h"

namespace {

using platform::DesktopDeviceLibrary;
namespace Action = platform::DeviceAction;

class DesktopDeviceLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This copy has to be taken before the first change below, since it is what TearDown
        // writes back.
        saved_ = engine::Device::Shared().Facts();
        auto& facts = engine::Device::Shared().MutableFacts();
        facts.packageId = "com.example.game";
        facts.networkAvailable = true;
        facts.timeZone = "Asia/Jakarta";
        facts.locale = "id-ID";
        facts.deviceInfo = "Desk Phone 1";
        facts.notch = false;
        // An empty advertising id stands for one not obtained, which is why kIsGaidGot answers "N"
        // until a test fills it in.
        facts.advertisingId = "";
    }
    // Without this, the invented package, locale and network state would leak into later tests in
    // the same process.
    void TearDown() override { engine::Device::Shared().MutableFacts() = saved_; }

    engine::DeviceFacts saved_;
};

TEST_F(DesktopDeviceLibraryTest, AnswersDeviceFacts) {
    DesktopDeviceLibrary library;
    EXPECT_EQ(library.CallActionRetstr(Action::kGetPackageName, ""), "com.example.game");
    EXPECT_EQ(library.CallActionRetstr(Action::kCheckNetworkAvailable, ""), "Y");
    EXPECT_EQ(library.CallActionRetstr(Action::kGetTimeZone, ""), "Asia/Jakarta");
    EXPECT_EQ(library.CallActionRetstr(Action::kGetLanguage, ""), "id-ID");
    EXPECT_EQ(library.CallActionRetstr(Action::kGetDeviceInfo, ""), "Desk Phone 1");
    EXPECT_EQ(library.CallActionRetstr(Action::kHasNotchInScreen, ""), "N");
    EXPECT_EQ(library.CallActionRetstr(Action::kIsGaidGot, ""), "N");
    // No settings were passed, so this is the built-in version code; a version_code setting
    // replaces it, as the readiness test shows.
    EXPECT_EQ(library.CallActionRetstr(Action::kGetVersionCode, ""), "22");
    EXPECT_FALSE(library.CallActionRetstr(Action::kGetVersionName, "").empty());

    // The facts change after the library was built, and the same object must give the new answers,
    // so it has to read them at each call rather than keep a copy.
    auto& facts = engine::Device::Shared().MutableFacts();
    facts.notch = true;
    facts.networkAvailable = false;
    facts.advertisingId = "gaid-7";
    EXPECT_EQ(library.CallActionRetstr(Action::kHasNotchInScreen, ""), "Y");
    EXPECT_EQ(library.CallActionRetstr(Action::kCheckNetworkAvailable, ""), "N");
    EXPECT_EQ(library.CallActionRetstr(Action::kIsGaidGot, ""), "Y");
    EXPECT_EQ(library.CallActionRetstr(Action::kGetGaid, ""), "gaid-7");
}

TEST_F(DesktopDeviceLibraryTest, ReadinessIsNoUnlessTheSettingsSayYes) {
    // The same six actions are asked of both libraries, so each one is seen to answer "N" by
    // default and "Y" once its setting is true.
    const int readiness[] = {Action::kHouseHasRewarded,          Action::kSecondNetworkHasRewarded,
                             Action::kLeastOneHasRewarded,       Action::kSecondNetworkHasInterstitial,
                             Action::kHouseInterReady,           Action::kHouseInterBidding};
    DesktopDeviceLibrary quiet;
    for (int action : readiness) {
        // The parameter text does not sway the answer.
        EXPECT_EQ(quiet.CallActionRetstr(action, "N;"), "N") << action;
    }
    engine::Settings settings(nlohmann::json{{"device_library",
                                              {{"house_reward_ready", true},
                                               {"second_network_reward_ready", true},
                                               {"least_one_reward_ready", true},
                                               {"second_network_inters_ready", true},
                                               {"house_inter_ready", true},
                                               {"house_inter_bidding", true},
                                               {"version_code", "23"}}}});
    DesktopDeviceLibrary ready(settings);
    for (int action : readiness) {
        EXPECT_EQ(ready.CallActionRetstr(action, ""), "Y") << action;
    }
    EXPECT_EQ(ready.CallActionRetstr(Action::kGetVersionCode, ""), "23");
}

TEST_F(DesktopDeviceLibraryTest, RecordsCallsAndKeepsTheClipboard) {
    DesktopDeviceLibrary library;
    library.CallActionVoid(Action::kVibrate, "300");
    library.CallActionVoid(Action::kSetClipText, "pix-key-1");
    library.CallActionVoid(Action::kSendMail, "body");
    library.CallActionVoid(Action::kGotoMarketDetail, "com.example.game");
    library.CallActionVoidCallback(Action::kPlayHouseAds, 2, "");
    // An action the library does not know answers with empty text instead of failing, and it is
    // recorded like the others.
    EXPECT_EQ(library.CallActionRetstr(777, ""), "");
    EXPECT_EQ(library.ClipboardText(), "pix-key-1");
    // Four plain calls, one with a callback tag and one that returns text make six, kept in call
    // order: the clipboard call is at index 1, the tagged one at 4 and the unknown action at 5.
    ASSERT_EQ(library.Calls().size(), 6u);
    EXPECT_EQ(library.Calls()[1].param, "pix-key-1");
    EXPECT_EQ(library.Calls()[4].callbackTag, 2);
    EXPECT_EQ(library.Calls()[5].action, 777);
}

TEST_F(DesktopDeviceLibraryTest, CallbacksArriveOnALaterFrame) {
    // The engine has to be running before DeliverCallback, as its frames are what carry the
    // message to the sink.
    engine::Engine engine(testsupport::SimulatedOptions());
    DesktopDeviceLibrary library;
    std::vector<std::string> received;
    library.SetInboundSink([&](const std::string& text) { received.push_back(text); });
    library.DeliverCallback(2, "", Action::kVideoReward);
    library.DeliverCallback(2, "{}", Action::kVideoClose);
    // Nothing may arrive inside DeliverCallback itself, so a caller is not re-entered in the
    // middle of its own work.
    EXPECT_TRUE(received.empty());
    engine.RunFrames(1);
    // A message is tag, text and action number joined by "#$#". With empty text the two separators
    // touch, giving "2#$##$#101", and the order of the calls is kept.
    EXPECT_EQ(received, (std::vector<std::string>{"2#$##$#101", "2#$#{}#$#102"}));
}

TEST_F(DesktopDeviceLibraryTest, ACallbackForAGoneLibraryIsDropped) {
    engine::Engine engine(testsupport::SimulatedOptions());
    int received = 0;
    {
        DesktopDeviceLibrary library;
        library.SetInboundSink([&](const std::string&) { ++received; });
        // The message is still queued when the library is destroyed at the end of this scope.
        library.DeliverCallback(1, "", Action::kInterstitialClose);
    }
    // The engine outlives the library, so these frames would run the queued message if it were not
    // dropped.
    engine.RunFrames(2);
    EXPECT_EQ(received, 0);
}

}  // namespace
