// The round controller: the theme's sprites, the visit and the payout of each spin.
#include "game/slots/SlotsManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "game/ads/InterstitialAdManager.h"
#include "game/analytics/EventReportManager.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/server/APIManager.h"
#include "game/server/ServerPlayerData.h"
#include "game/slots/SlotsController.h"
#include "game/slots/SlotsUI.h"
#include "game/slots/SlotsVisitHooks.h"
#include "game/ui/MainUI.h"
#include "game/ui/ScreenHelpers.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

constexpr int kFirstThemeSymbol = 4;  // symbols 5, 6 and 7 (indices 4..6) are the theme's own
constexpr int kLastThemeSymbol = 6;
// These orders steer RewardSlots: 1 to 8 are paid as wins, 9 enters the blitz and anything else is
// a losing spin. From 7 up to 8 a win is money, below that it is chips.
constexpr int kChipsBurstOrder = 6;
constexpr int kJackpotOrder = 7;
constexpr int kRateOrder = 8;
constexpr int kBlitzOrder = 9;

// Removes and gives the head of the fruit queue, 0 when it is empty.
int PopFruitQueue(ServerPlayerData& player) {
    auto& queue = player.LoginData().fruit_info.queue;
    if (queue.empty()) {
        // RewardSlots subtracts one from the result, so an empty queue becomes -1, which
        // AfterFruit takes as no fruit to fly.
        return 0;
    }
    int head = queue.front();
    queue.erase(queue.begin());
    return head;
}

// The piggy bank of the player model grows by a spin's share; the server
// keeps its own count from the reported spins.
void AddBankAmount(float amount) {
    auto* player = SlotsManager::Player();
    if (!player) {
        return;
    }
    auto& bank = player->LoginData().money_box_info;
    Debuger::Log(">>>>>此次slot增加存钱罐：" + std::to_string(amount) + "，当前存钱罐：" + std::to_string(bank.total));
    bank.total += amount;
    Debuger::Log(">>>>>增加后存钱罐：" + std::to_string(bank.total));
    // Runs after the total has grown, so whatever it redraws can read the new amount.
    if (const auto& refresh = SlotsVisitHooks::Get().refreshPiggyBank) {
        refresh();
    }
}

// Called where a screen hook is not filled; the caller then carries the spin on itself, so a
// missing screen cannot stall the payout.
void LogSkipped(const char* what) { Debuger::Log(std::string(">>>>>slot visit: ") + what + " (no screen attached)"); }

}  // namespace

// A win on its way to the balances: who gets what, and the ad that doubled it.
struct SlotsManager::WinPayout {
    int rewardType = 0;
    CurrencyType currency = CurrencyType::chips;
    // Both shares already include the doubling by the time PayWinShares reads them.
    float playerShare = 0;
    float piggyShare = 0;
    bool piggyOn = false;
    // Zero-based, with -1 for a spin that shows no fruit.
    int fruitid = -1;
    // Both stay empty unless the win was doubled; they travel through SlotsFinished into the
    // spin's record.
    std::optional<std::string> network_name;
    std::optional<std::string> network_id;
};

SlotsManager::SlotsManager() : interstitial(std::make_unique<InterstitialAdManager>()) {}

// Defined here because the header only forward-declares InterstitialAdManager, and unique_ptr
// needs the complete type to delete it.
SlotsManager::~SlotsManager() = default;

ServerPlayerData* SlotsManager::Player() { return ScreenHelpers::Player(); }

void SlotsManager::OnSingletonAwake() { ConnectOfflineAd(); }

void SlotsManager::ConnectOfflineAd() {
    if (auto* manager = UIManager::Instance()) {
        // The callback holds a bare this, so OnDestroy must clear it before the object goes.
        // Without a panel manager nothing is connected, and the method has to be called again
        // later.
        manager->markOfflineAD = [this] { interstitial->IsOfflineAD = true; };
    }
}

void SlotsManager::OnDestroy() {
    if (auto* manager = UIManager::Instance()) {
        manager->markOfflineAD = nullptr;
    }
    Singleton<SlotsManager>::OnDestroy();
}

// ---- sprites ----

void SlotsManager::InitSlotsResource(int theme) {
    // A theme outside 1..12 changes nothing: the number and the atlas of the current theme stay a
    // matching pair.
    if (theme < 1 || theme > kThemeCount) {
        Debuger::LogError(">>>>>no slot theme " + std::to_string(theme) + "; the machine keeps theme " +
                          std::to_string(CurrentType));
        return;
    }
    CurrentType = theme;
    // CurrentType starts at 1 but this name starts empty, so both GetSprite overloads give none
    // until the first valid call here.
    currentAtlas = std::to_string(theme);
    loadedAtlases.insert(currentAtlas);
    loadedAtlases.insert(str_normal_atlas_name);
}

