// The request factory, the response interpreter and the fixed failure reactions.
#include "game/server/APIManager.h"

#include <algorithm>

#include "base/JsonDump.h"
#include "engine/Device.h"
#include "game/core/ConstantsTool.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/GameToolTime.h"
#include "game/core/GameDeviceInfo.h"
#include "game/core/NotificationExtansion.h"
#include "game/server/JsonCheck.h"
#include "game/server/JsonTool.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerHooks.h"
#include "game/server/ServerPlayerData.h"
#include "game/server/AnalyticsHooks.h"

namespace game {

// The models exist from construction on, so PlayerData() and ConfigMgr() have an object to refer
// to before OnSingletonAwake runs.
APIManager::APIManager()
    : configMgr(std::make_unique<ServerConfigData>()), playerData(std::make_unique<ServerPlayerData>()) {}

// Defined here because the header only forward-declares the two model types, and unique_ptr needs
// them complete to delete them.
APIManager::~APIManager() = default;

// Starts with fresh models and reloads the two sync queues. The models are replaced, not reset in
// place, so a reference taken from PlayerData() or ConfigMgr() earlier must not be used
// afterwards.
void APIManager::OnSingletonAwake() {
    InitDeviceInfo();
    InitUpgradeInfo();
    configMgr = std::make_unique<ServerConfigData>();
    playerData = std::make_unique<ServerPlayerData>();
    syncData = ServerSyncData::Load();
    diceData = SyncDiceData::Load();
    isPostIDFA = false;
    currentOfferWall = OfferWallReward{};
}

// The timer callbacks and the response callbacks hold a plain pointer to this object, so both are
// shut down before the base class finishes.
void APIManager::OnDestroy() {
    CancelMonitors();
    ClearAllRequest();
    Singleton<APIManager>::OnDestroy();
}

// A stored id wins over the one the device reports.
std::string APIManager::GetUDID() const {
    std::string stored = GameData::UDID();
    return stored.empty() ? GameDeviceInfo::UDID() : stored;
}

// Builds a request with the parameters common to all requests and puts it on the list, but does
// not send it: the caller adds its own parameters and calls Send. The answer comes back through
// HandleResponse.
APIRequestPtr APIManager::CreateRequest(const std::string& url, const std::string& method) {
    auto request = std::make_shared<APIRequest>(
        url, method, [this](long code, const std::string& content, APIRequest& done) { HandleResponse(code, content, done); });
    request->AddParam("udid", GetUDID());
    request->AddParam("bundle_id", GameDeviceInfo::BundleID());
    request->AddParam("version", ConstantsTool::GetVersionCode());
    request->AddParam("timestamp", std::to_string(GameTool::GetTimestamp()));
    listAPIRequest.push_back(request);
    return request;
}

// Matches by address, not by api name, so two requests to the same api stay apart. A request that
// is not listed changes nothing.
void APIManager::RemoveRequest(const APIRequest& request) {
    listAPIRequest.erase(std::remove_if(listAPIRequest.begin(), listAPIRequest.end(),
                                        [&](const APIRequestPtr& each) { return each.get() == &request; }),
                         listAPIRequest.end());
}

// Sorts an answer into success or failure. An empty or non-JSON answer fails with 1000, a JSON
// answer with a status other than 200 fails with that status, and the rest is decided by the
// envelope's own code. The request leaves the list only once its answer has proved to be JSON.
void APIManager::HandleResponse(long code, const std::string& content, APIRequest& request) {
    // The request may leave the list below; keep it alive until its handlers ran.
    auto keepAlive = request.shared_from_this();
    std::string where = ConstantsTool::ServerURL() + request.api;
    answerAddress = where;
    // Clears both notes on each way out of this method. Left behind, they would make a later
    // ReportChainFailure name an address and a reason that belong to an older answer.
    struct ForgetAnswer {
        APIManager& api;
        ~ForgetAnswer() {
            api.answerAddress.clear();
            api.answerProblem.clear();
        }
    } forget{*this};
    if (content.empty()) {
        Debuger::Log(">>>>>请求返回内容为空: " + where + " code:" + std::to_string(code));
        FailAnswer(request, 1000, "", "an empty answer (HTTP status " + std::to_string(code) + ")");
        return;
    }
    if (!JsonCheck::IsJson(content)) {
        Debuger::Log(">>>>>请求返回内容不是Json: " + where + " code:" + std::to_string(code) +
                     " content:" + MaskSecretsForLog(content));
        // A failed attempt hands over its error text; an answered one its body, which is not repeated.
        FailAnswer(request, 1000, content, request.IsFailured() ? request.ErrorText() : "the answer is not JSON");
        return;
    }
    std::string stamp = std::to_string(GameTool::GetTimestamp());
    Debuger::Log(">>>>>请求完成" + stamp + ": " + where);
    Debuger::Log(">>>>>请求结果" + stamp + ": " + MaskSecretsForLog(content));
    // Done before any handler runs: a handler or RequestFailure may end in Logout, and
    // ClearAllRequest would then find this request in the list and clear it while it is being
    // handled.
    RemoveRequest(request);
    if (code != 200) {
        FailAnswer(request, code, content, "HTTP status " + std::to_string(code));
        return;
    }
    auto envelope = ParseJsonValue(content);
    if (!envelope) {
        FailAnswer(request, 1000, content, "the answer is not JSON");
        return;
    }
    // A missing code counts as 1000. Code 0 without "data" also goes to RequestFailure, so a
    // failure handler can receive 0.
    int envelopeCode = JsonTool::GetInt(*envelope, "code", 1000);
    if (envelopeCode == 0 && JsonTool::ContainsKey(*envelope, "data")) {
        RequestSuccess(request, *envelope);
    } else {
        answerProblem = "failure code " + std::to_string(envelopeCode);
        RequestFailure(request, envelopeCode, *envelope);
    }
}

void APIManager::FailAnswer(APIRequest& request, long code, const std::string& content, std::string why) {
    // Must be set before the handlers run, because one that leads to ShowConnectionLost has this
    // reason reported.
    answerProblem = std::move(why);
    request.ExecFailedHandler(code, content);
}

// Applies the parts of the envelope that concern the whole app, then hands "data" to the request.
// The clock is set first, so the handlers already see the new server time. "data" must be present,
// since at() throws without it; HandleResponse checks that beforehand.
void APIManager::RequestSuccess(APIRequest& request, const JsonValue& envelope) {
    SetServerTime(JsonTool::GetLong(envelope, "time", 0));
    if (auto events = envelope.find("event"); events != envelope.end() && events->is_array()) {
        for (const auto& each : *events) {
            // An event that is not a string is sent as its JSON text.
            std::string name = each.is_string() ? each.get<std::string>() : base::DumpJson(each);
            if (auto& send = AnalyticsHooks::Get().sendEvent) {
                send(name);
            } else {
                Debuger::Log(">>>>>event: " + name);
            }
        }
    }
    if (auto tags = envelope.find("tag"); tags != envelope.end() && tags->is_object()) {
        for (auto it = tags->begin(); it != tags->end(); ++it) {
            std::string value = JsonTool::GetString(*tags, it.key(), "");
            if (auto& setTag = AnalyticsHooks::Get().setPushTag) {
                setTag(it.key(), value);
            }
        }
    }
    if (auto notifications = envelope.find("notification"); notifications != envelope.end()) {
        // Kept in a member so that DeliverNotifications can be called again after permission is
        // granted. A later answer with notifications replaces them.
        pendingNotifications = *notifications;
        DeliverNotifications();
    }
    request.ExecSuccessHandler(envelope.at("data"));
}

void APIManager::DeliverNotifications() {
    // The desktop's permission answer is immediate; 2 means authorised.
    const auto& askPermission = AnalyticsHooks::Get().notificationPermission;
    int permission = askPermission ? askPermission() : 2;
    if (permission != 2 || !pendingNotifications.is_array()) {
        return;
    }
    for (const auto& each : pendingNotifications) {
        if (!each.is_object()) {
            continue;
        }
        std::string name = JsonTool::GetString(each, "name", "");
        // A notification without a value is still posted, with a JSON null.
        JsonValue value = each.contains("value") ? each.at("value") : JsonValue();
        NotificationExtansion::PostNotification(this, name, value);
    }
}

// Codes 1, 1100 and 1109 end the session: they open the connection-lost dialog and return, so the
// request's own failure handlers do not run. Code 1201 shows a tip and then, like the remaining
// codes, reaches those handlers with the envelope as text.
void APIManager::RequestFailure(APIRequest& request, long code, const JsonValue& envelope) {
    switch (code) {
        case 1:
            Debuger::Log(">>>>>服务器返回在维护中，提示用户重登");
            ShowConnectionLost();
            return;
        case 1100:
            Debuger::Log(">>>>>Token失效，直接弹断网重联");
            // Emptied before the dialog opens, so the old token is gone by the time the dialog's
            // button restarts the chain. Code 1109 does the same with the user name and password.
            GameData::SetPlayerAuth("");
            ShowConnectionLost();
            return;
        case 1109:
            Debuger::Log(">>>>>账号不存在，直接弹断网重联");
            GameData::SetPlayerUserName("");
            GameData::SetPlayerPassword("");
            ShowConnectionLost();
            return;
        case 1201:
            Debuger::Log(">>>>>Lotto 本期已经不能再继续购买");
            if (auto& openTips = ServerHooks::Get().openTips) {
                openTips("str_tips_lotto_limit");
            }
            break;
        default:
            break;
    }
    request.ExecFailedHandler(code, JsonValueText(envelope));
}

void APIManager::ShowConnectionLost() {
    // Before the configuration the chain ends here; the operator gets one line.
    if (state < APIState::config) {
        ReportChainFailure();
    }
    // The dialog logs the player out as it opens; its button restarts the chain.
    Logout();
    if (auto& show = ServerHooks::Get().showConnectionLost) {
        show();
    } else {
        Debuger::Log(">>>>>connection lost: the connection-lost dialog would open now");
    }
}

// Outside the handling of an answer both notes are empty, and the line falls back to the server
// address and a general reason.
void APIManager::ReportChainFailure() const {
    std::string address = answerAddress.empty() ? ConstantsTool::ServerURL() : answerAddress;
    std::string why = answerProblem.empty() ? std::string("its answer could not be used") : answerProblem;
    std::string line = "the login chain stopped at " + address + ": " + why;
    if (auto& report = ServerHooks::Get().reportChainFailure) {
        report(line);
    } else {
        Debuger::Log(">>>>>" + line);
    }
}

void APIManager::ClearAllRequest() {
    // The list is moved out first, so the loop stays valid even if clearing a request changes
    // listAPIRequest.
    auto requests = std::move(listAPIRequest);
    listAPIRequest.clear();
    for (auto& request : requests) {
        request->Clear();
    }
    if (syncRequest) {
        syncRequest->Clear();
        syncRequest.reset();
    }
}

// Drops the requests and the login state but leaves the models, the stored credentials and the
// monitor timers alone. With the state at Init, AppEnter no longer asks for messages.
void APIManager::Logout() {
    state = APIState::Init;
    ClearAllRequest();
}

}  // namespace game
