/*
 * Keeps the player's persistent state as single values in the local store, each read and written
 * at the moment of the call with no copy held in memory. Several setters announce the old and new
 * value through Signals, and values owned elsewhere are reached through Hooks. Daily values depend
 * on a stored boundary: their getters first run CheckPassDay, which resets them once the boundary
 * has passed. FirstLaunchOrPassDay creates that boundary, so it belongs at start-up before the
 * daily values are used.
 */
#include "game/core/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/JsonDump.h"
#include "engine/Prefs.h"
#include "game/core/Debuger.h"
#include "game/core/GameToolTime.h"
#include "game/core/LocalDataTool.h"

namespace game {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// A lower bound applied by BlitzFillAmount to players who qualify, not a value given to everyone.
constexpr int kBlitzNewPlayerFill = 70;
// Themes count down from this bit: theme 0 uses bit 12 and theme 12 uses bit 0, which makes 13
// usable themes.
constexpr int kSlotsVideoLockTopBit = 12;

// Store keys.
constexpr const char* kChips = "Player_Chips";
// Saved values are found again by these exact strings. Changing one makes its getter answer the
// default for existing players.
constexpr const char* kMoney = "Player_Money";
constexpr const char* kCurrentLevel = "Current_Level";
constexpr const char* kHPValue = "Player_Life";
// Completed with a number by SlotsResultKey, for example "SlotsResult_7". The total's key shares
// the prefix but cannot collide, as an int never prints as "Total".
constexpr const char* kSlotsResultPrefix = "SlotsResult_";
constexpr const char* kTotalSlotsResult = "SlotsResult_Total";
constexpr const char* kCreateTime = "CreateTime";
constexpr const char* kPassdayTime = "PassdayTime";
constexpr const char* kLoginDays = "LoginDays";
constexpr const char* kDailyOnlineTime = "OnlineTime";
constexpr const char* kFirstSlots = "FirstSlots";
constexpr const char* kIsNotifyDidShow = "ShowNotify";
constexpr const char* kTotalAdAmount = "AdAmount_total";
constexpr const char* kSound = "GameSound";
constexpr const char* kVibration = "GameVibration";
constexpr const char* kDailySlotsAmount = "Daily_completed_Slots";
constexpr const char* kSlotsCountBegin = "Slots_count_begin";
constexpr const char* kSlotsCountEnd = "Slots_count_end";
constexpr const char* kTotalSlots = "Total_Slots";
constexpr const char* kSpinCount = "Spin_count";
constexpr const char* kUDID = "data_local_udid";
constexpr const char* kPlayerAuth = "PlayerAuth";
constexpr const char* kPlayerUILanguage = "PlayerUILanguage";
constexpr const char* kOrganic = "Organic";
constexpr const char* kMediaSource = "MediaSource";
constexpr const char* kPlayerUserName = "PlayerUserName";
constexpr const char* kPlayerPassword = "PlayerPassword";
constexpr const char* kSyncData = "SyncData";
constexpr const char* kIsRate = "Is_rate";
constexpr const char* kDailyRateCounter = "Rate_count";
constexpr const char* kDiceSeed = "Dice_seed";
constexpr const char* kDiceBeginOffset = "Dice_begin_offset";
constexpr const char* kDiceData = "DiceSyncCache";
constexpr const char* kDiceIsOpen = "Dice_is_open";
constexpr const char* kDiceIsReportABTest = "Dice_is_report_abtest";
constexpr const char* kReportDiceAddGroup = "is_report_abtest_Dice_add_Group";
constexpr const char* kReportBlitzExtraGroup = "is_report_abtest_Blitz_extra_Group";
constexpr const char* kReportDiceBoxcardGroup = "is_report_abtest_Dice_boxcard_Group";
constexpr const char* kReportSlotsExtra5Group = "is_report_abtest_Slots_extra5_Group";
constexpr const char* kBlitzFillAmount = "Blitz_fill_amount";
constexpr const char* kIsNotify = "Notify_is_notify_all";
constexpr const char* kIsNotifyBlitz = "Notify_is_notify_blitz";
constexpr const char* kIsNotifyDice = "Notify_is_notify_dice";
constexpr const char* kIsNotifySpin = "Notify_is_notify_spin";
constexpr const char* kIsGDPR = "is_GDPR";
constexpr const char* kSlotsVideoLock = "Slots_video_lock";
constexpr const char* kRedeemCashEmailPrefix = "redeem_cash_email_";
constexpr const char* kRedeemCashPhonePrefix = "redeem_cash_phone_";
constexpr const char* kRedeemCashIndiaUPINamePrefix = "redeem_cash_indiaupiname_";
constexpr const char* kLottoGuide = "LottoGuideData";

template <class F, class... Args>
void Call(const F& hook, Args&&... args) {
    // Calling an empty std::function throws, so a hook that nobody has installed is skipped.
    if (hook) {
        hook(std::forward<Args>(args)...);
    }
}

std::string SlotsResultKey(int id) { return kSlotsResultPrefix + std::to_string(id); }

// Builds a key for the current account, so several accounts on one device keep separate payout
// details. User 42 gets "redeem_cash_email_42"; without the currentUserId hook the number is 0.
// The id is asked for at each call, so an account switch takes effect at once.
std::string PerAccountKey(const char* prefix) {
    const auto& userId = GameData::Hooks().currentUserId;
    return prefix + std::to_string(userId ? userId() : 0);
}

// Gives the callers an object in every case. Absent text is normal and stays silent, while damaged
// text or another JSON type is logged. The stored text itself is not changed by a failed read.
nlohmann::ordered_json ReadJsonObject(const char* key) {
    std::string text = LocalDataTool::GetString(key, "");
    if (text.empty()) {
        return nlohmann::ordered_json::object();
    }
    // The false argument turns parse errors into a discarded value instead of an exception.
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Debuger::LogError(std::string(">>>>>GameData: stored ") + key + " is not a JSON object; read as empty");
        return nlohmann::ordered_json::object();
    }
    return parsed;
}

