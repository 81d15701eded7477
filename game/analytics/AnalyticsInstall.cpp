/*
 * Wires the game's value signals to the threshold events, fills the server client's analytics
 * hooks and creates the component that starts the services. The signal connections live in a
 * function-local static, so they outlast the install call. The push hooks ask ThirdSdks for the
 * service on each call instead of holding one from install time.
 */
#include "game/analytics/AnalyticsInstall.h"

#include <exception>
#include <vector>

#include "engine/Engine.h"
#include "engine/Signal.h"
#include "game/analytics/AttributionRequests.h"
#include "game/analytics/EventReportManager.h"
#include "game/analytics/GameToolEvents.h"
#include "game/analytics/ThirdHelper.h"
#include "game/analytics/ThirdSdks.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/server/AnalyticsHooks.h"

namespace game {

void InstallAnalyticsHooks() {
    // Held here so that installing again replaces the connections instead of adding a second set.
    static std::vector<engine::ScopedConnection> connections;
    connections.clear();
    auto& signals = GameData::Signals();
    connections.emplace_back(signals.chipsChanged.Connect(&EventReportManager::ChipsEvent));
    connections.emplace_back(signals.moneyChanged.Connect(&EventReportManager::MoneyEvent));
    connections.emplace_back(signals.onlineTimeChanged.Connect(&EventReportManager::DailyOnlineTimeEvent));
    connections.emplace_back(signals.firstDaySpinsChanged.Connect(&EventReportManager::FirstDaySpinCount));
}

void InstallAnalyticsSteps() {
    auto& steps = AnalyticsHooks::Get();
    steps.sendEvent = [](const std::string& name) { GameTool::SendEvent(name, ""); };
    steps.postFlyerID = [] { AttributionRequests::PostFlyerID(); };
    steps.postAFOrganic = [] { AttributionRequests::PostAFOrganic(); };
    steps.setPushTag = [](const std::string& tag, const std::string& value) {
        const auto& push = ThirdSdks::Push();
        // Without a service the tag is dropped with a log line; it is not kept for a later try.
        if (!push) {
            Debuger::Log(">>>>>no push service; tag not set: " + tag);
            return;
        }
        // A standard exception from the service ends here in the log, so it does not reach the
        // code that set the tag.
        try {
            push->SendTag(tag, value);
        } catch (const std::exception& error) {
            Debuger::LogError(">>>>>push tag failed: " + tag + ": " + error.what());
        }
    };
    steps.notificationPermission = [] {
        const auto& push = ThirdSdks::Push();
        return push ? push->NotificationPermission() : 0;
    };
}

void InstallAnalytics() {
    InstallAnalyticsHooks();
    InstallAnalyticsSteps();
    auto* running = engine::Engine::Current();
    // The connections and hooks are already in place here, so without an engine only the component
    // is missing.
    if (!running) {
        Debuger::LogError(">>>>>InstallAnalytics without an engine; services not started");
        return;
    }
    // A second install finds the existing helper and creates no other.
    if (!ThirdHelper::Instance()) {
        running->PersistentRoot().CreateChild("ThirdHelper").AddComponent<ThirdHelper>();
    }
}

}  // namespace game