std::optional<SpriteRef> SlotsManager::GetSprite(const std::string& name) const {
    if (currentAtlas.empty()) {
        return std::nullopt;
    }
    return SpriteRef{currentAtlas, name};
}

std::optional<SpriteRef> SlotsManager::GetSprite(int index) const {
    if (currentAtlas.empty()) {
        return std::nullopt;
    }
    if (index < 0) {
        // Lifts a negative index to zero or above before the modulo, which in C++ keeps the sign.
        // With 9 symbols, -1 becomes 8 and gives img_9; -9 becomes 9, then 0, and gives img_1.
        index += spriteAmount * (-index / spriteAmount + 1);
    }
    index %= spriteAmount;
    std::string name = str_slots_img + std::to_string(index + 1);
    // Tested on the wrapped, zero-based index: 13 wraps to 4, so img_5 comes from the theme's
    // atlas, while 7 gives img_8 from the shared one.
    bool themeOwn = index >= kFirstThemeSymbol && index <= kLastThemeSymbol;
    return SpriteRef{themeOwn ? currentAtlas : std::string(str_normal_atlas_name), name};
}

SpriteRef SlotsManager::GetSprite_Icon(int theme) const {
    return {slots_atlas_path, sprite_name_icon + std::to_string(theme)};
}

SpriteRef SlotsManager::GetSprite_Frame(int jackpot) const {
    // The middle frame includes both bounds: 24 gives frame 1, 25 and 44 give frame 2, 45 gives
    // frame 3.
    int frame = jackpot < 25 ? 1 : (jackpot > 44 ? 3 : 2);
    return {slots_atlas_path, sprite_name_frame + std::to_string(frame)};
}

SpriteRef SlotsManager::GetSymbol_FiveReel(int id) const {
    return {str_fiveReel_atlas_name, "img_symbol_" + std::to_string(id)};
}

SpriteRef SlotsManager::GetSpr_Blitz(const std::string& name) const { return {str_fiveReel_atlas_name, name}; }

// ---- panels ----

SlotsUI* SlotsManager::SlotsPanel() const {
    // Looked up again on each call instead of being stored, so callers must expect null whenever
    // the manager or the panel is absent.
    auto* manager = UIManager::Instance();
    return manager ? manager->GetSubPanel<SlotsUI>() : nullptr;
}

SlotsController* SlotsManager::Controller() const {
    auto* panel = SlotsPanel();
    return panel ? panel->slots_ctrl : nullptr;
}

void SlotsManager::SetIsSlotsAct(bool value) {
    // The flag changes even without a panel, because StartSlots relies on it and not on the
    // button.
    bSlotsAct = value;
    if (auto* panel = SlotsPanel(); panel && panel->btn_slots_start) {
        panel->btn_slots_start->SetInteractable(!value);
    }
}

// ---- the visit ----

void SlotsManager::StartSlots(bool again) {
    // SlotsFinished clears this flag before it asks for the next auto-spin; in the other order the
    // auto-play would stop here.
    if (bSlotsAct) {
        return;
    }
    auto* player = Player();
    if (!player) {
        Debuger::LogError(">>>>>no APIManager: no spin starts");
        return;
    }
    // With no spins left the screen is left directly, without the sync, the interstitial and the
    // visit report that SlotsFinish_finnal adds.
    if (player->GetSlotsSpinCount(CurrentType) <= 0) {
        ExitSlotUI();
        return;
    }
    if (!player->GetSlotsReward()) {
        return;  // the connection-lost dialog is open
    }
    auto* machine = Controller();
    if (!machine) {
        Debuger::LogError(">>>>>no slot machine on the screen: no spin starts");
        return;
    }
    // Reached only once the planned reward and the machine are both confirmed, so the reels do not
    // start on a spin that has nothing to pay out.
    machine->StartSlots(again, false);
    if (auto* panel = SlotsPanel()) {
        panel->SetTipsKey("txt_255");
        panel->ShowGuideHand(false);
    }
}