bool IsValidLockTheme(int theme) {
    // Outside 0 to 12 the shift count would be wrong: theme 13 would give -1, and a negative shift
    // is undefined.
    if (theme < 0 || theme > kSlotsVideoLockTopBit) {
        Debuger::LogError(">>>>>GameData: no video-lock bit for machine theme " + std::to_string(theme));
        return false;
    }
    return true;
}

}  // namespace

GameDataHooks& GameData::Hooks() {
    static GameDataHooks hooks;
    return hooks;
}

GameDataSignals& GameData::Signals() {
    static GameDataSignals signals;
    return signals;
}

// ---- day boundary ----

void GameData::FirstLaunchOrPassDay() {
    // A creation time of 0 marks the first launch. Later launches only need the day check, so the
    // creation time is written once and then kept.
    if (CreateTime() != 0) {
        CheckPassDay();
        return;
    }
    std::int64_t now = GameTool::GetTimestamp();
    SetCreateTime(now);
    // The boundary is the end of the current day. With a day start of 1000000 it is 1086400,
    // however late in the day the first launch happens.
    SetPassdayTime(GameTool::GetDayStartStamp(now) + kSecondsPerDay);
    SetLoginDays(1);
    SetFirstSlots(true);
}

// Compares only and stores nothing, so it stays true until CheckPassDay moves the boundary. The
// boundary second itself still counts as the old day: at 1086400 the difference is 0, and at
// 1086401 the day has passed.
bool GameData::IsPassedADay() { return GameTool::GetTimestamp() - PassdayTime() > 0; }

// Does the daily reset at most once per boundary, triggered by whichever daily getter is called
// first. The time is read once, so the test and the new boundary agree even if midnight falls in
// between. A new value that must reset daily needs a line here and a CheckPassDay call in its
// getter.
void GameData::CheckPassDay() {
    std::int64_t now = GameTool::GetTimestamp();
    if (now - PassdayTime() <= 0) {
        return;
    }
    // The boundary moves first, so the daily setters below (which read their
    // old values) do not run the check again.
    SetPassdayTime(GameTool::GetDayStartStamp(now) + kSecondsPerDay);
    // Counts days on which the game was used, not calendar days: after five days away this still
    // adds only 1.
    SetLoginDays(LoginDays() + 1);
    SetDailySlotsAmount(0);
    SetDailyRateCounter(0);
    SetIsNotify_Blitz(false);
    SetIsNotify_Dice(false);
    SetIsNotify_Spin(0);
    // Unlike the plain setters around it, this one emits a signal, so its listeners hear of the
    // new day with the old time and 0.
    SetDailyOnlineTime(0);
    SetSlotsVideoLockData(kSlotsVideoLockDefault);
}

