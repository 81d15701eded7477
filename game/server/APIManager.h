#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Timers.h"
#include "game/core/Singleton.h"
#include "game/server/APIRequest.h"
#include "game/server/JsonValue.h"
#include "game/server/RecordsCommon.h"
#include "game/server/RecordsSync.h"

namespace game {

class ServerPlayerData;
class ServerConfigData;

enum class APIState { Init = 0, upgrade_check = 1, login = 2, config = 3 };

enum class PlayerCountry { DefaultEnglish = 0, ID = 1, hi_IN = 2, pt_BR = 3 };

enum class UpgradeType { None = 0, HotUpgrade = 1, ForceUpgrade = 2, SoftUpgrade = 3 };

// The offerwall reward waiting to be claimed.
struct OfferWallReward {
    bool has_reward = false;
    int reward_amount = 0;
    std::string msg_id;
    std::string type;
};

// The client's connection to the game server: the request factory and the
// response interpreter, the login chain, the server clock, the pass-day and
// online-time monitors, the message inbox, and the models the answers fill
// (player, configuration, the two persisted sync queues).
class APIManager : public Singleton<APIManager> {
public:
    static constexpr const char* method_get = "get";
    static constexpr const char* method_post = "post";
    static constexpr const char* MSG_MSG_LIST = "message/list";
    static constexpr const char* MSG_MSG_MARK = "message/mark";
    // Seconds a feature's request waits for its answer, unless its feature says otherwise.
    static constexpr double kFeatureTimeout = 10;

    APIManager();
    ~APIManager() override;

    // ---- requests ----
    APIRequestPtr CreateRequest(const std::string& url, const std::string& method);
    void RequestSuccess(APIRequest& request, const JsonValue& envelope);
    void RequestFailure(APIRequest& request, long code, const JsonValue& envelope);
    void ClearAllRequest();
    std::string GetUDID() const;
    const std::vector<APIRequestPtr>& ListAPIRequest() const { return listAPIRequest; }

    // ---- login chain ----
    APIState API_State() const { return state; }
    void UpgradeCheck();
    void Login();
    void UserGuestLogin();
    void UserAutoLogin();
    void UserAccountLogin();
    void PassDayLogin();
    void GetConfigs();
    void AddLoginParams(APIRequest& request);
    void LoginSuccessful(const JsonValue& data);
    void Logout();
    bool TryToOpenGDPR() const { return false; }
    PlayerCountry MainCountry() const;

    // ---- server clock ----
    void SetServerTime(std::int64_t time);
    std::int64_t GetServerTime() const;
    void AppLeave();
    void AppEnter();
    bool GetCDTimer(std::int64_t& timer) const;
    bool GetSlotCDTimer(int index, std::int64_t& timer) const;
    bool IsLaterServerTime(const std::string& text) const;
    static std::int64_t GetTimestamp(const std::string& text);
    std::int64_t GetPassDayTimestamp() const;

    // ---- monitors ----
    void MonitorRefresh();
    void MonitorReportOnlineTime();

    // ---- push ----
    // Posts the named notifications of the last answer that carried them, once
    // notifications are permitted.
    void DeliverNotifications();

    // ---- inbox ----
    void GetMessage();
    void RequestMessageSuccess(const JsonValue& list);
    // The request it sent, for the caller to follow to its answer.
    APIRequestPtr MarkMessage(const std::string& message_id);

    // ---- shared answer handlers ----
    // The cash-info keys many answers carry (cash cards and their conditions,
    // ad counters, lotto cards, the lucky bonus, the UPI account, fruit, piggy
    // bank, balances): each key present replaces the player model's copy. An
    // answer whose keys do not map changes nothing.
    void OnSyncCashInfo(const JsonValue& json);
    // Stores the balances of an answer (the server's are the truth) and counts
    // it, so a caller can tell whether an answer's handlers stored them.
    void StoreAnswerBalance(const BalanceData& balance);
    int BalanceAnswers() const { return balanceAnswers; }
    // "slots/inter": reports an interstitial placement (code 501..505) with
    // the ad's network triple; the answer is not read.
    APIRequestPtr PostInterstitialAd(int type, const std::string& network_id, const std::string& network_name,
                                     const std::string& network_worth);

    // The slot sync on its way ("slots/reward"), empty when none; the slots
    // feature sets and clears it, a logout drops it.
    const APIRequestPtr& InFlightSync() const { return syncRequest; }
    void SetInFlightSync(APIRequestPtr request) { syncRequest = std::move(request); }

    // ---- models ----
    ServerPlayerData& PlayerData() { return *playerData; }
    ServerConfigData& ConfigMgr() { return *configMgr; }
    ServerSyncData& SyncData() { return syncData; }
    SyncDiceData& DiceData() { return diceData; }
    OfferWallReward& CurrentOfferWall() { return currentOfferWall; }


    JsonValue deviceInfo = JsonValue::object();
    std::string timezone;
    std::string language;
    JsonValue upgradeInfo = JsonValue::object();
    bool bNeedUpgrade = false;
    std::int64_t timeDt = 0;
    std::int64_t cachedServerTime = 0;
    std::map<std::string, std::int64_t> refreshTimes;
    bool bPassDayLogin = false;
    bool isPostIDFA = false;
    JsonValue pendingNotifications = JsonValue::array();

protected:
    void OnSingletonAwake() override;
    void OnDestroy() override;

private:
    void InitDeviceInfo();
    void InitUpgradeInfo();
    void HandleResponse(long code, const std::string& content, APIRequest& request);
    void RemoveRequest(const APIRequest& request);
    void ShowConnectionLost();
    // Tells the operator where and why the login chain stopped (ServerHooks::reportChainFailure).
    void ReportChainFailure() const;
    // Dispatches a failed answer to the request's failure handlers, noting why it failed.
    void FailAnswer(APIRequest& request, long code, const std::string& content, std::string why);
    void OnConfigLanguageReady();
    void StartMonitors();
    void CancelMonitors();

    APIState state = APIState::Init;
    std::unique_ptr<ServerConfigData> configMgr;
    std::unique_ptr<ServerPlayerData> playerData;
    ServerSyncData syncData;
    SyncDiceData diceData;
    OfferWallReward currentOfferWall;
    std::vector<APIRequestPtr> listAPIRequest;
    APIRequestPtr syncRequest;
    int balanceAnswers = 0;
    std::vector<engine::TimerId> monitorTimers;
    // While an answer is handled: its address and, once it failed, why. The
    // connection-lost report names them; both are cleared when the handlers ran.
    std::string answerAddress;
    std::string answerProblem;
};

}  // namespace game
