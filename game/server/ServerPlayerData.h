#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/server/RecordsSync.h"
#include "game/server/RecordsCommon.h"
#include "game/server/RecordsGames.h"
#include "game/server/RecordsLogin.h"
#include "game/server/RecordsSlots.h"

namespace game {

// The A/B tests the client reads; each reads one tag of the login record
// (see ABTestTag).
enum class ABTestType {
    video = 1,
    inter = 2,
    dice = 3,
    blitz = 4,
    dice_reward = 5,
    spin_item = 6,
    raffle = 7,
    dice_watchAd = 8,
    main_slots_again = 9,
    new_inter_n1 = 10,
    new_inter_begin = 11,
    raffle_discount = 12,
    kelo_bidding = 13,
    blitz_fill_bar = 14,
    offerwall = 15,
    lotto = 16,
    money_box = 17,
    fruit = 18,
    language = 19,
};

// The login tag a test reads ("promotion_slots" for blitz ...); empty for a
// value outside the enumeration.
std::string_view ABTestTag(ABTestType type);
// The test of that enumeration name ("blitz_fill_bar"), if there is one.
std::optional<ABTestType> ABTestTypeFromName(std::string_view name);

// Steps of the lotto tutorial, in the order of the stored guide array.
enum class LottoGuideType {
    DailyEnter = 0,
    DailyQuickPick = 1,
    DailySubmit = 2,
    DailyQuit = 3,
    DailyDrawEnter = 4,
    DailySettlementConfirm = 5,
    WeeklyFreeTicket = 6,
    WeeklyEnter = 7,
    WeeklyPickNum = 8,
    WeeklyQuickPick = 9,
    WeeklySubmit = 10,
    WeeklyQuit = 11,
    WeeklyDrawEnter = 12,
};

// The client's model of the player as the server last described it: the
// current login record and every question the game asks about it. Feature
// responses replace sub-records of the login record (LoginData().slots_info =
// ...); every query reads whatever is current. APIManager owns the one
// instance.
class ServerPlayerData {
public:
    static constexpr const char* NONE = "NONE";
    static constexpr const char* ORGANIC = "Organic";
    static constexpr const char* NONORGANIC = "Non-organic";

    static constexpr int kThemeCount = 12;
    static constexpr int kJackpotOrder = 8;
    static constexpr int kBlitzSymbolSlots = 10;
    static constexpr int kLottoGuideSteps = 13;
    static constexpr int kLottoDaily = 0;
    static constexpr int kLottoWeekly = 1;

    // Fills GameData's hooks that answer from the player model (the blitz
    // new-player and A/B queries, TotalSpin, the current user id). They reach
    // the model through APIManager and answer false / 0 while there is none.
    static void InstallGameDataHooks();

    // The one way this model reports an analytics event (with an empty value).
    static void SendEvent(const std::string& name);

    // ---- login record and balances ----
    const LoginResponce& LoginData() const { return loginData; }
    // For the feature responses that replace sub-records in place.
    LoginResponce& LoginData() { return loginData; }
    // Stores the record and applies it: token, balances, the server's organic verdict.
    void SetLoginData(const LoginResponce& record);

    int PlayerID() const { return loginData.user_id; }
    void SetPlayerID(int value) { loginData.user_id = value; }
    const std::string& PlayerEmail() const { return loginData.email; }
    void SetPlayerEmail(const std::string& value) { loginData.email = value; }
    const std::string& PlayerNick() const { return loginData.name; }
    void SetPlayerNick(const std::string& value) { loginData.name = value; }
    // These three write the login record only, never GameData.
    int Gold() const { return loginData.balance.chips; }
    void SetGold(int value) { loginData.balance.chips = value; }
    double Money() const { return loginData.balance.money; }
    void SetMoney(double value) { loginData.balance.money = value; }
    double BounsMoney() const { return loginData.balance.bonus_money; }
    void SetBounsMoney(double value) { loginData.balance.bonus_money = value; }

    bool IsNewPlayerGuide() const { return loginData.show_guide == 1; }
    void SetIsNewPlayerGuide(bool value) { loginData.show_guide = value ? 1 : 0; }

    const FacebookInfo& FBInfo() const { return loginData.facebook; }
    // Also refreshes the social-login entry of the main screen.
    void SetFBInfo(const FacebookInfo& value);
    bool IsBindFB() const { return !loginData.facebook.business_id.empty(); }

    // 1 or 2 from the day's digit of sign_info, else 3 (also for a day past its end).
    int GetLoginRewardStatus(int days) const;