// ---- balances and player ----

int GameData::Chips() { return LocalDataTool::GetInt(kChips, 0); }

void GameData::SetChips(int value) {
    // The old value has to be read before the store is overwritten. The signal comes last, so a
    // listener that calls Chips already sees the new balance; it is sent even when both values are
    // equal.
    const int old = Chips();
    LocalDataTool::SetInt(kChips, value);
    Signals().chipsChanged.Emit(old, value);
}

void GameData::AddChips(double amount) {
    // Infinite, NaN, zero and negative amounts are ignored without a signal, so this method can
    // never lower the balance.
    if (!std::isfinite(amount) || amount <= 0) {
        return;
    }
    // Fractions are dropped: 100 chips plus 2.9 gives 102, and plus 0.5 leaves 100. The sum is
    // made in double, which holds each int exactly and cannot overflow here.
    const double sum = static_cast<double>(Chips()) + std::floor(amount);
    // The limit is applied before the cast, because converting a double beyond the int range is
    // undefined. A sum above 2147483647 becomes 2147483647.
    SetChips(static_cast<int>(std::min(sum, static_cast<double>(std::numeric_limits<int>::max()))));
}

float GameData::Money() { return LocalDataTool::GetFloat(kMoney, 0); }

void GameData::SetMoney(float value) {
    const float old = Money();
    // Same order as SetChips: read the old amount, store, then announce. The value is stored as
    // given, with no lower limit or rounding.
    LocalDataTool::SetFloat(kMoney, value);
    Signals().moneyChanged.Emit(old, value);
}

// A player with nothing stored starts at level 1, not 0.
int GameData::CurrentLevel() { return LocalDataTool::GetInt(kCurrentLevel, 1); }
void GameData::SetCurrentLevel(int value) { LocalDataTool::SetInt(kCurrentLevel, value); }

int GameData::HPValue() { return LocalDataTool::GetInt(kHPValue, 0); }

void GameData::SetHPValue(int value) {
    const int old = HPValue();
    LocalDataTool::SetInt(kHPValue, value);
    // Sent after the store is updated, so HPValue and the second argument agree for listeners.
    Signals().lifeChanged.Emit(old, value);
}

// ---- built-in slot result usage ----

int GameData::GetSlotsResultAmount(int id) {
    CheckPassDay();
    return LocalDataTool::GetInt(SlotsResultKey(id), 0);
}

void GameData::AddSlotsResultAmount(int id) {
    // Raises the count of this id and the overall total together. Writing either one directly
    // would let them drift apart.
    LocalDataTool::SetInt(SlotsResultKey(id), GetSlotsResultAmount(id) + 1);
    SetTotalSlotsResult(TotalSlotsResult() + 1);
}

int GameData::TotalSlotsResult() { return LocalDataTool::GetInt(kTotalSlotsResult, 0); }
void GameData::SetTotalSlotsResult(int value) { LocalDataTool::SetInt(kTotalSlotsResult, value); }

// ---- launch and day bookkeeping ----

std::int64_t GameData::CreateTime() { return LocalDataTool::GetLong(kCreateTime); }
void GameData::SetCreateTime(std::int64_t value) { LocalDataTool::SetLong(kCreateTime, value); }
std::int64_t GameData::PassdayTime() { return LocalDataTool::GetLong(kPassdayTime); }
void GameData::SetPassdayTime(std::int64_t value) { LocalDataTool::SetLong(kPassdayTime, value); }
int GameData::LoginDays() { return LocalDataTool::GetInt(kLoginDays, 0); }
void GameData::SetLoginDays(int value) { LocalDataTool::SetInt(kLoginDays, value); }

