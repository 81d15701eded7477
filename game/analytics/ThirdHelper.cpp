/*
 * Brings up the outside services at launch and keeps asking for attribution data until the player
 * model calls the organic verdict final. A repeating timer restarts the attribution service; its
 * conversion callback parses the answer and passes status and source to the player model, whose
 * state the next tick checks. Analytics becomes usable only after a dependency check answered on
 * the main thread, and push only after permission is granted. A service that is absent is skipped,
 * so the others still start.
 */
#include "game/analytics/ThirdHelper.h"

#include <any>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/JsonDump.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/analytics/AttributionRequests.h"
#include "game/analytics/EventReportManager.h"
#include "game/analytics/ThirdSdks.h"
#include "game/core/ConstantsTool.h"
#include "game/core/Debuger.h"
#include "game/core/GameDeviceInfo.h"
#include "game/core/MainThread.h"
#include "game/server/APIManager.h"
#include "game/server/ServerPlayerData.h"

namespace game {
namespace {

// Key/value map of the attribution service's conversion text; nothing when it
// is not a JSON object. Values that are not strings keep their JSON text ("true", "3").
std::optional<std::map<std::string, std::string>> ParseConversionData(const std::string& text) {
    // The non-throwing form of parse returns a discarded value for malformed text, so bad input
    // ends as nullopt instead of an exception.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        // Strings are taken unquoted, since dumping them would keep the JSON quotes and break
        // later comparisons. A null value becomes the text "null", not an empty string.
        values[it.key()] = it.value().is_string() ? it.value().get<std::string>() : base::DumpJson(it.value());
    }
    return values;
}

}  // namespace

void ThirdHelper::OnSingletonAwake() {
    // Runs first so that the messages of the steps below already follow the final log setting.
    ApplyLogSwitch();
    // The handler is set before the id is requested, so an answer that arrives at once is not
    // missed.
    GameDeviceInfo::SetOnIDFAAnswered([] { AttributionRequests::PostFlyerID(); });
    GameDeviceInfo::InitIDFA();
    InitBugly();
    InitAppsFlyer();
    InitFireBase();
    AskNotificationPermission();
    StartOrganicCheck();
}

void ThirdHelper::OnDestroy() {
    // The timer's callback captures this object, so the repeat must be cancelled before the object
    // goes away. An id of 0 means no timer is held.
    if (auto* running = engine::Engine::Current(); running && organicCheckTimer != 0) {
        running->Timer().Cancel(organicCheckTimer);
    }
    organicCheckTimer = 0;
    Singleton<ThirdHelper>::OnDestroy();
}

// Debug deployments log; a log the command line already switched on stays on.
void ThirdHelper::ApplyLogSwitch() {
    bool enabled = ConstantsTool::IsDebug() || Debuger::EnableLog();
    Debuger::SetEnableLog(enabled);
    engine::Log::SetEnabled(enabled);
}

void ThirdHelper::InitBugly() {
    const auto& reporter = ThirdSdks::CrashReporter();
    if (!reporter) {
        Debuger::Log(">>>>>no crash reporter");
        return;
    }
    reporter->SetDebug(false);
    reporter->Init(ConstantsTool::CrashReportId());
    reporter->EnableExceptionHandler();
}

void ThirdHelper::InitAppsFlyer() {
    const auto& attribution = ThirdSdks::Attribution();
    if (!attribution) {
        Debuger::Log(">>>>>no attribution service");
        return;
    }
    platform::ConversionListener listener;
    // All four callbacks are static functions, so the service holds no pointer to this object and
    // a late answer can't reach a destroyed helper.
    listener.onConversionDataSuccess = &ThirdHelper::onConversionDataSuccess;
    listener.onConversionDataFail = &ThirdHelper::onConversionDataFail;
    listener.onAppOpenAttribution = &ThirdHelper::onAppOpenAttribution;
    listener.onAppOpenAttributionFailure = &ThirdHelper::onAppOpenAttributionFailure;
    attribution->SetDebug(false);
    attribution->Init(ConstantsTool::AttributionKey(), ConstantsTool::AppleID(), std::move(listener));
    attribution->Start();
}

void ThirdHelper::InitFireBase() {
    const auto& analytics = ThirdSdks::Analytics();
    if (!analytics) {
        Debuger::Log(">>>>>no analytics service");
        return;
    }
    analytics->SetLogLevelErrorsOnly();
    // The answer comes on the service's worker thread; only the main thread touches game state.
    analytics->CheckDependenciesAsync([](platform::DependencyStatus status) {
        // The status travels inside a std::any; the cast in the task must name exactly the same
        // type, or it throws std::bad_any_cast.
        MainThread::PostTask(status, [](const std::any& arg) {
            auto answered = std::any_cast<platform::DependencyStatus>(arg);
            // The service is looked up again because its slot may have been emptied or replaced
            // between the check and this task.
            const auto& service = ThirdSdks::Analytics();
            if (answered != platform::DependencyStatus::Available || !service) {
                Debuger::LogError(">>>>>analytics dependencies not available; analytics stays off");
                return;
            }
            // InitFireBase can be called more than once; this guard keeps OpenApp from being
            // reported again by a second answer.
            if (mInitFireBaseSuccess) {
                return;
            }
            service->SetCollectionEnabled(true);
            // Set before OpenApp, because SendEventToFirebBase drops events while the flag is
            // false.
            mInitFireBaseSuccess = true;
            EventReportManager::OpenApp();
        });
    });
}

