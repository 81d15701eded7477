// The login chain: upgrade check, guest / automatic / account login,
// configuration and the interface language, and the pass-day login.
#include "engine/Device.h"
#include "game/core/ConstantsTool.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/GameDeviceInfo.h"
#include "game/core/NativeTool.h"
#include "game/core/NotificationExtansion.h"
#include "game/server/APIManager.h"
#include "game/server/GameToolJson.h"
#include "game/server/JsonTool.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerHooks.h"
#include "game/server/ServerPlayerData.h"
#include "game/server/AdsHooks.h"
#include "game/server/AnalyticsHooks.h"
#include "game/server/LanguageHooks.h"
#include "game/server/RedeemHooks.h"
#include "game/server/SlotsHooks.h"

namespace game {
namespace {

// Runs the start-up chain as a series of requests, where the success of one starts the next:
// version check, guest or automatic login, configuration, then the interface language and the
// inbox. The device, timezone and upgrade fields must be filled before a login, since the login
// methods only read them. `state` moves forward as answers arrive, and a failed request in the
// chain ends in ShowConnectionLost. PassDayLogin stands apart: it refreshes a few fields of the
// current login record without restarting the chain.
constexpr double kLoginTimeout = 10;
constexpr double kConfigTimeout = 5;

}  // namespace

// Fills the fields that AddLoginParams sends, so a login made before this call would carry
// whatever they held earlier.
void APIManager::InitDeviceInfo() {
    deviceInfo = JsonValue::object();
    deviceInfo["name"] = GameDeviceInfo::DeviceName();
    deviceInfo["os"] = GameDeviceInfo::SystemVision();
    timezone = NativeTool::GetTimeZone();
    language = NativeTool::GetLanguage();
    Debuger::Log(">>>>>timezone: " + timezone + " language: " + language);
}

void APIManager::InitUpgradeInfo() {
    float money = GameData::Money();
    int chips = GameData::Chips();
    // Either value alone is enough: money 0 with chips 500 gives {money: 0, chips: 500} and sets
    // bNeedUpgrade, which makes the guest and account logins attach upgrade_info.
    if (money != 0 || chips != 0) {
        upgradeInfo = JsonValue::object();
        upgradeInfo["money"] = static_cast<double>(money);
        upgradeInfo["chips"] = static_cast<double>(chips);
        bNeedUpgrade = true;
    } else {
        upgradeInfo = JsonValue::object();
        bNeedUpgrade = false;
    }
}

PlayerCountry APIManager::MainCountry() const {
    // The match is exact and case-sensitive: "BR" gives pt_BR, while "br" or an empty country
    // falls through to DefaultEnglish.
    const std::string& country = playerData->LoginData().country;
    if (country == "ID") {
        return PlayerCountry::ID;
    }
    if (country == "IN") {
        return PlayerCountry::hi_IN;
    }
    if (country == "BR") {
        return PlayerCountry::pt_BR;
    }
    return PlayerCountry::DefaultEnglish;
}

void APIManager::UpgradeCheck() {
    auto request = CreateRequest("upgrade/check", method_get);
    // The check comes before Login looks for a stored token, so neither the authorization header
    // nor the signature uses one.
    request->SetUseAuth(false);
    request->AddSuccessedHandler([this](const JsonValue& data) {
        state = APIState::upgrade_check;
        bool upgradeKnown = JsonTool::ContainsKey(data, "upgrade");
        int upgrade = JsonTool::GetInt(data, "upgrade", -1);
        // Only an explicit 0 lets the chain go on; an answer without the field reads as -1 and
        // takes the store branch.
        if (upgradeKnown && upgrade == 0) {
            Login();
        } else {
            // A newer version is required: the chain stops here and the player is sent to the store.
            Debuger::Log(">>>>>upgrade required (upgrade=" + std::to_string(upgrade) + "), not logging in");
            if (auto& show = ServerHooks::Get().showUpgradeRequired) {
                show(ConstantsTool::StoreIPAddress(false));
            }
        }
        // Posted on both branches, so it tells that the check was answered, not that the version
        // was accepted. When it was, Login has already posted MSGT_LoginBegin by now.
        NotificationExtansion::PostNotification(this, NotificationExtansion::MSGT_UpgradeCheckEnd);
    });
    request->AddFailedHandler([this](long, const std::string&) {
        Debuger::Log(">>>>>检查更新失败，提示用户重试");
        ShowConnectionLost();
    });
    request->Send(kLoginTimeout);
    NotificationExtansion::PostNotification(this, NotificationExtansion::MSGT_UpgradeCheckBegin,
                                            std::string("Checking version..."));
}

void APIManager::Login() {
    // The stored token decides: without one a guest login is made, with one the automatic login
    // presents it.
    if (GameData::PlayerAuth().empty()) {
        UserGuestLogin();
    } else {
        UserAutoLogin();
    }
}

void APIManager::UserGuestLogin() {
    auto request = CreateRequest("user/guest", method_post);
    request->SetUseAuth(false);
    if (bNeedUpgrade) {
        request->AddParam("upgrade_info", JsonValueText(upgradeInfo));
    }
    AddLoginParams(*request);
    request->AddSuccessedHandler([this](const JsonValue& data) { LoginSuccessful(data); });
    request->AddFailedHandler([this](long, const std::string&) {
        Debuger::Log(">>>>>游客登录失败，提示用户重试");
        ShowConnectionLost();
    });
    request->Send(kLoginTimeout);
    NotificationExtansion::PostNotification(this, NotificationExtansion::MSGT_LoginBegin, std::string("Login..."));
}

void APIManager::UserAutoLogin() {
    auto request = CreateRequest("user/auto_login", method_post);
    // With no retries a single failed attempt reaches the failed handler, where the class default
    // of 3 would allow four attempts, each with its own 10-second timeout.
    request->SetUseAuth(true).SetRetryTime(0);
    AddLoginParams(*request);
    request->AddSuccessedHandler([this](const JsonValue& data) { LoginSuccessful(data); });
    request->AddFailedHandler([this](long, const std::string&) {
        Debuger::Log(">>>>>自动登录失败，提示用户重试");
        ShowConnectionLost();
    });
    request->Send(kLoginTimeout);
    NotificationExtansion::PostNotification(this, NotificationExtansion::MSGT_LoginBegin, std::string("Login..."));
}

void APIManager::UserAccountLogin() {
    auto request = CreateRequest("user/login", method_post);
    request->SetUseAuth(false);
    if (bNeedUpgrade) {
        request->AddParam("upgrade_info", JsonValueText(upgradeInfo));
    }
    request->AddParam("email", GameData::PlayerUserName());
    // BuildParams hides the logged parameters when it finds this exact name, so renaming it here
    // needs the same change in IsSecretParam.
    request->AddParam("password", GameData::PlayerPassword());
    AddLoginParams(*request);
    request->AddSuccessedHandler([this](const JsonValue& data) { LoginSuccessful(data); });
    request->AddFailedHandler([this](long, const std::string&) {
        Debuger::Log(">>>>>账号登录失败，提示用户重试");
        ShowConnectionLost();
    });
    request->Send(kLoginTimeout);
    NotificationExtansion::PostNotification(this, NotificationExtansion::MSGT_LoginBegin, std::string("Login..."));
}

// Must be called before Send, which signs the parameters as they stand. Cached slots and dice
// progress travels with the login; LoginSuccessful settles both caches once the answer is
// accepted.
void APIManager::AddLoginParams(APIRequest& request) {
    request.AddParam("timezone", timezone);
    request.AddParam("language", language);
    request.AddParam("device_info", JsonValueText(deviceInfo));
    std::string slotsText;
    if (syncData.TryToGetSyncInfo(slotsText)) {
        Debuger::Log(">>>>>slots的Cache数据不为空，同步给服务器。");
        request.AddParam("slots_info", slotsText);
    }
    std::string stepText;
    if (diceData.GetSyncCache(stepText)) {
        Debuger::Log(">>>>>dice的Cache数据不为空，同步给服务器。");
        request.AddParam("step_info", stepText);
        // Seed and ad data go along only with cached steps; without steps the server gets none of
        // the three.
        request.AddParam("seed", GameData::DiceSeed());
        request.AddParam("ad_info", diceData.GetADCache());
    }
}

void APIManager::LoginSuccessful(const JsonValue& data) {
    state = APIState::login;
    auto login = GameTool::JsonDataToObject<LoginResponce>(data);
    if (!login || login->user_id <= 0 || login->authorization.empty()) {
        // An answer that does not map, or names no player or token, is no login:
        // nothing of it is stored, and the chain goes back to the start.
        Debuger::LogError(">>>>>login answer could not be read; showing the connection-lost dialog");
        answerProblem = "the login answer names no player or token";
        ShowConnectionLost();
        return;
    }
    // Stored before the steps below, which read the record back through playerData, as the
    // slots_info sync count does.
    playerData->SetLoginData(*login);
    GameData::SetUDID(GetUDID());
    if (auto& initOfferwalls = AdsHooks::Get().initOfferwalls) {
        initOfferwalls();
    }
    NotificationExtansion::PostNotification(this, NotificationExtansion::MSGT_LoginEnd);
    GetConfigs();
    if (auto& postFlyerID = AnalyticsHooks::Get().postFlyerID) {
        postFlyerID();
    }
    if (auto& setupCoupon = RedeemHooks::Get().setupCoupon; !playerData->IsOrganic_iOS() && setupCoupon) {
        setupCoupon();
    }
    // The caches are settled only after an accepted login: the early return above leaves them in
    // place, ready to be sent with the next one.
    syncData.SyncSuccess(playerData->LoginData().slots_info.sync_times);
    diceData.ClearCache();
}

void APIManager::GetConfigs() {
    auto request = CreateRequest("configs", method_get);
    request->AddSuccessedHandler([this](const JsonValue& data) {
        state = APIState::config;
        // The configuration is loaded before the language hook is called. With a hook, the rest of
        // the chain waits for its callback; without one it goes on at once.
        configMgr->Init(data);
        if (auto& loadLanguage = LanguageHooks::Get().loadInterfaceLanguage) {
            loadLanguage([this] { OnConfigLanguageReady(); });
        } else {
            OnConfigLanguageReady();
        }
    });
    request->AddFailedHandler([this](long, const std::string&) {
        // The chain cannot go on without the configuration: back to the start.
        Debuger::Log(">>>>>configuration request failed; showing the connection-lost dialog");
        ShowConnectionLost();
    });
    request->Send(kConfigTimeout);
    NotificationExtansion::PostNotification(this, NotificationExtansion::MSGT_ConfigDataBegin,
                                            std::string("Geting configdata..."));
}

void APIManager::OnConfigLanguageReady() {
    Debuger::Log(">>>>>login chain complete, state: config");
    if (auto& initCoupon = RedeemHooks::Get().initCoupon) {
        initCoupon();
    }
    playerData->SetLoginData(playerData->LoginData());
    // Relies on APIState ordering config after login: the configuration handler has set config by
    // this point, and that is what lets the inbox be fetched.
    if (state > APIState::login) {
        GetMessage();
    }
    StartMonitors();
    NotificationExtansion::PostNotification(this, NotificationExtansion::MSGT_ConfigDataEnd);
    NotificationExtansion::PostNotification(this, NotificationExtansion::MSGT_Refresh_SpinItems);
    if (auto& initMaxAds = AdsHooks::Get().initMaxAds) {
        initMaxAds();
    }
    if (auto& requestTicker = SlotsHooks::Get().requestTickerInfo) {
        requestTicker();
    }
    if (auto& reportABTest = AnalyticsHooks::Get().reportABTestInfo) {
        reportABTest();
    } else {
        playerData->ReportABTestInfo();
    }
}

void APIManager::PassDayLogin() {
    auto request = CreateRequest("user/auto_login_passday", method_post);
    request->SetUseAuth(true);
    AddLoginParams(*request);
    // Taken before sending, so refreshTimes holds the moment of the request, however late the
    // answer comes.
    std::int64_t now = GetServerTime();
    request->AddSuccessedHandler([this, now](const JsonValue& data) {
        // Copies just these three values into the current record; the token, the user id and the
        // rest of it stay untouched.
        if (auto login = GameTool::JsonDataToObject<LoginResponce>(data)) {
            LoginResponce& current = playerData->LoginData();
            current.sign_info = login->sign_info;
            current.promotion_slots.play_promotion_slots = login->promotion_slots.play_promotion_slots;
            playerData->SetWeeklyLottoChance(login->weekly_choose_chance);
        }
        refreshTimes["login"] = now;
        NotificationExtansion::PostNotification(this, NotificationExtansion::MSGT_OnPassDayCompleted);
        bPassDayLogin = false;
    });
    request->Send(kLoginTimeout);
}

}  // namespace game