    // ---- slot machines (themes 1..12 index the per-machine lists at theme - 1) ----
    int GetSlotsSpinCount(int theme) const;
    void SetSlotsSpinCount(int theme, int count);
    bool IsShow(int theme) const { return GetSlotsSpinCount(theme) > 0; }
    int GetSlotsExtraCount(int theme) const;
    int GetThemeCount() const;
    int GetTotalSlotsCount() const;
    // The next round of the current machine: its due jackpot, else the head of
    // the reward queue. Nothing (after opening the connection-lost dialog) when
    // the queue is empty.
    std::optional<RewardItem> GetSlotsReward();
    void PopSlotsReward();
    // Records the finished round, counts the machine down and consumes its
    // reward; true while the machine has rounds left.
    bool SlotsCompleted(int theme, const std::optional<std::string>& network_name,
                        const std::optional<std::string>& network_id);

    // ---- spin wheel ----
    int GetSpinItemAmount(int type) const;
    std::optional<RewardItem> GetSpinReward();
    // Pays lastreward (or the head of the wheel queue when none is given).
    void SpinCompleted(const std::optional<RewardItem>& lastreward = std::nullopt);

    // ---- dice board ----
    bool GetDiceIsOpen();
    int DiceAmount() const { return loginData.slots_info.dice; }
    void SetDiceAmount(int value);
    int DiceRate() const { return loginData.slots_info.dice_rate; }
    void SetDiceRate(int value);
    int DiceSeed() const { return loginData.map_info.seed; }
    int DiceAdAmount() const { return loginData.map_info.daily_add_dice_times; }
    std::optional<RoutesItem> GetNextStep(int step, int index) const;
    std::optional<RewardItem> GetLandReward(int round, int pos) const;
    float GetRandomMoneyReward(int round, int pos) const;

    // ---- blitz ----
    bool BlitzIsPlaying() const;
    bool BlitzIsNewPlayer() const;
    bool BlitzCanPlay();
    int BlitzState() const { return loginData.promotion_slots.status; }
    int BlitzCurrentLevel() const { return loginData.promotion_slots.current_level; }
    int BlitzTotalChips() const { return loginData.promotion_slots.total_win_chips; }
    float BlitzTotalMoney() const { return loginData.promotion_slots.total_win_money; }
    int BlitzSpinRemain() const { return loginData.promotion_slots.left_times; }
    int BlitzCollectAmount() const {
        return loginData.promotion_slots.need_icon - loginData.promotion_slots.have_icon;
    }
    std::optional<BlitzLevelReward> GetBlitzLevelReward(int level) const;
    // The reel's icon ids, last listed first, padded with 0.
    std::array<int, kBlitzSymbolSlots> GetBlitzSymbols(int reelIndex) const;
    bool BlitzReelHasIcon(int reelId) const;
    int GetTotalLineReward() const;

    // ---- raffle ----
    std::int64_t GetRaffleCdTimer() const;
    bool RaffleHasReveal() const;
    bool RaffleHasFree() const;

    // ---- lotto ----
    // lotto_info for kLottoDaily, weekly_lotto_info for kLottoWeekly, else none.
    const LottoInfo* GetLottoInfo(int type) const;
    int WeeklyLottoChance() const { return loginData.weekly_choose_chance; }
    // Also restarts the chance's day: weekly_chance_over_timestamp = the next pass-day time.
    void SetWeeklyLottoChance(int value);
    bool HasRedeemCard() const;
    // True while that tutorial step is still to be shown.
    bool GetLottoGuide(LottoGuideType type);
    void CompletedLottoGuide(LottoGuideType type);

    // ---- ticker ----
    std::optional<TickInfo> GetTickerInfo() const;
    // Drops the head; an emptied queue asks the server for a new ticker.
    void PopTickerInfo();

    // ---- organic decision ----
    // type 1: the attribution verdict; any other type: the server's verdict.
    void SetOrganic(int type, const std::string& organic, const std::string& source);
    bool IsRealOrganic() const;
    bool IsFinishOrganic() const;
    bool IsOrganic_iOS() const { return false; }

    // ---- A/B tests ----
    // The group letter of the test; "X" when the tag is empty or the type unknown.
    std::string GetServerABTestInfo(ABTestType type);
    bool IsABTest_B(ABTestType type) { return GetServerABTestInfo(type) == "B"; }
    bool IsABTest_AX(ABTestType type);
    // Reports the blitz-extra and dice-boxcard groups, once per install each.
    void ReportABTestInfo();

    // ---- fields ----
    BalanceData balanceData;
    std::vector<TickInfo> tickData;
    RewardItem jackpotResult;
    std::optional<JackPotResult> hitJackPot;
    std::string AFOrganic;  // the attribution SDK's install verdict
    std::string ServerOrganic;
    std::vector<RaffleRecent> RaffleHistory;

private:
    LottoGuideData& LottoGuideRecord();

    LoginResponce loginData;
    std::optional<LottoGuideData> lotto_guide;  // loaded from GameData on first use
};

}  // namespace game
