// The game reaches its services only through the platform interfaces: these
// tests hand it recording fakes instead of the desktop stand-ins.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "game/analytics/GameToolEvents.h"
#include "game/core/MainThread.h"
#include "game/server/AnalyticsHooks.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/CrashReporter.h"
#include "platform/Push.h"

namespace {

using analyticstest::AnalyticsTest;
using Calls = std::vector<std::string>;

// Writes a call down as one string in a single list, so a test can compare the order of calls as
// well as their arguments.
class RecordingCrashReporter final : public platform::CrashReporter {
public:
    void SetDebug(bool on) override { calls.push_back(on ? "debug on" : "debug off"); }
    void Init(const std::string& appId) override { calls.push_back("init " + appId); }
    // Reports success, so the caller sees a handler that went in.
    bool EnableExceptionHandler() override {
        calls.push_back("enable");
        return true;
    }
    Calls calls;
};

// Keeps the permission answer until the test gives it.
class DeferringPush final : public platform::Push {
public:
    // The callbacks are dropped; the key goes into the record.
    void Start(const std::string& appKey, platform::PushCallbacks) override { calls.push_back("start " + appKey); }
    void SetSubscription(bool on) override { calls.push_back(on ? "subscribe" : "unsubscribe"); }
    void SendTag(const std::string& name, const std::string& value) override {
        calls.push_back("tag " + name + "=" + value);
    }
    int NotificationPermission() const override { return 0; }
    // Stores the answer without touching calls, so the list stays empty until a test runs the
    // answer. A second request would replace the first.
    void RequestNotificationPermission(const std::function<void(int status)>& answer) override {
        pendingAnswer = answer;
    }
    std::function<void(int status)> pendingAnswer;
    Calls calls;
};

class RecordingAttribution final : public platform::Attribution {
public:
    void SetDebug(bool) override {}
    // The first argument is ignored. The listener arrives by value and is moved into the member.
    void Init(const std::string&, const std::string& appId, platform::ConversionListener given) override {
        calls.push_back("init " + appId);
        listener = std::move(given);
    }
    void Start() override { calls.push_back("start"); }
    // Keeps the number of values, not their content: a map of three entries for af_purchase
    // becomes "event af_purchase (3 values)".
    bool SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        calls.push_back("event " + name + " (" + std::to_string(values.size()) + " values)");
        return true;
    }
    std::string GetDeviceId() const override { return "device-7"; }
    platform::ConversionListener listener;
    Calls calls;
};

// Answers the dependency check at once, on the caller's thread.
class ReadyAnalytics final : public platform::Analytics {
public:
    void SetLogLevelErrorsOnly() override {}
    void CheckDependenciesAsync(std::function<void(platform::DependencyStatus)> continuation) override {
        continuation(platform::DependencyStatus::Available);
    }
    void SetCollectionEnabled(bool enabled) override { calls.push_back(enabled ? "collect" : "stop"); }
    bool LogEvent(const std::string& name) override {
        calls.push_back("event " + name);
        return true;
    }
    Calls calls;
};

// Holds the four fakes in shared pointers, so a test can still read the records after handing the
// same objects to ThirdSdks.
class ServiceSeamTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // The three ids differ, so an id sent to the wrong service shows up in that service's
        // list.
        UseSettings({{"keys", {{"crash_report_id", "crash-app"}, {"push_app_id", "push-app"}}},
                     {"store", {{"apple_id", "store-app"}}}});
        game::ThirdSdks::Use({analytics_, attribution_, crashReporter_, push_});
    }

    // MainThread is added before the helper because the answer to the dependency check travels
    // through it. ReadyAnalytics answers inside the call, yet frames must still run before the
    // result is acted on.
    void StartHelper() {
        Engine().SceneRoot().CreateChild("main").AddComponent<game::MainThread>();
        Engine().SceneRoot().CreateChild("third").AddComponent<game::ThirdHelper>();
        Engine().RunFrames(2);  // the analytics answer is handed over on the main thread
    }

    std::shared_ptr<ReadyAnalytics> analytics_ = std::make_shared<ReadyAnalytics>();
    std::shared_ptr<RecordingAttribution> attribution_ = std::make_shared<RecordingAttribution>();
    std::shared_ptr<RecordingCrashReporter> crashReporter_ = std::make_shared<RecordingCrashReporter>();
    std::shared_ptr<DeferringPush> push_ = std::make_shared<DeferringPush>();
};

// Whole lists are compared, so an extra call or a changed order fails too. Game_start carries an
// empty map to attribution, hence "0 values".
TEST_F(ServiceSeamTest, StartUpInitialisesEveryServiceWithItsConfiguredId) {
    StartHelper();
    EXPECT_EQ(crashReporter_->calls, (Calls{"debug off", "init crash-app", "enable"}));
    EXPECT_EQ(attribution_->calls, (Calls{"init store-app", "start", "event Game_start (0 values)"}));
    EXPECT_EQ(analytics_->calls, (Calls{"collect", "event Game_start"}));
}

// The stored answer is run twice: status 1 leaves the list empty, then the authorized status gives
// "start push-app" followed by "subscribe". A refusal therefore does not rule out a later grant.
TEST_F(ServiceSeamTest, PushStartsOnlyWhenThePermissionIsGranted) {
    StartHelper();
    // Calling an empty std::function throws, so the test stops here if no request was made.
    ASSERT_TRUE(push_->pendingAnswer);
    EXPECT_TRUE(push_->calls.empty());
    push_->pendingAnswer(1);
    EXPECT_TRUE(push_->calls.empty());
    push_->pendingAnswer(platform::Push::kPermissionAuthorized);
    EXPECT_EQ(push_->calls, (Calls{"start push-app", "subscribe"}));
}

// StartHelper is not called, so these calls must work without the helper component. It also keeps
// start-up entries out: the attribution list holds the purchase alone, with no init or start
// before it.
TEST_F(ServiceSeamTest, EventsIdsAndTagsGoToTheServicesHandedIn) {
    game::GameTool::SendAfPurchase("0.5");
    game::AnalyticsHooks::Get().setPushTag("level", "3");
    EXPECT_EQ(game::GameTool::GetAppsFlyerId(), "device-7");
    EXPECT_EQ(attribution_->calls, (Calls{"event af_purchase (3 values)"}));
    EXPECT_EQ(push_->calls, (Calls{"tag level=3"}));
    EXPECT_EQ(game::AnalyticsHooks::Get().notificationPermission(), 0);
}

}  // namespace