void SlotsManager::RewardSlots(int rewardType, float amount) {
    // The steps below may finish in later callbacks, so they hold a handle and do nothing if the
    // manager is gone by then.
    auto self = GetHandle<SlotsManager>();
    // Must come before the fruit is popped and before any balance changes, since the answer can
    // replace both. The callback enters this method again with the same arguments, and the check
    // is then made afresh.
    if (WaitsForSlotSync([self, rewardType, amount] {
            if (auto* manager = self.Get()) {
                manager->RewardSlots(rewardType, amount);
            }
        })) {
        return;  // paid on the record of its answer
    }
    auto* player = Player();
    if (!player) {
        Debuger::LogError(">>>>>no APIManager: the spin is not paid");
        return;
    }
    bool piggyOn = player->IsABTest_B(ABTestType::money_box);
    bool fruitOn = player->IsABTest_B(ABTestType::fruit);
    Debuger::Log(">>>>>" + std::to_string(rewardType) + " -- " + std::to_string(amount));
    // Starts the record with nothing paid. Losing and blitz spins leave it so, while SettleWin
    // fills in the currency and the amount. An order of 7 here is logged as 8.
    settling = SpinPayout{.order = rewardType + 1, .currency = CurrencyType::chips, .paid = 0};
    // The queue gives one fruit per spin whatever the groups; only fruit group B collects it.
    int fruitid = PopFruitQueue(*player) - 1;
    Debuger::Log(">>>>>水果：" + std::to_string(fruitid));
    // The fruit has left the queue in either case; outside group B it is just not shown. A head of
    // 3 becomes fruit 2.
    int collected = fruitOn ? fruitid : -1;
    // NaN, infinity and negative amounts become 0, but the spin still takes its branch below, so
    // it is recorded and the visit goes on.
    if (!std::isfinite(amount) || amount < 0) {
        Debuger::LogError(">>>>>a spin amount of " + std::to_string(amount) + " is not paid");
        amount = 0;
    }
    if (rewardType >= 1 && rewardType <= kRateOrder) {
        PayWin(rewardType, amount, collected, piggyOn);
    } else if (rewardType == kBlitzOrder) {
        EnterBlitzFromSpin(collected, true);
    } else {
        // Order 0, negative orders and those from 10 up end here; the amount then counts as blitz
        // charge, not as a win.
        PayLosingSpin(amount, collected);
    }
}

// Runs `next` once the fruit has been shown, or before returning when there is none to show. With
// the hook filled, the spin continues only when the hook calls `next`.
void SlotsManager::AfterFruit(int fruitid, std::function<void()> next) {
    const auto& fly = SlotsVisitHooks::Get().flyFruit;
    if (fruitid < 0) {
        next();
    } else if (fly) {
        fly(fruitid, std::move(next));
    } else {
        LogSkipped("the fruit flight");
        next();
    }
}

void SlotsManager::PayWin(int rewardType, float amount, int fruitid, bool piggyOn) {
    // Shared by the callbacks that follow one another, so that doubling the shares in the first is
    // seen by the later ones.
    auto payout = std::make_shared<WinPayout>();
    payout->rewardType = rewardType;
    payout->currency = rewardType >= kJackpotOrder ? CurrencyType::money : CurrencyType::chips;
    payout->piggyOn = piggyOn;
    payout->fruitid = fruitid;
    bool split = piggyOn && payout->currency == CurrencyType::chips;
    // A chips win of 200 in the piggy-bank group gives the player 180 and the bank 20, and
    // doubling makes that 360 and 40. A money win goes whole to the player.
    payout->playerShare = split ? amount * (1 - kPiggyShare) : amount;
    payout->piggyShare = split ? amount * kPiggyShare : 0;

    auto self = GetHandle<SlotsManager>();
    // The panel answers once; a second answer would pay the spin twice.
    auto answered = std::make_shared<bool>(false);
    SlotsVisitHooks::WinDecision decided = [self, payout, answered](bool doubled,
                                                                    const std::optional<std::string>& name,
                                                                    const std::optional<std::string>& id) {
        auto* manager = self.Get();
        if (!manager || *answered) {
            return;
        }
        *answered = true;
        if (doubled) {
            payout->playerShare *= 2;
            payout->piggyShare *= 2;
            payout->network_name = name;
            payout->network_id = id;
        }
        manager->AfterFruit(payout->fruitid, [self, payout] {
            if (auto* again = self.Get()) {
                again->PayWinShares(payout);
            }
        });
    };
    const auto& hooks = SlotsVisitHooks::Get();
    if (hooks.openBigWin) {
        // The panel gets the whole amount, before the piggy-bank split.
        hooks.openBigWin(amount, payout->currency, decided);
    } else {
        LogSkipped("the big-win panel");
        // With no panel to ask, the win is taken undoubled, and the payment may be complete before
        // this call returns.
        decided(false, std::nullopt, std::nullopt);
    }
    if (rewardType == kChipsBurstOrder && hooks.playChipsBurst) {
        hooks.playChipsBurst();
    }
    if (rewardType == kJackpotOrder && hooks.playOwnTicker) {
        hooks.playOwnTicker(amount);
    }
}