int GameData::DailyOnlineTime() {
    CheckPassDay();
    return LocalDataTool::GetInt(kDailyOnlineTime, 0);
}

void GameData::SetDailyOnlineTime(int value) {
    // Reading runs the pass-day check, which may store (and announce) a reset first.
    const int old = DailyOnlineTime();
    LocalDataTool::SetInt(kDailyOnlineTime, value);
    Signals().onlineTimeChanged.Emit(old, value);
}

bool GameData::FirstSlots() { return LocalDataTool::GetBool(kFirstSlots); }
void GameData::SetFirstSlots(bool value) { LocalDataTool::SetBool(kFirstSlots, value); }
bool GameData::IsNotifyDidShow() { return LocalDataTool::GetBool(kIsNotifyDidShow); }
void GameData::SetIsNotifyDidShow(bool value) { LocalDataTool::SetBool(kIsNotifyDidShow, value); }
int GameData::TotalAdAmount() { return LocalDataTool::GetInt(kTotalAdAmount, 0); }
void GameData::SetTotalAdAmount(int value) { LocalDataTool::SetInt(kTotalAdAmount, value); }

// ---- settings ----

bool GameData::Sound() { return LocalDataTool::GetInt(kSound, 1) == 1; }

void GameData::SetSound(bool on) {
    // Sound treats exactly 1 as on and takes 1 when nothing is stored, so a new player starts with
    // sound. Another stored number reads as off.
    LocalDataTool::SetInt(kSound, on ? 1 : 0);
    Signals().soundChanged.Emit(on);
}

// Read and written on the store itself, with the int encoding.
bool GameData::Vibration() { return engine::Prefs::Shared().GetInt(kVibration, 0) == 1; }
// Vibration starts off when nothing is stored, the reverse of Sound. Both accessors must keep
// using the same store and the 1/0 encoding to understand each other.
void GameData::SetVibration(bool on) { engine::Prefs::Shared().SetInt(kVibration, on ? 1 : 0); }

// ---- slot rounds ----

int GameData::DailySlotsAmount() {
    CheckPassDay();
    return LocalDataTool::GetInt(kDailySlotsAmount, 0);
}

// Does not check for a new day itself. A caller that adds to the count should read it through
// DailySlotsAmount first, as SlotsCompleted does.
void GameData::SetDailySlotsAmount(int value) { LocalDataTool::SetInt(kDailySlotsAmount, value); }
int GameData::SlotsCount_Begin() { return LocalDataTool::GetInt(kSlotsCountBegin, 0); }
void GameData::SetSlotsCount_Begin(int value) { LocalDataTool::SetInt(kSlotsCountBegin, value); }
int GameData::SlotsCount_End() { return LocalDataTool::GetInt(kSlotsCountEnd, 0); }
void GameData::SetSlotsCount_End(int value) { LocalDataTool::SetInt(kSlotsCountEnd, value); }
int GameData::TotalSlots() { return LocalDataTool::GetInt(kTotalSlots, 0); }
void GameData::SetTotalSlots(int value) { LocalDataTool::SetInt(kTotalSlots, value); }
int GameData::SpinCount() { return LocalDataTool::GetInt(kSpinCount, 0); }
void GameData::SetSpinCount(int value) { LocalDataTool::SetInt(kSpinCount, value); }

// Books one finished round in four counters. It is not idempotent, so it must run once per round.
void GameData::SlotsCompleted() {
    SetTotalSlots(TotalSlots() + 1);
    // The getter runs the day check before 1 is added. A round that ends after midnight therefore
    // counts for the new day: yesterday's 30 becomes 0 and then 1.
    SetDailySlotsAmount(DailySlotsAmount() + 1);
    // Both may go below 0; the interstitial pacing resets them.
    SetSlotsCount_Begin(SlotsCount_Begin() - 1);
    SetSlotsCount_End(SlotsCount_End() - 1);
}

int GameData::TotalSpin() {
    // The spin total is owned by whoever installs the hooks; until then it reads as 0.
    const auto& read = Hooks().readTotalSpin;
    return read ? read() : 0;
}

