/*
 * Exercises the static KLUtils bridge in both directions against a fake device library. Outbound
 * calls become an action code with a parameter text, which the fake records. Inbound texts hold
 * tag, value and action joined by #$#; they are parsed and sent to the slot for that action, or to
 * last_callback_delegate when no slot handles it. Reward keys, the mute flag and the master volume
 * are state kept between calls. KLUtils and the preferences are process-wide, so the fixture gives
 * each test a fresh start.
 */
#include "game/core/KLUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Prefs.h"
#include "support/LogCapture.h"

namespace {

using game::KLUtils;

// A device library that records the calls and answers from a table.
class FakeLibrary final : public platform::DeviceLibrary {
public:
    // One outbound call. A tag of -1 marks the two call kinds that carry no tag, so a test can see
    // which entry point was used.
    struct Call {
        int action;
        int tag;
        std::string param;
        friend bool operator==(const Call&, const Call&) = default;
    };
    void CallActionVoid(int action, const std::string& param) override { calls.push_back({action, -1, param}); }
    void CallActionVoidCallback(int action, int tag, const std::string& param) override {
        calls.push_back({action, tag, param});
    }
    std::string CallActionRetstr(int action, const std::string& param) override {
        calls.push_back({action, -1, param});
        // Looking up an action with no prepared answer inserts and returns an empty text, which
        // the yes/no queries read as no.
        return answers[action];
    }
    // Ignored because the tests feed inbound texts straight to KLUtils::Native_Callback.
    void SetInboundSink(InboundSink) override {}

    std::vector<Call> calls;
    std::map<int, std::string> answers;
};

// One inbound delivery. Slots that pass no key, and the delegate, are recorded with an empty key.
struct Seen {
    std::string slot;
    std::string value;
    std::string key;
    int tag;
    friend bool operator==(const Seen&, const Seen&) = default;
};

class KLUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The mute flag is stored in the preferences. Keeping them in memory and empty means no
        // earlier run or test can decide the starting state.
        engine::Prefs::Shared().OpenInMemory();
        engine::Prefs::Shared().DeleteAll();
        KLUtils::Reset();
        KLUtils::SetDeviceLibrary(library_);
        // Records each master volume KLUtils asks for, in order, instead of changing real sound.
        KLUtils::SetMasterVolumeHook([this](float volume) { volumes_.push_back(volume); });
    }
    void TearDown() override {
        // The registered lambdas refer to this fixture or to locals of the test, while KLUtils is
        // static, so they must be dropped before the fixture goes away.
        KLUtils::Reset();
        KLUtils::SetDeviceLibrary(nullptr);
        KLUtils::SetMasterVolumeHook(nullptr);
    }

    // Registers every slot, recording what each receives.
    void ListenToEverySlot() {
        // Builds a recorder for the reward video slots, which also receive the last requested key.
        // The slot name is captured by value, because the returned lambda outlives this call.
        auto keyed = [this](const char* slot) {
            return [this, slot](const std::string& value, const std::string& key, int tag) {
                seen_.push_back({slot, value, key, tag});
            };
        };
        auto plain = [this](const char* slot) {
            return [this, slot](const std::string& value, int tag) { seen_.push_back({slot, value, "", tag}); };
        };
        KLUtils::OnGetFreeRewardVideoStart.Connect(keyed("start"));
        KLUtils::OnGetFreeRewardVideoCallback.Connect(keyed("reward"));
        KLUtils::OnGetFreeRewardVideoClose.Connect(keyed("close"));
        KLUtils::OnInterstitialVideoStart.Connect(plain("inter start"));
        KLUtils::OnInterstitialVideoClose.Connect(plain("inter close"));
        KLUtils::OnConversionDataCallback.Connect(plain("conversion"));
        KLUtils::OnRewardedVideoLoadFailed.Connect(plain("load failed"));
        KLUtils::OnRewardedVideoPlayFailed.Connect(plain("play failed"));
        // A single function rather than a list, and with the tag first, unlike the slots above.
        KLUtils::last_callback_delegate = [this](int tag, const std::string& value) {
            seen_.push_back({"delegate", value, "", tag});
        };
    }

    std::shared_ptr<FakeLibrary> library_ = std::make_shared<FakeLibrary>();
    std::vector<float> volumes_;
    std::vector<Seen> seen_;
    testsupport::LogCapture log_;
};

