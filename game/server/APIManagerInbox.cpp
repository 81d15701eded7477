// The server's message inbox: web cash, offerwall tasks and failed payouts.
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/NotificationExtansion.h"
#include "game/server/APIManager.h"
#include "game/server/GameToolJson.h"
#include "game/server/JsonTool.h"
#include "game/server/RecordsCash.h"
#include "game/server/ServerHooks.h"
#include "game/server/ServerPlayerData.h"
#include "game/server/AdsHooks.h"
#include "game/server/SlotsHooks.h"

namespace game {
namespace {

// Fetches the message list and works through it: web cash and failed-payout messages are marked at
// once, while an offerwall reward is parked in currentOfferWall and marked when its dialog is
// claimed. Marking posts the message id, and the answer to that post is what updates the balance,
// slots and cash records. The has_reward flag joins the two halves: the list handler sets it, and
// a mark answer with slots_info clears it.
constexpr double kMessageListTimeout = 5;
constexpr double kMarkTimeout = 10;

}  // namespace

void APIManager::GetMessage() {
    auto request = CreateRequest(MSG_MSG_LIST, method_get);
    request->AddSuccessedHandler([this](const JsonValue& data) { RequestMessageSuccess(data); });
    request->AddFailedHandler([this](long, const std::string&) {
        Debuger::Log(">>>>>获取消息列表失败, 弹出断网提示");
        ShowConnectionLost();
    });
    request->Send(kMessageListTimeout);
}

void APIManager::RequestMessageSuccess(const JsonValue& list) {
    // An empty list means there is no news and shares this exit with an answer of another shape,
    // so neither reaches the log line below.
    if (!list.is_array() || list.empty()) {
        return;
    }
    Debuger::Log(">>>>>服务器奖励下发：" + JsonValueText(list));
    for (const auto& message : list) {
        if (!JsonTool::ContainsKey(message, "type")) {
            continue;
        }
        std::string type = JsonTool::GetString(message, "type", "");
        std::string id = JsonTool::GetString(message, "id", "");
        if (type == "web_cash") {
            auto items = message.find("items");
            if (items != message.end() && items->is_array() && !items->empty()) {
                MarkMessage(id);
            }
        } else if (type == "tapjoy_task" || type == "adjoe_task") {
            // One offerwall reward is held at a time: with two task messages worth 5 and 3 slots,
            // the first sets has_reward and the second is passed over unmarked.
            if (!playerData->IsABTest_B(ABTestType::offerwall) || currentOfferWall.has_reward) {
                continue;
            }
            JsonValue data = message.contains("data") ? message.at("data") : JsonValue::object();
            currentOfferWall = OfferWallReward{true, JsonTool::GetInt(data, "slots", 0), id, type};
            bool panelOpen = SlotsHooks::Get().isSlotsOrSpinPanelOpen && SlotsHooks::Get().isSlotsOrSpinPanelOpen();
            // With the panel open the reward is only recorded in currentOfferWall; the message
            // stays unmarked here.
            if (!panelOpen) {
                if (auto& open = AdsHooks::Get().openSlotsRewardDialog) {
                    open(currentOfferWall.reward_amount, id, [this, id] { MarkMessage(id); });
                }
            }
        } else if (type == "dana_cash_fail" || type == "upi_cash_fail" || type == "pix_cash_fail") {
            MarkMessage(id);
        }
    }
}

APIRequestPtr APIManager::MarkMessage(const std::string& message_id) {
    auto request = CreateRequest(MSG_MSG_MARK, method_post);
    request->AddParam("message_id", message_id);
    request->AddSuccessedHandler([this](const JsonValue& data) {
        // The parts of the answer are optional and applied separately, so a missing or unmappable
        // balance does not hold back slots_info.
        if (auto balance = data.find("balance"); balance != data.end()) {
            if (auto record = GameTool::JsonDataToObject<BalanceData>(*balance)) {
                GameData::SetChips(record->chips);
                GameData::SetMoney(static_cast<float>(record->money));
            }
        }
        if (auto slots = data.find("slots_info"); slots != data.end()) {
            if (auto info = GameTool::JsonDataToObject<SlotsInfo>(*slots)) {
                playerData->LoginData().slots_info = *info;
                if (auto& refresh = ServerHooks::Get().refreshMainSlots) {
                    refresh();
                }
                syncData.SyncSuccess(info->sync_times);
                currentOfferWall.has_reward = false;
            }
        }
        // Unlike the two above, this record maps from the whole answer, not from a member of it.
        if (auto cash = GameTool::JsonDataToObject<SyncCashInfo>(data)) {
            playerData->LoginData().cash_info = cash->cash_info;
            playerData->LoginData().other_ad_info = cash->other_ad_info;
        }
    });
    request->AddFailedHandler([this](long, const std::string&) {
        Debuger::Log(">>>>>获取用户收益失败, 弹出断网提示");
        ShowConnectionLost();
    });
    request->Send(kMarkTimeout);
    return request;
}

}  // namespace game