void SlotsManager::PayWinShares(const std::shared_ptr<WinPayout>& payout) {
    const auto& hooks = SlotsVisitHooks::Get();
    auto self = GetHandle<SlotsManager>();
    auto settle = [self, payout] {
        if (auto* manager = self.Get()) {
            manager->SettleWin(payout);
        }
    };
    // This flight is for show and gets no callback; the bank itself grows in SettleWin.
    if (payout->piggyOn && payout->piggyShare > 0 && hooks.flyPiggyShare) {
        hooks.flyPiggyShare(payout->piggyShare);
    }
    // The balances change when the flight calls settle, not when it starts.
    if (hooks.flyWin) {
        hooks.flyWin(payout->currency, payout->playerShare, settle);
    } else {
        LogSkipped("the coin flight");
        settle();
    }
}

void SlotsManager::SettleWin(const std::shared_ptr<WinPayout>& payout) {
    if (payout->rewardType == kRateOrder) {
        Debuger::Log(">>>>>the rating dialog is not in this build; the win goes on without it");
    }
    settling.currency = payout->currency;
    if (payout->currency == CurrencyType::money) {
        settling.paid = payout->playerShare;
        GameData::SetMoney(GameData::Money() + payout->playerShare);
    } else {
        // The record takes whole chips for the log, so a share of 112.5 is noted as 112, while
        // AddChips is handed the unrounded share.
        settling.paid = std::floor(payout->playerShare);
        GameData::AddChips(payout->playerShare);
        if (payout->piggyOn) {
            AddBankAmount(payout->piggyShare);
        }
    }
    SlotsFinished(false, payout->network_name, payout->network_id);
}

// Reached from a blitz symbol, with its fruit and a full charge to add, or from PayLosingSpin once
// the charge is full. The latter passes -1 because its fruit has already been handled.
void SlotsManager::EnterBlitzFromSpin(int fruitid, bool addFullCharge) {
    auto self = GetHandle<SlotsManager>();
    AfterFruit(fruitid, [self, addFullCharge] {
        auto* manager = self.Get();
        if (!manager) {
            return;
        }
        manager->iResultNotHit = 0;
        auto enter = [self, addFullCharge] {
            auto* again = self.Get();
            if (!again) {
                return;
            }
            // Comes before SlotsFinished, which starts another spin if bAutoSlot is still set.
            if (auto* panel = again->SlotsPanel()) {
                panel->OnClickStop();
            }
            // The spin is recorded before the blitz panel opens, and the true keeps the
            // extra-spins offer from appearing under it.
            again->SlotsFinished(true, std::nullopt, std::nullopt);
            if (const auto& openBlitz = SlotsVisitHooks::Get().openBlitz) {
                openBlitz();
            } else {
                LogSkipped("the blitz panel");
            }
            // Adds to what is there rather than setting it: a charge of 40 is set to 140.
            if (addFullCharge) {
                GameData::SetBlitzFillAmount(GameData::BlitzFillAmount() + kBlitzFull);
            }
        };
        if (const auto& playOpen = SlotsVisitHooks::Get().playBlitzOpen) {
            playOpen(enter);
        } else {
            enter();
        }
    });
}

void SlotsManager::PayLosingSpin(float amount, int fruitid) {
    auto self = GetHandle<SlotsManager>();
    AfterFruit(fruitid, [self, amount] {
        auto* manager = self.Get();
        if (!manager) {
            return;
        }
        // Counted before the blitz check, so a losing spin counts whether or not it charges the
        // blitz; EndVisitOrOfferExtraSpins reads the count.
        ++manager->iResultNotHit;
        auto* player = Player();
        if (!player || !player->BlitzCanPlay()) {
            manager->FinishAfterPause();
            return;
        }
        // The cast drops the fraction: 12.9 adds 12. At a charge of 95, an amount of 10 gives 105
        // and the blitz opens.
        GameData::SetBlitzFillAmount(GameData::BlitzFillAmount() + static_cast<int>(amount));
        if (GameData::BlitzFillAmount() >= kBlitzFull) {
            manager->EnterBlitzFromSpin(-1, false);
        } else {
            manager->FinishAfterPause();
        }
    });
}