void GameData::SetTotalSpin(int value) {
    // Read before the write hook runs, otherwise the signal would carry the new value twice.
    const int old = TotalSpin();
    Call(Hooks().writeTotalSpin, value);
    // Listeners are told only while at most one login day is counted. LoginDays does not run the
    // day check, so the switch to day 2 takes effect once CheckPassDay has run. The write itself
    // happens on all days.
    if (LoginDays() <= 1) {
        Signals().firstDaySpinsChanged.Emit(old, value);
    }
}

// ---- identity and account ----

std::string GameData::UDID() { return LocalDataTool::GetString(kUDID, ""); }
void GameData::SetUDID(const std::string& value) { LocalDataTool::SetString(kUDID, value); }

std::string GameData::PlayerAuth() { return engine::Prefs::Shared().GetSecret(kPlayerAuth, ""); }

void GameData::SetPlayerAuth(const std::string& value) {
    // The credential goes through the secret functions of Prefs and not through LocalDataTool,
    // which handles the ordinary values. PlayerAuth reads it back in the same way.
    engine::Prefs::Shared().SetSecret(kPlayerAuth, value);
    // A credential never stays in the plain store, whatever an older build left there.
    engine::Prefs::Shared().DeleteKey(kPlayerAuth);
}

// -1 stands for no stored language, which keeps it distinct from a stored 0.
int GameData::PlayerUILanguage() { return LocalDataTool::GetInt(kPlayerUILanguage, -1); }
void GameData::SetPlayerUILanguage(int value) { LocalDataTool::SetInt(kPlayerUILanguage, value); }
std::string GameData::Organic() { return LocalDataTool::GetString(kOrganic, ""); }
void GameData::SetOrganic(const std::string& value) { LocalDataTool::SetString(kOrganic, value); }
std::string GameData::MediaSource() { return LocalDataTool::GetString(kMediaSource, ""); }
void GameData::SetMediaSource(const std::string& value) { LocalDataTool::SetString(kMediaSource, value); }
std::string GameData::PlayerUserName() { return LocalDataTool::GetString(kPlayerUserName, ""); }
void GameData::SetPlayerUserName(const std::string& value) { LocalDataTool::SetString(kPlayerUserName, value); }

std::string GameData::PlayerPassword() { return engine::Prefs::Shared().GetSecret(kPlayerPassword, ""); }

void GameData::SetPlayerPassword(const std::string& value) {
    // Handled like PlayerAuth: stored as a secret first, then the entry under the same key in the
    // plain store is deleted.
    engine::Prefs::Shared().SetSecret(kPlayerPassword, value);
    engine::Prefs::Shared().DeleteKey(kPlayerPassword);
}

// ---- record-valued keys ----

nlohmann::ordered_json GameData::SyncData() { return ReadJsonObject(kSyncData); }
// Replaces the whole stored record, so a caller that changes one field must read, edit and write
// back the full object. A record that is not a JSON object is written too, but reads back as an
// empty object.
void GameData::SetSyncData(const nlohmann::ordered_json& record) { LocalDataTool::SetString(kSyncData, base::DumpJson(record)); }
nlohmann::ordered_json GameData::DiceData() { return ReadJsonObject(kDiceData); }
void GameData::SetDiceData(const nlohmann::ordered_json& record) { LocalDataTool::SetString(kDiceData, base::DumpJson(record)); }

nlohmann::ordered_json GameData::LottoGuide() { return ReadJsonObject(kLottoGuide); }
void GameData::SetLottoGuide(const nlohmann::ordered_json& record) {
    LocalDataTool::SetString(kLottoGuide, base::DumpJson(record));
}

// ---- rating ----

bool GameData::IsRate() { return LocalDataTool::GetBool(kIsRate); }
void GameData::SetIsRate(bool value) { LocalDataTool::SetBool(kIsRate, value); }

int GameData::DailyRateCounter() {
    // Without this check the first read after midnight would still return yesterday's count.
    CheckPassDay();
    return LocalDataTool::GetInt(kDailyRateCounter, 0);
}

