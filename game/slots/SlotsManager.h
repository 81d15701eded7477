#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "game/core/Singleton.h"
#include "game/server/APIRequest.h"
#include "game/server/JsonValue.h"
#include "game/server/RecordsCommon.h"
#include "game/ui/SpriteRef.h"

namespace game {

class InterstitialAdManager;
class ServerPlayerData;
class SlotsController;
class SlotsUI;

// The round controller of the main slot machine, one for the process. A visit
// to a theme runs through it: it starts a spin when the server has planned a
// reward for it, pays the stopped spin (chips or money, the big-win panel,
// the piggy-bank share, the fruit of the queue, the blitz charge), records
// the spin in the persisted sync queue and, when the theme's spins have run
// out, reports the queue and ends the visit on the spin wheel.
//
// It also owns the slot endpoints of the game-server client (requests made
// through APIManager): the slot sync, the ad-paid extras, the wheel spin, the
// locked-theme entry, the new player's prize and the ticker. Their answers
// feed the player model's slots_info back.
//
// What the visit asks of the screens around the machine (the big-win panel,
// the top bar's effects, the function buttons, the wheel) goes through
// SlotsVisitHooks, filled by the slots feature's registration.
class SlotsManager : public Singleton<SlotsManager> {
public:
    // Atlases: one per theme ("1" ... "12"), the symbols every theme shares,
    // the theme cards and the five-reel machine.
    static constexpr const char* str_normal_atlas_name = "normal";
    static constexpr const char* slots_atlas_path = "slots_card";
    static constexpr const char* sprite_name_icon = "img_slots_icon_";
    static constexpr const char* sprite_name_frame = "img_slots_card_";
    static constexpr const char* str_fiveReel_atlas_name = "fiveReel";
    static constexpr const char* str_slots_img = "img_";
    static constexpr int kThemeCount = 12;
    // Of a chips win, this share goes to the piggy bank (money box group B).
    static constexpr float kPiggyShare = 0.1f;
    // Seconds a losing spin waits before it ends (unscaled time).
    static constexpr double kLosingSpinPause = 1.0;
    // What the blitz charge of a blitz-symbol spin adds.
    static constexpr int kBlitzFull = 100;

    SlotsManager();
    ~SlotsManager() override;

    // The player model of the running server client; none without one.
    static ServerPlayerData* Player();

    // Number of reel symbols.
    int spriteAmount = 9;
    // The theme being played (1..12).
    int CurrentType = 1;
    int ThemeID() const { return CurrentType; }

    // ---- sprites ----
    // Makes the theme current and notes its atlas and the shared one.
    void InitSlotsResource(int theme);
    // A sprite of the current theme's atlas; none when no theme is loaded.
    std::optional<SpriteRef> GetSprite(const std::string& name) const;
    // Reel symbol `index` (wrapped into 0..8), "img_" + (index + 1): symbols 5, 6
    // and 7 from the theme's atlas, the others from the shared one. None when no
    // theme is loaded.
    std::optional<SpriteRef> GetSprite(int index) const;
    // The theme card's icon and the card frame for a jackpot (<25, 25..44, >44).
    SpriteRef GetSprite_Icon(int theme) const;
    SpriteRef GetSprite_Frame(int jackpot) const;
    SpriteRef GetSymbol_FiveReel(int id) const;
    SpriteRef GetSpr_Blitz(const std::string& name) const;
    // Which atlases have been asked for (loaded once, never forgotten).
    const std::set<std::string>& LoadedAtlases() const { return loadedAtlases; }

    // ---- the visit ----
    // A spin runs; setting it switches the spin button to the opposite.
    bool IsSlotsAct() const { return bSlotsAct; }
    void SetIsSlotsAct(bool value);
    bool IsAutoSlot() const { return bAutoSlot; }
    void SetIsAutoSlot(bool value) { bAutoSlot = value; }
    // Losing spins since the visit started or the last blitz entry.
    int ResultNotHit() const { return iResultNotHit; }
    void SetResultNotHit(int value) { iResultNotHit = value; }

    // Starts a spin when none runs and the theme has a planned reward; leaves
    // the machine when the theme has no spins left.
    void StartSlots(bool again);
    // Pays the stopped spin: rewardType is the spin's order (0..9, or -1/10+
    // for no win), amount its Amount.
    void RewardSlots(int rewardType, float amount);
    // Records the spin and starts the next one (auto-spin), offers the extra
    // spins or ends the visit.
    void SlotsFinished(bool isBlitz, const std::optional<std::string>& network_name,
                       const std::optional<std::string>& network_id);
    // Ends the visit: reports the queue, counts the visit, leaves for the wheel.
    void SlotsFinish_finnal();
    // Closes the machine and opens the spin wheel with one spin allowed.
    void ExitSlotUI();
    // "120 chips", "0.35 money": what a payout adds to the balance, for the log lines
    // of the spins and the wheel.
    static std::string PayoutText(CurrencyType currency, double amount);
    InterstitialAdManager& InterstitialAd() { return *interstitial; }
    // The panel manager marks an interstitial as due after a long absence (once it exists).
    void ConnectOfflineAd();

