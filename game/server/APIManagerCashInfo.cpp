// The cash-info handler every feature's answer goes through, and the
// interstitial report.
#include <string>

#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/server/APIManager.h"
#include "game/server/GameToolJson.h"
#include "game/server/ServerHooks.h"
#include "game/server/ServerPlayerData.h"

namespace game {
namespace {

// Runs a refresh hook, or logs the request when no screen has set one.
void CallOrLog(const std::function<void()>& hook, const char* what) {
    if (hook) {
        hook();
    } else {
        Debuger::Log(std::string(">>>>>") + what + " refresh requested (no screen attached)");
    }
}

}  // namespace

// The whole answer is mapped into a temporary record first, so a mapping failure leaves the player
// model untouched. Presence is then tested on the raw JSON, because the mapped record does not
// show whether a field was sent: an answer with just "lotto_item" replaces that field and keeps
// the others.
void APIManager::OnSyncCashInfo(const JsonValue& json) {
    if (!json.is_object()) {
        Debuger::LogError(">>>>>cash info: the answer is not an object; nothing changes");
        return;
    }
    auto cash = GameTool::JsonDataToObject<SyncCashInfo>(json);
    if (!cash) {
        Debuger::LogError(">>>>>cash info: the answer does not map; nothing changes");
        return;
    }
    LoginResponce& login = playerData->LoginData();
    auto has = [&json](const char* key) { return GameTool::JsonHasKey(json, key); };
    if (has("cash_info")) {
        login.cash_info = cash->cash_info;
    }
    if (has("other_ad_info")) {
        login.other_ad_info = cash->other_ad_info;
    }
    if (has("lotto_item")) {
        login.lotto_item = cash->lotto_item;
    }
    if (has("pop_info")) {
        login.pop_info = cash->pop_info;
    }
    // For players of other countries the key is ignored even when the server sends it.
    if (MainCountry() == PlayerCountry::hi_IN && has("upi")) {
        login.upi = cash->upi;
    }
    // Outside test group B the data is neither stored nor announced. The model is written before
    // the hook runs, so a screen that refreshes reads the new values; the piggy bank below works
    // the same way.
    if (playerData->IsABTest_B(ABTestType::fruit) && has("fruit_info")) {
        login.fruit_info = cash->fruit_info;
        CallOrLog(ServerHooks::Get().refreshFruitInfo, "fruit");
    }
    if (playerData->IsABTest_B(ABTestType::money_box) && has("money_box_info")) {
        login.money_box_info = cash->money_box_info;
        CallOrLog(ServerHooks::Get().refreshMoneyBox, "piggy bank");
    }
    // A balance that is present but not valid changes neither the stored amounts nor the count.
    if (has("balance") && cash->balance.IsValid()) {
        StoreAnswerBalance(cash->balance);
    }
}

void APIManager::StoreAnswerBalance(const BalanceData& balance) {
    GameData::SetChips(balance.chips);
    GameData::SetMoney(static_cast<float>(balance.money));
    // Counted after both values are stored. A caller compares BalanceAnswers() before and after an
    // answer; a difference means the balances were written, even if the amounts stayed equal.
    ++balanceAnswers;
}

// Adds the ad's values to the common parameters of CreateRequest. The returned request has already
// been sent, so its parameters belong before Send.
APIRequestPtr APIManager::PostInterstitialAd(int type, const std::string& network_id,
                                             const std::string& network_name, const std::string& network_worth) {
    auto request = CreateRequest("slots/inter", method_post);
    request->AddParam("network_worth", network_worth);
    request->AddParam("network_name", network_name);
    request->AddParam("network_id", network_id);
    request->AddParam("type", type);
    request->Send(kFeatureTimeout);
    return request;
}

}  // namespace game
