// The slot endpoints of the game-server client, the slot sync and the handling of their answers.
#include <string>

#include "game/ads/InterstitialAdManager.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/NotificationExtansion.h"
#include "game/server/APIManager.h"
#include "game/server/GameToolJson.h"
#include "game/server/JsonTool.h"
#include "game/server/ModelReactions.h"
#include "game/server/ServerHooks.h"
#include "game/server/ServerPlayerData.h"
#include "game/slots/SlotsManager.h"
#include "game/slots/SlotsUI.h"
#include "game/slots/SlotsVisitHooks.h"
#include "game/ui/UIManager.h"
#include "game/ui/WaitingUI.h"

namespace game {
namespace {

// Used by the plain sync and by the one sent after the extra-spins ad, which differ in their
// parameters and handlers.
constexpr const char* kSyncPath = "slots/reward";
constexpr int kOrganicVideoType = 3;

void OpenWaiting() {
    if (auto* waiting = UIManager::FindPanel<WaitingUI>()) {
        waiting->OpenUI();
    }
}

void CloseWaiting() {
    // Does nothing without a manager or a panel, so answer handlers can call it without checking.
    if (auto* manager = UIManager::Instance()) {
        if (auto* waiting = manager->GetSubPanel<WaitingUI>()) {
            waiting->CloseUI();
        }
    }
}

// All three are strings, so a swapped pair still compiles; the order here is id, name, worth.
void AddNetworkTriple(APIRequest& request, const std::string& network_id, const std::string& network_name,
                      const std::string& network_worth) {
    request.AddParam("network_worth", network_worth);
    request.AddParam("network_name", network_name);
    request.AddParam("network_id", network_id);
}

// One line per sync answer: the balance the server answers against the one the
// client held just before it, which must agree (the spins the client played
// meanwhile aside), and the batches the answer confirms.
void LogSyncAnswer(const JsonValue& data) {
    const JsonValue* balance = data.is_object() && data.contains("balance") ? &data.at("balance") : nullptr;
    std::string answered = "without a balance";
    // Each key and its type are checked before being read, so an odd answer is logged as having no
    // balance instead of breaking the handlers that come after.
    if (balance && balance->is_object() && balance->contains("chips") && balance->contains("money") &&
        balance->at("chips").is_number() && balance->at("money").is_number()) {
        answered = "balance " +
                   SlotsManager::PayoutText(CurrencyType::chips, balance->at("chips").get<double>()) + ", " +
                   SlotsManager::PayoutText(CurrencyType::money, balance->at("money").get<double>());
    }
    // Stays -1 in the log when the answer carries no info object or no sync_times.
    std::int64_t syncTimes = -1;
    if (data.is_object() && data.contains("info") && data.at("info").is_object()) {
        syncTimes = JsonTool::GetLong(data.at("info"), "sync_times", -1);
    }
    // Must run before the answer is stored; afterwards the client's balances would already be the
    // server's and the comparison would show nothing.
    Debuger::Log(">>>>>slots/reward answer " + answered + ", sync_times " + std::to_string(syncTimes) +
                 "; the client had " + SlotsManager::PayoutText(CurrencyType::chips, GameData::Chips()) +
                 ", " + SlotsManager::PayoutText(CurrencyType::money, GameData::Money()));
}

// One line per sync sent: the batches it reports.
void LogSyncSent(const ServerSyncData& queue) {
    std::string ids;
    // Joins the ids with commas, so batches 4 and 5 read as [4,5] and an empty queue as [].
    for (const auto& batch : queue.sycnDataItems) {
        ids += (ids.empty() ? "" : ",") + std::to_string(batch.id);
    }
    Debuger::Log(">>>>>slots/reward sends batches [" + ids + "]");
}

void CallOrLog(const std::function<void()>& hook, const char* what) {
    if (hook) {
        hook();
    } else {
        Debuger::Log(std::string(">>>>>") + what + " refresh requested (no screen attached)");
    }
}

// A request cannot be made without the server client; the caller's failure path runs.
APIRequestPtr NoServerClient(const char* path, const APIRequest::FailureHandler& onFailure) {
    // The failure handler runs here, before the caller gets its null back, with the locally made
    // code 1000 and an empty text. Callers must test the result before adding parameters.
    Debuger::LogError(std::string(">>>>>no APIManager: ") + path + " is not sent");
    if (onFailure) {
        onFailure(1000, "");
    }
    return nullptr;
}

// A "post" request of the server client; none without one.
APIRequestPtr NewPost(const char* path, const APIRequest::FailureHandler& onFailure = nullptr) {
    auto* api = APIManager::Instance();
    return api ? api->CreateRequest(path, APIManager::method_post) : NoServerClient(path, onFailure);
}

// The handlers of an answer, run in the order they are added: the slot record
// and balances, the shared cash-info keys, the caller's own.
void ApplySlotsAnswer(APIRequest& request, engine::Handle<SlotsManager> self) {
    // The handle lets an answer arrive after the manager is gone; it is then not applied.
    request.AddSuccessedHandler([self](const JsonValue& data) {
        if (auto* manager = self.Get()) {
            manager->GetServerSyncData(data);
        }
    });
}

void ApplyCashInfo(APIRequest& request) {
    request.AddSuccessedHandler([](const JsonValue& data) {
        // The client is looked up when the answer arrives, not held from when the request was
        // made.
        if (auto* client = APIManager::Instance()) {
            client->OnSyncCashInfo(data);
        }
    });
}

// Sends a slot request once no slot sync is on its way (see WaitsForSlotSync).
void SendAfterSlotSync(SlotsManager& manager, const APIRequestPtr& request) {
    // The callback keeps the request alive until the sync ends. Parameters and handlers must be in
    // place before this call, because the request may be sent at once.
    if (!manager.WaitsForSlotSync([request] { request->Send(APIManager::kFeatureTimeout); })) {
        request->Send(APIManager::kFeatureTimeout);
    }
}

// Called after the shared handlers have been added, so the caller's success code sees the player
// model already updated. Empty functions are not added.
void AddCallerHandlers(APIRequest& request, APIRequest::SuccessHandler onSuccess,
                       APIRequest::FailureHandler onFailure) {
    if (onSuccess) {
        request.AddSuccessedHandler(std::move(onSuccess));
    }
    if (onFailure) {
        request.AddFailedHandler(std::move(onFailure));
    }
}

}  // namespace

bool SlotsManager::WaitsForSlotSync(std::function<void()> then) {
    auto* api = APIManager::Instance();
    APIRequestPtr inFlight = api ? api->InFlightSync() : nullptr;
    // On false `then` is dropped without being run, and the caller has to do the work itself.
    if (!inFlight) {
        return false;
    }
    Debuger::Log(">>>>>a slot sync is on its way: waiting for its answer");
    OpenWaiting();
    // Its handlers that forget it run first; one of these two runs once.
    auto resume = [then = std::move(then)] {
        // Closed before `then` runs, because `then` may find another sync in flight and open the
        // overlay again.
        CloseWaiting();
        then();
    };
    // Added to both outcomes: a failed sync must release the waiting work too, or a spin would
    // stay unpaid.
    inFlight->AddSuccessedHandler([resume](const JsonValue&) { resume(); });
    inFlight->AddFailedHandler([resume](long, const std::string&) { resume(); });
    return true;
}


// Builds the request with the queue in it but leaves the handlers and the Send to the caller.
APIRequestPtr SlotsManager::SendSync(const std::string& path, const std::string* network_id,
                                     const std::string* network_name, const std::string* network_worth) {
    // Dereferenced unchecked: SyncGame and ForceSyncMainSlots both test for the client before
    // calling.
    auto& api = *APIManager::Instance();
    auto request = api.CreateRequest(path, APIManager::method_post);
    std::string text;
    // When the queue has nothing to report, the request goes out without slots_info.
    if (api.SyncData().TryToGetSyncInfo(text)) {
        request->AddParam("slots_info", text);
    }
    LogSyncSent(api.SyncData());
    // The ad's parameters go in together or not at all; the plain sync passes three nulls.
    if (network_id && network_name && network_worth) {
        AddNetworkTriple(*request, *network_id, *network_name, *network_worth);
    }
    return request;
}

APIRequestPtr SlotsManager::SyncGame() {
    auto* api = APIManager::Instance();
    if (!api) {
        return NoServerClient(kSyncPath, nullptr);
    }
    auto request = SendSync(kSyncPath, nullptr, nullptr, nullptr);
    // First among the handlers, so that it logs the client's balances before the next one replaces
    // them.
    request->AddSuccessedHandler(LogSyncAnswer);
    ApplySlotsAnswer(*request, GetHandle<SlotsManager>());
    ApplyCashInfo(*request);
    // A sync that failed after its retries is no longer on its way: the next
    // sync sends the queue again (its batches stay until a confirmation).
    std::weak_ptr<APIRequest> sent = request;
    // Holds the request weakly, since a request owning itself through its own handler would not be
    // freed.
    request->AddFailedHandler([sent](long code, const std::string&) {
        auto* client = APIManager::Instance();
        // Clears the slot only if it still holds this request, so that a late failure cannot
        // forget a newer sync.
        if (client && client->InFlightSync() == sent.lock()) {
            Debuger::Log(">>>>>the slot sync failed (code " + std::to_string(code) + "); the queue stays for the next one");
            client->SetInFlightSync(nullptr);
        }
    });
    request->Send(APIManager::kFeatureTimeout);
    return request;
}

bool SlotsManager::TryToSyncGame(APIRequestPtr& request) {
    auto* api = APIManager::Instance();
    if (!api) {
        request = nullptr;
        return false;
    }
    // The caller gets the running sync to attach to, and the false tells it that nothing new was
    // sent.
    if (api->InFlightSync()) {
        request = api->InFlightSync();
        return false;
    }
    // With spins left, the cool-down decides: no timer, or time still remaining, means nothing is
    // due. With none left the cool-down is skipped, as the player needs the server's next record.
    if (api->PlayerData().GetSlotsSpinCount(CurrentType) > 0) {
        std::int64_t remaining = 0;
        if (!api->GetCDTimer(remaining) || remaining > 0) {
            request = nullptr;
            return false;
        }
        // The stamp is used up by this sync; the slot record in the answer replaces it.
        api->PlayerData().LoginData().slots_info.timestamp = 0;
    }
    request = SyncGame();
    // Registers the sync so that WaitsForSlotSync and ForceSyncMainSlots can queue behind it.
    api->SetInFlightSync(request);
    return true;
}

APIRequestPtr SlotsManager::ForceSyncMainSlots(const std::string& network_id, const std::string& network_name,
                                               const std::string& network_worth) {
    auto* api = APIManager::Instance();
    if (!api) {
        return NoServerClient(kSyncPath, nullptr);
    }
    OpenWaiting();
    auto self = GetHandle<SlotsManager>();
    // Copies the three strings, because the caller's references may be gone when the sync ends.
    // The repeated call opens the overlay again itself.
    auto sendAgain = [self, network_id, network_name, network_worth] {
        CloseWaiting();
        if (auto* manager = self.Get()) {
            manager->ForceSyncMainSlots(network_id, network_name, network_worth);
        }
    };
    if (auto inFlight = api->InFlightSync()) {
        // The extra spins go with the next sync, once this one has its answer (or has failed).
        inFlight->AddSuccessedHandler([sendAgain](const JsonValue&) { sendAgain(); });
        inFlight->AddFailedHandler([sendAgain](long, const std::string&) { sendAgain(); });
        // This is the earlier sync, not the request that carries the ad: handlers the caller adds
        // to it see the earlier answer.
        return inFlight;
    }
    auto request = SendSync(kSyncPath, &network_id, &network_name, &network_worth);
    // One handler holds all the steps to fix their order: the log reads the old balances, the sync
    // is forgotten, and the new slot record is stored before the panel is told.
    request->AddSuccessedHandler([self](const JsonValue& data) {
        LogSyncAnswer(data);
        auto* client = APIManager::Instance();
        if (client) {
            client->SetInFlightSync(nullptr);
        }
        CloseWaiting();
        auto* manager = self.Get();
        if (manager) {
            manager->GetServerSyncData(data);
            if (auto* panel = manager->SlotsPanel()) {
                // Runs after GetServerSyncData, so the panel finds the extra spins already in the
                // slot record.
                panel->WatchADCallBack();
            }
        }
        if (client) {
            client->OnSyncCashInfo(data);
        }
    });
    request->AddFailedHandler([](long, const std::string&) {
        if (auto* client = APIManager::Instance()) {
            // Forgotten on failure as well, otherwise later syncs would go on waiting behind a
            // request that has ended.
            client->SetInFlightSync(nullptr);
        }
        CloseWaiting();
        ModelReactions::ShowConnectionLost();
    });
    request->Send(APIManager::kFeatureTimeout);
    api->SetInFlightSync(request);
    return request;
}

APIRequestPtr SlotsManager::RequestAddSlots(const std::string& network_id, const std::string& network_name,
                                            const std::string& network_worth) {
    auto request = NewPost("slots/add");
    if (!request) {
        return nullptr;
    }
    AddNetworkTriple(*request, network_id, network_name, network_worth);
    auto self = GetHandle<SlotsManager>();
    // Added ahead of the shared handlers, so the overlay is closed and the video marked as watched
    // before the new slot record sends out its refreshes.
    request->AddSuccessedHandler([self](const JsonValue&) {
        CloseWaiting();
        if (auto* manager = self.Get()) {
            manager->InterstitialAd().IsWatchedVideoAD = true;
        }
    });
    ApplySlotsAnswer(*request, self);
    ApplyCashInfo(*request);
    request->AddFailedHandler([](long, const std::string&) {
        CloseWaiting();
        Debuger::Log("<<<<<看广告加slots的返回异常，断线重连");
        ModelReactions::ShowConnectionLost();
    });
    request->Send(APIManager::kFeatureTimeout);
    return request;
}

APIRequestPtr SlotsManager::SyncSpin(const std::string& network_id, const std::string& network_name,
                                     const std::string& network_worth, std::function<void(bool)> answered) {
    auto request = NewPost("span/reward");
    if (!request) {
        return nullptr;
    }
    AddNetworkTriple(*request, network_id, network_name, network_worth);
    auto self = GetHandle<SlotsManager>();
    // The count of balance answers is read on both sides of the two steps that may store one. If
    // it goes from 3 to 4, `answered` gets true; if it stays at 3, false. Splitting this into
    // separate handlers would need the first reading to be carried along.
    request->AddSuccessedHandler([self, answered = std::move(answered)](const JsonValue& data) {
        auto* client = APIManager::Instance();
        if (!client) {
            return;
        }
        const int stored = client->BalanceAnswers();
        if (auto* manager = self.Get()) {
            manager->GetServerSyncData(data);
        }
        client->OnSyncCashInfo(data);
        if (answered) {
            answered(client->BalanceAnswers() != stored);
        }
    });
    // The request returned below may still be waiting for a slot sync, so having it does not mean
    // it was sent.
    SendAfterSlotSync(*this, request);
    return request;
}

// Takes the name before the id, the reverse of the other ad requests here; both are strings, so
// the compiler will not catch a swap.
APIRequestPtr SlotsManager::WatchAd_EnterSlots(const std::string& network_name, const std::string& network_id,
                                               int theme, APIRequest::SuccessHandler onSuccess,
                                               APIRequest::FailureHandler onFailure) {
    if (theme < 1 || theme > kThemeCount) {
        Debuger::LogError(">>>>>slots/new_life: no theme " + std::to_string(theme) + "; nothing is sent");
        // Reports the bad theme as NoServerClient reports a missing client, so the caller handles
        // one kind of failure.
        if (onFailure) {
            onFailure(1000, "");
        }
        return nullptr;
    }
    // Passed by reference here and moved only further down, so the handler is still whole if there
    // is no client.
    auto request = NewPost("slots/new_life", onFailure);
    if (!request) {
        return nullptr;
    }
    request->AddParam("network_name", network_name);
    request->AddParam("network_id", network_id);
    request->AddParam("slots_id", theme);
    // Only the cash-info keys are applied; the slot record is left for the caller's handlers to
    // deal with.
    ApplyCashInfo(*request);
    AddCallerHandlers(*request, std::move(onSuccess), std::move(onFailure));
    request->Send(APIManager::kFeatureTimeout);
    return request;
}

APIRequestPtr SlotsManager::OrganicBuy(int type, APIRequest::SuccessHandler onSuccess,
                                       APIRequest::FailureHandler onFailure) {
    auto request = NewPost("slots/organic_add", onFailure);
    if (!request) {
        return nullptr;
    }
    request->AddParam("type", type);
    // Stores the new slot record and balances before the caller's success handler runs.
    ApplySlotsAnswer(*request, GetHandle<SlotsManager>());
    AddCallerHandlers(*request, std::move(onSuccess), std::move(onFailure));
    request->Send(APIManager::kFeatureTimeout);
    return request;
}

APIRequestPtr SlotsManager::OrganicVideo(const std::string& network_id, const std::string& network_name,
                                         const std::string& network_worth) {
    auto request = NewPost("slots/organic_video");
    if (!request) {
        return nullptr;
    }
    AddNetworkTriple(*request, network_id, network_name, network_worth);
    request->AddParam("type", kOrganicVideoType);
    // The answer goes through the cash-info handler alone, and a failure has no handler of its own
    // here.
    ApplyCashInfo(*request);
    request->Send(APIManager::kFeatureTimeout);
    return request;
}

APIRequestPtr SlotsManager::RequestNewPlayerReward(APIRequest::SuccessHandler onSuccess,
                                                   APIRequest::FailureHandler onFailure) {
    auto request = NewPost("item/iphone", onFailure);
    if (!request) {
        return nullptr;
    }
    ApplySlotsAnswer(*request, GetHandle<SlotsManager>());
    AddCallerHandlers(*request, std::move(onSuccess), std::move(onFailure));
    // Held back behind a running sync, whose answer could otherwise overwrite the balances this
    // one brings.
    SendAfterSlotSync(*this, request);
    return request;
}

APIRequestPtr SlotsManager::RequestTickerInfo() {
    auto request = NewPost("ticker/info");
    if (!request) {
        return nullptr;
    }
    auto self = GetHandle<SlotsManager>();
    request->AddSuccessedHandler([self](const JsonValue& data) {
        if (auto* manager = self.Get()) {
            manager->GetTickerData(data);
        }
    });
    // Sent without waiting for a slot sync, as its answer touches the ticker list and not the
    // balances or the slot record.
    request->Send(APIManager::kFeatureTimeout);
    return request;
}

// ---- answers ----

void SlotsManager::GetServerSyncData(const JsonValue& json) {
    auto* api = APIManager::Instance();
    if (!api) {
        return;
    }
    // Whatever the answer holds, this sync is over.
    struct ForgetInFlight {
        APIManager& api;
        // Runs on each return below, even when the answer does not map. For the plain sync the
        // slot is still taken while the refreshes below run, so a TryToSyncGame called from one of
        // them sends nothing.
        ~ForgetInFlight() { api.SetInFlightSync(nullptr); }
    } forget{*api};
    // An answer that is not an object ends in the same error path as one that does not map.
    auto answer = json.is_object() ? GameTool::JsonDataToObject<SyncServerData>(json) : std::nullopt;
    if (!answer) {
        Debuger::LogError(">>>>>slot answer does not map; nothing of it is applied");
        return;
    }
    auto& player = api->PlayerData();
    LoginResponce& login = player.LoginData();
    // The raw answer is asked for each key, so a part the server left out keeps the client's value
    // instead of being overwritten with defaults.
    if (GameTool::JsonHasKey(json, "balance") && answer->balance.IsValid()) {
        api->StoreAnswerBalance(answer->balance);
    }
    if (GameTool::JsonHasKey(json, "info")) {
        const JsonValue& info = json.at("info");
        // Replaced before the refreshes and the notification, so that their listeners read the new
        // record.
        login.slots_info = answer->info;
        CallOrLog(ServerHooks::Get().refreshMainSlots, "theme cards");
        // Confirms the queued batches up to sync_times; later ones stay for the next sync.
        api->SyncData().SyncSuccess(answer->info.sync_times);
        NotificationExtansion::PostNotification(nullptr, NotificationExtansion::MSGT_Refresh_Slots);
        // Outside group B the client's fruit queue is left as it is, even if the answer brings
        // one.
        if (player.IsABTest_B(ABTestType::fruit) && GameTool::JsonHasKey(info, "fruit_info")) {
            login.fruit_info = answer->info.fruit_info;
            Debuger::Log(">>>>>fruit_info: " + GameTool::ObjectToJson(login.fruit_info));
            CallOrLog(ServerHooks::Get().refreshFruitInfo, "fruit");
        }
        if (player.IsABTest_B(ABTestType::money_box) && GameTool::JsonHasKey(info, "money_box_info")) {
            // The server's total takes the place of the one AddBankAmount has been raising since
            // the last answer.
            login.money_box_info = answer->info.money_box_info;
            CallOrLog(ServerHooks::Get().refreshMoneyBox, "piggy bank");
        }
    }
    if (GameTool::JsonHasKey(json, "item_info")) {
        login.item_info = answer->item_info;
        const auto& wheelOpen = SlotsVisitHooks::Get().isSpinWheelOpen;
        // The items are stored in any case; while the wheel is open just the refresh is held back.
        // An unfilled hook counts as a closed wheel.
        if (!(wheelOpen && wheelOpen())) {
            NotificationExtansion::PostNotification(nullptr, NotificationExtansion::MSGT_Refresh_SpinItems);
        }
    }
}

void SlotsManager::GetTickerData(const JsonValue& json) {
    auto* api = APIManager::Instance();
    if (!api) {
        return;
    }
    if (!json.is_array()) {
        Debuger::LogError(">>>>>ticker answer is not a list; the ticker keeps its lines");
        return;
    }
    auto& lines = api->PlayerData().tickData;
    // Cleared only after the type check, so a malformed answer keeps the old lines, while an empty
    // list does empty the ticker.
    lines.clear();
    for (const auto& each : json) {
        // An entry that cannot be read is left out without losing the others.
        if (auto line = base::record::Read<TickInfo>(each)) {
            lines.push_back(*line);
        }
    }
    // Called after the list is complete, so the ticker does not load a half-filled one.
    if (const auto& load = SlotsVisitHooks::Get().tryToLoadScrollText) {
        load();
    }
}

}  // namespace game