    // The machine's panel and its controller (found through the panel manager).
    SlotsUI* SlotsPanel() const;
    SlotsController* Controller() const;

    // ---- the slot endpoints ----
    // "slots/reward" with the sync queue, when one is worth sending (see TryToSyncGame).
    APIRequestPtr SyncGame();
    // "slots/reward" after the extra-spins ad (key "10009"); chains onto a
    // sync in flight. Opens the waiting panel.
    APIRequestPtr ForceSyncMainSlots(const std::string& network_id, const std::string& network_name,
                                     const std::string& network_worth);
    // "slots/add" after the more-spins ad (key "10002").
    APIRequestPtr RequestAddSlots(const std::string& network_id, const std::string& network_name,
                                  const std::string& network_worth);
    // "span/reward": the wheel spin (key "10001", or the first free spin). Once
    // its answer is applied, `answered` learns whether it stored the server's
    // balances (which already count the spin's prize).
    APIRequestPtr SyncSpin(const std::string& network_id, const std::string& network_name,
                           const std::string& network_worth, std::function<void(bool balanceStored)> answered = {});
    // "slots/new_life": a locked theme entered by ad (key "10016"); the
    // caller's handlers run after the shared cash-info handler.
    APIRequestPtr WatchAd_EnterSlots(const std::string& network_name, const std::string& network_id, int theme,
                                     APIRequest::SuccessHandler onSuccess, APIRequest::FailureHandler onFailure);
    // "slots/organic_add": spins bought with money (type 1) or chips (type 2).
    APIRequestPtr OrganicBuy(int type, APIRequest::SuccessHandler onSuccess, APIRequest::FailureHandler onFailure);
    // "slots/organic_video": spins by ad for an organic player (key "10003").
    APIRequestPtr OrganicVideo(const std::string& network_id, const std::string& network_name,
                               const std::string& network_worth);
    // "item/iphone": the new player's prize.
    APIRequestPtr RequestNewPlayerReward(APIRequest::SuccessHandler onSuccess,
                                         APIRequest::FailureHandler onFailure);
    // "ticker/info": the winners ticker.
    APIRequestPtr RequestTickerInfo();

    // Whether a slot sync is on its way. When one is, `then` runs once it has
    // its answer or has failed, with the waiting overlay up meanwhile. The
    // answer replaces the slot record and the balances with what the server
    // held when it answered, which knows nothing of a spin paid or a slot
    // request sent after the sync went out: so paying a spin and sending
    // the wheel's and the new player's requests wait for it.
    bool WaitsForSlotSync(std::function<void()> then);

    // Sends the plain sync when it is due (the theme has no spins left, or the
    // cool-down stamp has passed) and no sync is in flight. `request` is the
    // sync in flight or just sent; true only when this call sent it.
    bool TryToSyncGame(APIRequestPtr& request);
    // The answer of a slot endpoint: balances, slots_info (confirming the
    // queue up to its sync_times), the wheel items; forgets the sync in flight.
    void GetServerSyncData(const JsonValue& json);
    // The answer of "ticker/info": the player model's ticker list.
    void GetTickerData(const JsonValue& json);

protected:
    void OnSingletonAwake() override;
    void OnDestroy() override;

private:
    struct WinPayout;
    // What the spin being settled adds to the balance, for its log line.
    struct SpinPayout {
        int order = 0;  // the reward's order as the server planned it (the machine's order + 1)
        CurrencyType currency = CurrencyType::chips;
        double paid = 0;
    };

    void PayWin(int rewardType, float amount, int fruitid, bool piggyOn);
    void PayWinShares(const std::shared_ptr<WinPayout>& payout);
    void SettleWin(const std::shared_ptr<WinPayout>& payout);
    void EnterBlitzFromSpin(int fruitid, bool addFullCharge);
    void PayLosingSpin(float amount, int fruitid);
    void AfterFruit(int fruitid, std::function<void()> next);
    void FinishAfterPause();
    void EndVisitOrOfferExtraSpins(bool isBlitz);
    APIRequestPtr SendSync(const std::string& path, const std::string* network_id,
                           const std::string* network_name, const std::string* network_worth);
    // Records the settled spin in the sync queue, with a log line before (what
    // it pays) and after (the batch it went into). The spin's number counts the
    // account's spins: those the server has applied, those queued, then this
    // one, so a spin shown but not recorded when the process died comes back
    // under the same number when it is played again.
    bool RecordSpin(ServerPlayerData& player, const std::optional<std::string>& network_name,
                    const std::optional<std::string>& network_id);

    std::string currentAtlas;
    std::set<std::string> loadedAtlases;
    std::unique_ptr<InterstitialAdManager> interstitial;
    SpinPayout settling;
    bool bSlotsAct = false;
    bool bAutoSlot = false;
    int iResultNotHit = 0;
};

}  // namespace game