// ---- inbound ----

TEST_F(KLUtilsTest, RewardEarnedMarksTheLastKeyAndSkipsTheDelegate) {
    ListenToEverySlot();
    // Remembers the key on the KLUtils side. The inbound text below does not contain it, so the
    // reward can only be matched to the last request.
    KLUtils::PlayGetFreeRewardVideo("10003");
    KLUtils::Native_Callback("5#$#abc#$#101");
    EXPECT_TRUE(KLUtils::IsGetFreeUnlocked("10003"));
    // Exactly one entry: the reward slot got value, key and tag, and the delegate was not called
    // as well.
    EXPECT_EQ(seen_, (std::vector<Seen>{{"reward", "abc", "10003", 5}}));
}

TEST_F(KLUtilsTest, TextsWithoutExactlyThreePartsChangeNothing) {
    ListenToEverySlot();
    KLUtils::PlayGetFreeRewardVideo("10003");
    // In turn: two parts, none, a trailing separator that adds an empty fourth part, four parts,
    // and a damaged separator that leaves only two.
    for (const char* text : {"5#$#101", "", "5#$#abc#$#101#$#", "5#$#a#$#b#$#101", "5#$abc#$#101"}) {
        KLUtils::Native_Callback(text);
    }
    EXPECT_FALSE(KLUtils::IsGetFreeUnlocked("10003"));
    EXPECT_TRUE(seen_.empty());
    EXPECT_TRUE(volumes_.empty());
    // A wrong number of parts is dropped silently, unlike a tag or action that is not a number,
    // which is logged.
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(KLUtilsTest, EmptyPartsAreKept) {
    ListenToEverySlot();
    // Two separators in a row enclose an empty value, so this still splits into tag 2, no text and
    // action 102. The key is empty because no video was requested.
    KLUtils::Native_Callback("2#$##$#102");
    EXPECT_EQ(seen_, (std::vector<Seen>{{"close", "", "", 2}}));
}

TEST_F(KLUtilsTest, TagOrActionThatIsNoWholeNumberIsDroppedWithALogLine) {
    ListenToEverySlot();
    // Covers a letter, a trailing letter, an empty tag, an empty action, a fraction, and a number
    // too large for a 32-bit int. The whole part has to parse, so 10a is not read as 10.
    for (const char* text : {"x#$#abc#$#101", "5#$#abc#$#10a", "#$#abc#$#101", "5#$#abc#$#", "5.5#$#v#$#101",
                             "99999999999#$#v#$#101"}) {
        // Cleared each round so that the count below belongs to this text alone.
        log_.Clear();
        KLUtils::Native_Callback(text);
        EXPECT_EQ(log_.Lines().size(), 1u) << text;
    }
    EXPECT_TRUE(seen_.empty());
}

TEST_F(KLUtilsTest, EachInboundCodeReachesItsSlot) {
    struct Case {
        int action;
        const char* slot;
        std::vector<float> volumes;
    };
    // The volumes column lists what the code does to the sound: the start codes 100 and 113
    // silence it, the close codes 102 and 114 bring it back to 1 as nothing is muted, and the
    // others leave it alone. Codes 115, 1 and 999 have no slot and end at the delegate.
    const Case cases[] = {
        {14, "conversion", {}},     {100, "start", {0}},       {101, "reward", {}},       {102, "close", {1}},
        {113, "inter start", {0}}, {114, "inter close", {1}}, {116, "load failed", {}}, {117, "play failed", {}},
        {115, "delegate", {}},      {1, "delegate", {}},       {999, "delegate", {}},
    };
    ListenToEverySlot();
    KLUtils::PlayGetFreeRewardVideo("10001");
    for (const auto& c : cases) {
        seen_.clear();
        volumes_.clear();
        KLUtils::Native_Callback("3#$#v#$#" + std::to_string(c.action));
        // Exactly one receiver per code. This has to be an ASSERT because the lines below read
        // seen_[0].
        ASSERT_EQ(seen_.size(), 1u) << c.action;
        EXPECT_EQ(seen_[0].slot, c.slot) << c.action;
        EXPECT_EQ(seen_[0].tag, 3);
        EXPECT_EQ(seen_[0].value, "v");
        EXPECT_EQ(volumes_, c.volumes) << c.action;
    }
}

TEST_F(KLUtilsTest, HandledCodesAreHandledWithoutAnyCallbackRegistered) {
    int delegateCalls = 0;
    KLUtils::last_callback_delegate = [&](int, const std::string&) { ++delegateCalls; };
    // No slot has a listener here, and the result is still true: being handled depends on the
    // code, not on whether anyone is connected.
    for (int action : {14, 100, 101, 102, 113, 114, 116, 117}) {
        EXPECT_TRUE(KLUtils::HandleActionCallback(1, "", action)) << action;
    }
    // False leaves the text to the caller. HandleActionCallback does not call the delegate itself;
    // Native_Callback does that for unhandled codes.
    EXPECT_FALSE(KLUtils::HandleActionCallback(1, "", 115));
    EXPECT_EQ(delegateCalls, 0);
}

TEST_F(KLUtilsTest, ClosingRestoresTheVolumeOnlyWhenNotMuted) {
    KLUtils::SetMute(true);
    // SetMute has already reported a volume of 0, which must not be counted with the two below.
    volumes_.clear();
    KLUtils::Native_Callback("2#$##$#102");
    KLUtils::Native_Callback("2#$##$#114");
    // Closing still sets the volume each time, but to 0 while muted, so an ad that ends cannot
    // turn the sound on.
    EXPECT_EQ(volumes_, (std::vector<float>{0, 0}));
}

TEST_F(KLUtilsTest, MuteIsPersistedAtOnceAndSetsTheMasterVolume) {
    EXPECT_FALSE(KLUtils::Mute());
    KLUtils::SetMute(true);
    // The default of -1 tells a missing entry from a stored 0, so both checks prove that a value
    // was really written.
    EXPECT_EQ(engine::Prefs::Shared().GetInt("isSound2DMute", -1), 1);
    EXPECT_TRUE(KLUtils::Mute());
    KLUtils::SetMute(false);
    EXPECT_EQ(engine::Prefs::Shared().GetInt("isSound2DMute", -1), 0);
    EXPECT_EQ(volumes_, (std::vector<float>{0, 1}));
}

TEST_F(KLUtilsTest, TheCallbackCallStoresTheDelegateForUnhandledAnswers) {
    std::vector<std::pair<int, std::string>> answers;
    // The lambda passed here becomes last_callback_delegate, and the request goes out with action
    // 3 and tag 8.
    KLUtils::CallAction_Void_Callback(3, 8, "250", [&](int tag, const std::string& value) {
        answers.emplace_back(tag, value);
    });
    EXPECT_EQ(library_->calls, (std::vector<FakeLibrary::Call>{{3, 8, "250"}}));
    KLUtils::Native_Callback("8#$#done#$#3");
    // Code 101 belongs to the reward slot, so it does not reach the delegate even though its tag
    // matches the request.
    KLUtils::Native_Callback("8#$#late#$#101");
    EXPECT_EQ(answers, (std::vector<std::pair<int, std::string>>{{8, "done"}}));
}

// ---- reward keys ----

TEST_F(KLUtilsTest, RewardKeyBookkeeping) {
    EXPECT_FALSE(KLUtils::IsGetFreeUnlocked("10001"));
    KLUtils::PlayGetFreeRewardVideo("10001");
    EXPECT_EQ(KLUtils::GetLastRewardVideoLockKey(), "10001");
    KLUtils::Native_Callback("2#$##$#101");
    EXPECT_TRUE(KLUtils::IsGetFreeUnlocked("10001"));
    KLUtils::PlayGetFreeRewardVideo("10002");
    // A new request takes back the earlier unlock of the same key; the reward has to be earned
    // again.
    KLUtils::PlayGetFreeRewardVideo("10001");  // asked again: not earned yet
    EXPECT_FALSE(KLUtils::IsGetFreeUnlocked("10001"));
    // Only the most recent key is marked. 10002 was replaced before any reward came, so it stays
    // locked.
    KLUtils::Native_Callback("2#$##$#101");
    EXPECT_TRUE(KLUtils::IsGetFreeUnlocked("10001"));
    EXPECT_FALSE(KLUtils::IsGetFreeUnlocked("10002"));
    // Clears the earned marks but not the last requested key, as the check on the key below shows.
    KLUtils::ClearGetFreeUnlocked();
    EXPECT_FALSE(KLUtils::IsGetFreeUnlocked("10001"));
    EXPECT_EQ(KLUtils::GetLastRewardVideoLockKey(), "10001");
}

TEST_F(KLUtilsTest, EveryVideoPlayerRunsTheBookkeepingFirst) {
    KLUtils::PlayKeloAds("10004");
    EXPECT_EQ(KLUtils::GetLastRewardVideoLockKey(), "10004");
    KLUtils::PlayMopubReward("10005");
    EXPECT_EQ(KLUtils::GetLastRewardVideoLockKey(), "10005");
    // The flag and the unit id travel as one text joined by a semicolon, "Y;unit9". The reward key
    // itself is not sent to the library by any of the three players.
    KLUtils::PlayHigherEcpmVideo("10006", true, "unit9");
    EXPECT_EQ(KLUtils::GetLastRewardVideoLockKey(), "10006");
    EXPECT_EQ(library_->calls,
              (std::vector<FakeLibrary::Call>{{103, -1, ""}, {104, -1, ""}, {110, -1, "Y;unit9"}}));
}

// ---- outbound ----

TEST_F(KLUtilsTest, OperationsSendTheirCodeAndParameterText) {
    KLUtils::Vibrate(250);
    KLUtils::SendMail("to:me");
    KLUtils::SetClipText("PIX-KEY");
    KLUtils::TrackRevenue("reward", "0.04");
    KLUtils::TrackEvent("level_up");
    KLUtils::SetMopubAdsUnitId("r1", "i1");
    KLUtils::PlayMopubInterstitial();
    // Shares code 111 with PlayMopubInterstitial; only the parameter text tells the two calls
    // apart.
    KLUtils::PlayHigherEcpmInterstitial(false, "u2");
    KLUtils::PlayKeloInterAds();
    KLUtils::TryGetGAID();
    // Order matters, as the whole list is compared. Numbers are sent as decimal text, pairs are
    // joined with a semicolon, and a missing parameter is an empty text.
    const std::vector<FakeLibrary::Call> expected = {
        {3, -1, "250"},         {4, -1, "to:me"}, {19, -1, "PIX-KEY"}, {107, -1, "reward;0.04"},
        {108, -1, "level_up"},  {115, -1, "r1;i1"}, {111, -1, ""},     {111, -1, "N;u2"},
        {143, -1, ""},          {5, -1, ""},
    };
    EXPECT_EQ(library_->calls, expected);
}

TEST_F(KLUtilsTest, YesNoQueriesAreYesOnlyForY) {
    struct Query {
        int action;
        std::function<bool()> ask;
        const char* param;
    };
    // Code 112 appears twice: the plain query sends no parameter, the other sends its flag and
    // unit id. The lambdas are there only to supply arguments.
    const Query queries[] = {
        {2, KLUtils::IsNetworkAvailable, ""},
        {6, KLUtils::IsGAIDGot, ""},
        {15, KLUtils::HasNotchInScreen, ""},
        {105, KLUtils::IsKeloRewardVideoReady, ""},
        {106, KLUtils::IsMopubRewardVideoReady, ""},
        {109, [] { return KLUtils::IsLeastOneRewardVideoReady(false, ""); }, "N;"},
        {112, KLUtils::IsMopubInterstitialReady, ""},
        {112, [] { return KLUtils::IsLeastOneInterstitialReady(true, "u"); }, "Y;u"},
        {141, KLUtils::IsKeloInterVideoReady, ""},
        {142, KLUtils::KeloInterBiddingRace, ""},
    };
    for (const auto& query : queries) {
        // Only the exact text "Y" means yes. Lower case, a longer word and an empty answer all
        // count as no.
        const std::vector<std::pair<std::string, bool>> answers = {
            {"Y", true}, {"y", false}, {"", false}, {"N", false}, {"YES", false}};
        for (const auto& [answer, yes] : answers) {
            // Emptied before each question so that the single-call check covers just this one.
            library_->calls.clear();
            library_->answers[query.action] = answer;
            EXPECT_EQ(query.ask(), yes) << query.action << " " << answer;
            ASSERT_EQ(library_->calls.size(), 1u);
            EXPECT_EQ(library_->calls[0], (FakeLibrary::Call{query.action, -1, query.param}));
        }
    }
}

TEST_F(KLUtilsTest, TextQueriesReturnTheLibrarysAnswer) {
    library_->answers = {{1, "com.example.game"}, {8, "gaid"}, {9, "attr"},  {11, "Pixel"},
                         {12, "22"},              {13, "1.0"}, {16, "UTC"},  {17, "en-US"}};
    EXPECT_EQ(KLUtils::GetPackageName(), "com.example.game");
    EXPECT_EQ(KLUtils::GetGAID(), "gaid");
    EXPECT_EQ(KLUtils::GetAttributionId(), "attr");
    EXPECT_EQ(KLUtils::GetDeviceInfo(), "Pixel");
    EXPECT_EQ(KLUtils::GetVersionCode(), "22");
    EXPECT_EQ(KLUtils::GetVersionName(), "1.0");
    EXPECT_EQ(KLUtils::GetTimeZone(), "UTC");
    EXPECT_EQ(KLUtils::GetLanguage(), "en-US");
}

TEST_F(KLUtilsTest, TheStorePageDefaultsToTheAppsOwnPackage) {
    library_->answers[1] = "com.example.game";
    // With no package given, the app's own name is fetched first through action 1 and then opened
    // through action 18. A given name skips the query, which makes three calls in total.
    KLUtils::GotoMarketDetail("");
    KLUtils::GotoMarketDetail("com.other");
    EXPECT_EQ(library_->calls, (std::vector<FakeLibrary::Call>{{1, -1, ""}, {18, -1, "com.example.game"}, {18, -1, "com.other"}}));
}

TEST_F(KLUtilsTest, WithoutALibraryEveryAnswerIsNo) {
    // Removes the library installed by SetUp. Queries must then fall back to no or an empty text,
    // and a call without a result must simply return.
    KLUtils::SetDeviceLibrary(nullptr);
    EXPECT_FALSE(KLUtils::IsNetworkAvailable());
    EXPECT_EQ(KLUtils::GetPackageName(), "");
    KLUtils::Vibrate(10);
    EXPECT_FALSE(log_.Lines().empty());
}

// ---- callback lists ----

TEST_F(KLUtilsTest, CallbacksRunInOrderAddedAndCanBeRemoved) {
    std::vector<int> order;
    auto first = KLUtils::OnInterstitialVideoClose.Connect([&](const std::string&, int) { order.push_back(1); });
    // The returned handle is thrown away and the callback stays connected; it is still called
    // after the first has been removed.
    KLUtils::OnInterstitialVideoClose.Connect([&](const std::string&, int) { order.push_back(2); });
    KLUtils::Native_Callback("1#$#{}#$#114");
    EXPECT_TRUE(first.Connected());
    first.Disconnect();
    EXPECT_FALSE(first.Connected());
    KLUtils::Native_Callback("1#$#{}#$#114");
    // The first message runs both callbacks in the order they were added, the second only the one
    // that is left.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST_F(KLUtilsTest, RegistrationIsSafeFromManyThreads) {
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                auto connection =
                    KLUtils::OnConversionDataCallback.Connect([&](const std::string&, int) { ++calls; });
                // Every second callback is removed at once, so adding and removing overlap between
                // threads. Of 4 * 250 = 1000 added, 500 remain.
                if (i % 2 == 1) {
                    connection.Disconnect();
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // The exact count also relies on SetUp having emptied the list, since other tests connect to
    // it too.
    EXPECT_EQ(KLUtils::OnConversionDataCallback.SlotCount(), 500u);
    // Sent after the threads have joined, so each remaining callback must run exactly once.
    KLUtils::Native_Callback("0#$#data#$#14");
    EXPECT_EQ(calls.load(), 500);
}

}  // namespace