void GameData::SetDailyRateCounter(int value) { LocalDataTool::SetInt(kDailyRateCounter, value); }

// ---- dice ----

int GameData::DiceSeed() { return LocalDataTool::GetInt(kDiceSeed, 0); }
void GameData::SetDiceSeed(int value) { LocalDataTool::SetInt(kDiceSeed, value); }
int GameData::DiceBeginOffset() { return LocalDataTool::GetInt(kDiceBeginOffset, 0); }
void GameData::SetDiceBeginOffset(int value) { LocalDataTool::SetInt(kDiceBeginOffset, value); }
bool GameData::DiceIsOpen() { return LocalDataTool::GetBool(kDiceIsOpen); }
void GameData::SetDiceIsOpen(bool value) { LocalDataTool::SetBool(kDiceIsOpen, value); }
bool GameData::DiceIsReportABTest() { return LocalDataTool::GetBool(kDiceIsReportABTest); }
void GameData::SetDiceIsReportABTest(bool value) { LocalDataTool::SetBool(kDiceIsReportABTest, value); }

// ---- A/B groups reported ----

bool GameData::IsReportABTest_Dice_add_Group() { return LocalDataTool::GetBool(kReportDiceAddGroup); }
void GameData::SetIsReportABTest_Dice_add_Group(bool value) { LocalDataTool::SetBool(kReportDiceAddGroup, value); }
bool GameData::IsReportABTest_Blitz_extra_Group() { return LocalDataTool::GetBool(kReportBlitzExtraGroup); }
void GameData::SetIsReportABTest_Blitz_extra_Group(bool value) { LocalDataTool::SetBool(kReportBlitzExtraGroup, value); }
bool GameData::IsReportABTest_Dice_boxcard_Group() { return LocalDataTool::GetBool(kReportDiceBoxcardGroup); }
void GameData::SetIsReportABTest_Dice_boxcard_Group(bool value) {
    LocalDataTool::SetBool(kReportDiceBoxcardGroup, value);
}
bool GameData::IsReportABTest_Slots_extra5_Group() { return LocalDataTool::GetBool(kReportSlotsExtra5Group); }
void GameData::SetIsReportABTest_Slots_extra5_Group(bool value) {
    LocalDataTool::SetBool(kReportSlotsExtra5Group, value);
}

// ---- blitz ----

int GameData::BlitzFillAmount() {
    // This getter may also write. A qualifying new player with 40 stored is lifted to 70 and the
    // 70 is saved, while 85 stays as it is. A player who stops being new later keeps the lifted
    // value.
    int stored = LocalDataTool::GetInt(kBlitzFillAmount, 0);
    const auto& hooks = Hooks();
    // The tests run from left to right and stop at the first false one, so the A/B group is asked
    // for only when the fill is low and the player is new. A hook that is not installed means no
    // lift.
    bool liftToNewPlayerFill = stored < kBlitzNewPlayerFill && hooks.isBlitzNewPlayer && hooks.isBlitzNewPlayer() &&
                               hooks.isABTestAX && hooks.isABTestAX("blitz_fill_bar");
    if (liftToNewPlayerFill) {
        // Stored directly and not through SetBlitzFillAmount, so no signal is sent. A listener of
        // blitzFillChanged can call this getter without setting off the signal again.
        LocalDataTool::SetInt(kBlitzFillAmount, kBlitzNewPlayerFill);
        return kBlitzNewPlayerFill;
    }
    return stored;
}

void GameData::SetBlitzFillAmount(int value) {
    // Negative values become 0, for example -5 is stored as 0; there is no upper limit here. The
    // signal carries no values, so listeners read the fill themselves.
    LocalDataTool::SetInt(kBlitzFillAmount, std::max(0, value));
    Signals().blitzFillChanged.Emit();
}

// ---- notification prompts ----

bool GameData::IsNotify() {
    CheckPassDay();
    return LocalDataTool::GetBool(kIsNotify);
}

void GameData::SetIsNotify(bool value) { LocalDataTool::SetBool(kIsNotify, value); }

