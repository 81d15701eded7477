#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/GameDataHooks.h"
#include "game/core/GameDataSignals.h"

namespace game {

// The one door to the game's persisted state: a named property per fact, each
// reading and writing the persisted store directly (no cache here). Daily
// properties run the pass-day check before they read, so daily counters reset
// once the local wall clock passes the stored next midnight.
//
// The two credentials (PlayerAuth, PlayerPassword) live only in the protected
// store and are never logged.
class GameData {
public:
    GameData() = delete;

    // Player-model queries; empty until the player model fills them.
    static GameDataHooks& Hooks();
    // What the setters announce (balances, life, sound, online time, first-day spins, blitz charge).
    static GameDataSignals& Signals();

    // ---- day boundary ----
    // Start-up bookkeeping, before anything else reads GameData: the first
    // launch stamps CreateTime and the first midnight, later launches run the
    // pass-day check.
    static void FirstLaunchOrPassDay();
    static void CheckPassDay();
    static bool IsPassedADay();

    // ---- balances and player ----
    static int Chips();
    static void SetChips(int value);
    // Adds a payout's whole chips (rounded down); the balance stops at the largest
    // it can hold instead of wrapping round.
    static void AddChips(double amount);
    static float Money();
    static void SetMoney(float value);
    static int CurrentLevel();
    static void SetCurrentLevel(int value);
    static int HPValue();
    static void SetHPValue(int value);

    // ---- built-in slot result usage ----
    static int GetSlotsResultAmount(int id);  // pass day
    static void AddSlotsResultAmount(int id);
    static int TotalSlotsResult();
    static void SetTotalSlotsResult(int value);

    // ---- launch and day bookkeeping ----
    static std::int64_t CreateTime();
    static void SetCreateTime(std::int64_t value);
    static std::int64_t PassdayTime();
    static void SetPassdayTime(std::int64_t value);
    static int LoginDays();
    static void SetLoginDays(int value);
    static int DailyOnlineTime();  // pass day
    static void SetDailyOnlineTime(int value);
    static bool FirstSlots();
    static void SetFirstSlots(bool value);
    static bool IsNotifyDidShow();
    static void SetIsNotifyDidShow(bool value);
    static int TotalAdAmount();
    static void SetTotalAdAmount(int value);

    // ---- settings ----
    static bool Sound();
    static void SetSound(bool on);
    static bool Vibration();
    static void SetVibration(bool on);

    // ---- slot rounds ----
    static int DailySlotsAmount();  // pass day
    static void SetDailySlotsAmount(int value);
    static int SlotsCount_Begin();
    static void SetSlotsCount_Begin(int value);
    static int SlotsCount_End();
    static void SetSlotsCount_End(int value);
    static int TotalSlots();
    static void SetTotalSlots(int value);
    static int SpinCount();
    static void SetSpinCount(int value);
    // End of every slot round: all-time and daily counts up, pacing counters down.
    static void SlotsCompleted();
    // Not persisted: total_play_span of the current login data.
    static int TotalSpin();
    static void SetTotalSpin(int value);

    // ---- identity and account ----
    static std::string UDID();
    static void SetUDID(const std::string& value);
    static std::string PlayerAuth();
    static void SetPlayerAuth(const std::string& value);
    static int PlayerUILanguage();
    static void SetPlayerUILanguage(int value);
    static std::string Organic();
    static void SetOrganic(const std::string& value);
    static std::string MediaSource();
    static void SetMediaSource(const std::string& value);
    static std::string PlayerUserName();
    static void SetPlayerUserName(const std::string& value);
    static std::string PlayerPassword();
    static void SetPlayerPassword(const std::string& value);

    // ---- record-valued keys ----
    // SyncData and DiceData hold the JSON text of the slot and dice sync
    // queues, LottoGuide that of the lotto tutorial's progress; they are handed
    // over as JSON objects, and the player model maps them onto its records.
    // An empty or missing value reads as an empty object; text that is not a
    // JSON object is logged and reads as an empty object.
    static nlohmann::ordered_json SyncData();
    static void SetSyncData(const nlohmann::ordered_json& record);
    static nlohmann::ordered_json DiceData();
    static void SetDiceData(const nlohmann::ordered_json& record);
    static nlohmann::ordered_json LottoGuide();
    static void SetLottoGuide(const nlohmann::ordered_json& record);

    // ---- rating ----
    static bool IsRate();
    static void SetIsRate(bool value);
    static int DailyRateCounter();  // pass day
    static void SetDailyRateCounter(int value);

    // ---- dice ----
    static int DiceSeed();
    static void SetDiceSeed(int value);
    static int DiceBeginOffset();
    static void SetDiceBeginOffset(int value);
    static bool DiceIsOpen();
    static void SetDiceIsOpen(bool value);
    static bool DiceIsReportABTest();
    static void SetDiceIsReportABTest(bool value);

    // ---- A/B groups reported ----
    static bool IsReportABTest_Dice_add_Group();
    static void SetIsReportABTest_Dice_add_Group(bool value);
    static bool IsReportABTest_Blitz_extra_Group();
    static void SetIsReportABTest_Blitz_extra_Group(bool value);
    static bool IsReportABTest_Dice_boxcard_Group();
    static void SetIsReportABTest_Dice_boxcard_Group(bool value);
    static bool IsReportABTest_Slots_extra5_Group();
    static void SetIsReportABTest_Slots_extra5_Group(bool value);

    // ---- blitz ----
    // Reading lifts a new blitz player in group A or X of "blitz_fill_bar" to 70.
    static int BlitzFillAmount();
    // Stores max(0, value) and refreshes the blitz bar.
    static void SetBlitzFillAmount(int value);

    // ---- notification prompts ----
    static bool IsNotify();  // pass day (not reset by it)
    static void SetIsNotify(bool value);
    static bool IsNotify_Blitz();  // pass day
    static void SetIsNotify_Blitz(bool value);
    static bool IsNotify_Dice();  // pass day
    static void SetIsNotify_Dice(bool value);
    static int IsNotify_Spin();  // pass day
    static void SetIsNotify_Spin(int value);
    static bool IsGDPR();
    static void SetIsGDPR(bool value);

    // ---- machines unlocked by a video today ----
    // A 32-bit mask; machine theme t owns bit 12 - t (themes 0..12). The
    // default 4096 sets bit 12 (theme 0). A new day restores 4096 on read.
    static int SlotsVideoLockData();
    static void SetSlotsVideoLockData(int value);
    static constexpr int kSlotsVideoLockDefault = 4096;
    static bool IsSlotsVideoLockBitSet(int theme);
    // Flips the machine's bit; a theme outside 0..12 is logged and changes nothing.
    static void ToggleSlotsVideoLockBit(int theme);

    // ---- payout details, per account (user_id of the current login data) ----
    static std::string RedeemCashEmail();
    static void SetRedeemCashEmail(const std::string& value);
    static std::string RedeemCashPhone();
    static void SetRedeemCashPhone(const std::string& value);
    static std::string RedeemCashIndiaUPIName();
    static void SetRedeemCashIndiaUPIName(const std::string& value);
};

}  // namespace game