void SlotsManager::FinishAfterPause() {
    auto* engine = engine::Engine::Current();
    // Without an engine there is no timer to wait on, so the spin ends at once instead of being
    // left open.
    if (!engine) {
        SlotsFinished(false, std::nullopt, std::nullopt);
        return;
    }
    auto self = GetHandle<SlotsManager>();
    engine->Timer().After(
        kLosingSpinPause,
        [self] {
            if (auto* manager = self.Get()) {
                manager->SlotsFinished(false, std::nullopt, std::nullopt);
            }
        },
        engine::TimeKind::Real, Owner().GetHandle());
}

// Wins, losing spins and blitz entries all end here. While the theme has spins left the visit
// stays open, and isBlitz matters only when they have run out.
void SlotsManager::SlotsFinished(bool isBlitz, const std::optional<std::string>& network_name,
                                 const std::optional<std::string>& network_id) {
    SetIsSlotsAct(false);
    auto* player = Player();
    if (!player) {
        Debuger::LogError(">>>>>no APIManager: the spin is not recorded");
        return;
    }
    if (RecordSpin(*player, network_name, network_id)) {
        if (bAutoSlot) {
            StartSlots(true);
        }
        return;
    }
    EndVisitOrOfferExtraSpins(isBlitz);
}

bool SlotsManager::RecordSpin(ServerPlayerData& player, const std::optional<std::string>& network_name,
                              const std::optional<std::string>& network_id) {
    auto* api = APIManager::Instance();
    // Worked out before SlotsCompleted puts this spin in the queue, or it would be counted twice.
    // With 120 applied and 3 queued, this one is 124.
    std::int64_t number = player.LoginData().slots_info.total_play_slots + 1 +
                          static_cast<std::int64_t>(api ? api->SyncData().QueuedSpins() : 0);
    Debuger::Log(">>>>>slot spin " + std::to_string(number) + " of theme " + std::to_string(CurrentType) +
                 ": order " + std::to_string(settling.order) + ", pays " +
                 PayoutText(settling.currency, settling.paid));
    bool spinsLeft = player.SlotsCompleted(CurrentType, network_name, network_id);
    if (api) {
        Debuger::Log(">>>>>slot spin " + std::to_string(number) + " recorded in batch " +
                     std::to_string(api->SyncData().cache.id));
    }
    // Cleared so that the next spin cannot be logged with this one's payout.
    settling = SpinPayout{};
    return spinsLeft;
}

std::string SlotsManager::PayoutText(CurrencyType currency, double amount) {
    if (currency == CurrencyType::money) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f money", amount);
        return text;
    }
    // Rounds down before the conversion, so 120.9 reads as 120 chips.
    return std::to_string(static_cast<long long>(std::floor(amount))) + " chips";
}

void SlotsManager::EndVisitOrOfferExtraSpins(bool isBlitz) {
    auto* player = Player();
    bool offerGroup = player && player->IsABTest_B(ABTestType::main_slots_again);
    auto* panel = SlotsPanel();
    // The offer needs at least two losing spins on the count. A win does not reset that count
    // here; a blitz entry does.
    if (isBlitz || !offerGroup || iResultNotHit < 2 || !panel) {
        SlotsFinish_finnal();
        return;
    }
    panel->OpenWatchAdUI();
}

void SlotsManager::SlotsFinish_finnal() {
    APIRequestPtr sync;
    // The result is not needed: a sync already in flight is left to run, and otherwise the empty
    // theme makes one due at once.
    TryToSyncGame(sync);
    GameData::SlotsCompleted();
    ExitSlotUI();
    interstitial->PlayInterstitialAd(InterstitialAdType::end_Slots);
    EventReportManager::SlotsEnd();
    // Without this the next visit would begin in auto-play.
    bAutoSlot = false;
}

void SlotsManager::ExitSlotUI() {
    if (auto* panel = SlotsPanel()) {
        panel->CloseUI();
    }
    // Set before the wheel is opened, so the wheel finds its one spin allowed.
    GameData::SetSpinCount(1);
    const auto& hooks = SlotsVisitHooks::Get();
    // An unfilled hook and a hook that answers false mean the same: no wheel opened, so the main
    // screen takes its place.
    bool wheelOpened = hooks.openSpinWheel && hooks.openSpinWheel();
    if (!wheelOpened) {
        Debuger::Log(">>>>>slot visit: no spin wheel to end on; back to the main screen");
        if (auto* main = UIManager::FindPanel<MainUI>()) {
            main->OpenUI();
        }
    }
    if (hooks.openNewPlayerReward) {
        hooks.openNewPlayerReward();
    }
}

}  // namespace game