bool GameData::IsNotify_Blitz() {
    // Brings the day up to date first, so a prompt marked as shown yesterday reads as false again
    // today.
    CheckPassDay();
    return LocalDataTool::GetBool(kIsNotifyBlitz);
}

void GameData::SetIsNotify_Blitz(bool value) { LocalDataTool::SetBool(kIsNotifyBlitz, value); }

bool GameData::IsNotify_Dice() {
    CheckPassDay();
    return LocalDataTool::GetBool(kIsNotifyDice);
}

void GameData::SetIsNotify_Dice(bool value) { LocalDataTool::SetBool(kIsNotifyDice, value); }

int GameData::IsNotify_Spin() {
    CheckPassDay();
    // Kept as an int where its neighbours are flags; the daily reset returns it to 0.
    return LocalDataTool::GetInt(kIsNotifySpin, 0);
}

void GameData::SetIsNotify_Spin(int value) { LocalDataTool::SetInt(kIsNotifySpin, value); }
bool GameData::IsGDPR() { return LocalDataTool::GetBool(kIsGDPR); }
void GameData::SetIsGDPR(bool value) { LocalDataTool::SetBool(kIsGDPR, value); }

// ---- machines unlocked by a video today ----

int GameData::SlotsVideoLockData() {
    // Restores only the mask when the day has passed. The boundary and the other daily values are
    // left for CheckPassDay.
    if (IsPassedADay()) {
        LocalDataTool::SetInt(kSlotsVideoLock, kSlotsVideoLockDefault);
    }
    return LocalDataTool::GetInt(kSlotsVideoLock, kSlotsVideoLockDefault);
}

void GameData::SetSlotsVideoLockData(int value) { LocalDataTool::SetInt(kSlotsVideoLock, value); }

bool GameData::IsSlotsVideoLockBitSet(int theme) {
    if (!IsValidLockTheme(theme)) {
        return false;
    }
    // Unsigned, so that a stored negative number is shifted as a plain bit pattern.
    auto mask = static_cast<std::uint32_t>(SlotsVideoLockData());
    // Moves the theme's bit to the lowest place and masks off the rest. For theme 3 the shift is
    // 9, so a mask of 512 answers true, while theme 4 with a shift of 8 reads 2 and answers false.
    return ((mask >> (kSlotsVideoLockTopBit - theme)) & 1U) != 0;
}

void GameData::ToggleSlotsVideoLockBit(int theme) {
    // An unknown theme is logged and changes nothing.
    if (!IsValidLockTheme(theme)) {
        return;
    }
    auto mask = static_cast<std::uint32_t>(SlotsVideoLockData());
    // XOR flips the bit, so a second call for the same theme undoes the first. Theme 12 has mask
    // value 1: a stored 5 becomes 4 and then 5 again. Callers who want a definite state must test
    // with IsSlotsVideoLockBitSet first.
    mask ^= 1U << (kSlotsVideoLockTopBit - theme);
    SetSlotsVideoLockData(static_cast<int>(mask));
}

// ---- payout details ----

std::string GameData::RedeemCashEmail() { return LocalDataTool::GetString(PerAccountKey(kRedeemCashEmailPrefix), ""); }
void GameData::SetRedeemCashEmail(const std::string& value) {
    // Saved for the account that is current at this moment, so the user id must already be known
    // when payout details are stored.
    LocalDataTool::SetString(PerAccountKey(kRedeemCashEmailPrefix), value);
}
std::string GameData::RedeemCashPhone() { return LocalDataTool::GetString(PerAccountKey(kRedeemCashPhonePrefix), ""); }
void GameData::SetRedeemCashPhone(const std::string& value) {
    LocalDataTool::SetString(PerAccountKey(kRedeemCashPhonePrefix), value);
}
std::string GameData::RedeemCashIndiaUPIName() {
    return LocalDataTool::GetString(PerAccountKey(kRedeemCashIndiaUPINamePrefix), "");
}
void GameData::SetRedeemCashIndiaUPIName(const std::string& value) {
    LocalDataTool::SetString(PerAccountKey(kRedeemCashIndiaUPINamePrefix), value);
}

}  // namespace game