void ThirdHelper::SendEventToFirebBase(const std::string& name) {
    const auto& analytics = ThirdSdks::Analytics();
    // Events sent before analytics is ready are dropped, not queued for later.
    if (mInitFireBaseSuccess && analytics) {
        analytics->LogEvent(name);
    }
}

void ThirdHelper::AskNotificationPermission() {
    const auto& push = ThirdSdks::Push();
    if (!push) {
        Debuger::Log(">>>>>no push service");
        return;
    }
    push->RequestNotificationPermission([](int status) {
        Debuger::Log(">>>>>notification permission: " + std::to_string(status));
        // Any other answer leaves push unstarted; nothing here asks again.
        if (status == platform::Push::kPermissionAuthorized) {
            StartPush();
        }
    });
}

void ThirdHelper::StartPush() {
    const auto& push = ThirdSdks::Push();
    if (!push) {
        return;
    }
    auto logged = [](const char* what) {
        // The inner lambda keeps only the pointer, which stays valid because every label passed in
        // is a string literal. With the label "opened" and the text "x" it logs ">>>>>push opened:
        // x".
        return [what](const std::string& text) { Debuger::Log(std::string(">>>>>push ") + what + ": " + text); };
    };
    platform::PushCallbacks callbacks{logged("opened"), logged("received"), logged("in-app clicked"),
                                      logged("permission changed"), logged("subscription changed")};
    push->Start(ConstantsTool::PushAppId(), std::move(callbacks));
    push->SetSubscription(true);
}

void ThirdHelper::StartOrganicCheck() {
    auto* running = engine::Engine::Current();
    if (!running) {
        return;
    }
    // The id is kept so that CheckOrganicSuccess and OnDestroy can cancel the repeat. Without a
    // running engine it stays 0 and OrganicCheckRunning answers false.
    organicCheckTimer = running->Timer().Every(
        kOrganicCheckInterval, [this] { CheckOrganicSuccess(); }, engine::TimeKind::Real, Owner().GetHandle());
}

bool ThirdHelper::OrganicCheckRunning() const {
    auto* running = engine::Engine::Current();
    return running && organicCheckTimer != 0 && running->Timer().IsActive(organicCheckTimer);
}

void ThirdHelper::CheckOrganicSuccess() {
    auto* api = APIManager::Instance();
    // A missing player model counts as not final, so restarts go on. That matters when conversion
    // data came too early to be applied, since a restart is what brings it again.
    if (api && api->PlayerData().IsFinishOrganic()) {
        if (auto* running = engine::Engine::Current()) {
            running->Timer().Cancel(organicCheckTimer);
        }
        // Back to 0, so that OnDestroy doesn't cancel the same timer a second time.
        organicCheckTimer = 0;
        Debuger::Log(">>>>>organic verdict final, attribution restarts stop");
        return;
    }
    RestartAppsFlyer();
}

void ThirdHelper::RestartAppsFlyer() {
    if (const auto& attribution = ThirdSdks::Attribution()) {
        attribution->Start();
    }
}

void ThirdHelper::onConversionDataSuccess(const std::string& conversionData) {
    Debuger::Log(">>>>>conversion data: " + conversionData);
    auto values = ParseConversionData(conversionData);
    if (!values) {
        Debuger::LogError(">>>>>conversion data is not a key/value object, ignored: " + conversionData);
        return;
    }
    // A missing key reads as an empty string, so SetOrganic is still called when the data lacks a
    // status or source.
    auto valueOf = [&values](const char* key) {
        auto found = values->find(key);
        return found == values->end() ? std::string() : found->second;
    };
    if (auto* api = APIManager::Instance()) {
        api->PlayerData().SetOrganic(1, valueOf("af_status"), valueOf("media_source"));
    } else {
        Debuger::Log(">>>>>no player model yet, conversion data not applied");
    }
    // Reached even when no player model exists yet, but not when the conversion text could not be
    // parsed.
    AttributionRequests::PostFlyerID();
}

void ThirdHelper::onConversionDataFail(const std::string& error) {
    Debuger::Log(">>>>>conversion data failed: " + error);
}

void ThirdHelper::onAppOpenAttribution(const std::string& attributionData) {
    Debuger::Log(">>>>>app open attribution: " + attributionData);
}

void ThirdHelper::onAppOpenAttributionFailure(const std::string& error) {
    Debuger::Log(">>>>>app open attribution failed: " + error);
}

}  // namespace game
