/*
 * Checks the player's saved data: which store key and format each GameData property uses, what it
 * reads when nothing is stored, and which setters announce a change. It also follows the day
 * boundary: a launch stores the next local midnight, and later reads compare the clock with it and
 * reset the daily values once it has passed. Time comes from a manual clock handed to the
 * simulated engine, so tests move it freely. Store, hooks and signals are shared by the process,
 * so the fixture empties them before each test.
 */
#include "game/core/GameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Signal.h"
#include "engine/Time.h"
#include "support/LogCapture.h"
#include "support/SimulatedEngine.h"

namespace {

using game::GameData;

constexpr std::int64_t kMarch11 = 1710115200;  // 2024-03-11 00:00:00
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

class GameDataTest : public ::testing::Test {
protected:
    // The clock must exist before the engine that receives it. It starts at ten in the morning of
    // the first day, 36000 seconds after kMarch11.
    GameDataTest() : clock_(std::make_shared<engine::ManualWallClock>(double(kMarch11 + 10 * kHour))) {
        engine_ = std::make_unique<engine::Engine>(testsupport::SimulatedOptions(clock_));
    }

    // Anything an earlier test stored, hooked or connected would show up here as a wrong default,
    // so the store is emptied and hooks and signals are reset.
    void SetUp() override {
        store().OpenInMemory();
        store().DeleteAll();
        GameData::Hooks() = {};
        GameData::Signals().DisconnectAll();
    }

    // Hooks and handlers often hold references to variables of the test body, which are gone by
    // now. They are dropped here so that nothing can call them later.
    void TearDown() override {
        GameData::Hooks() = {};
        GameData::Signals().DisconnectAll();
    }

    static engine::Prefs& store() { return engine::Prefs::Shared(); }
    // Sets UTC seconds, which equal local time only while the zone offset is zero. The UTC+5 test
    // is the one that changes the offset.
    void SetLocalTime(std::int64_t localTimestamp) { clock_->SetUtcSeconds(double(localTimestamp)); }
    void Launch() { GameData::FirstLaunchOrPassDay(); }

    // Daily counters all set to something a new day resets.
    static void DirtyTheDay() {
        GameData::SetDailySlotsAmount(9);
        GameData::SetDailyRateCounter(4);
        GameData::SetIsNotify_Blitz(true);
        GameData::SetIsNotify_Dice(true);
        GameData::SetIsNotify_Spin(3);
        GameData::SetDailyOnlineTime(55);
        // 4096 is the default mask and 8 an extra bit on top. A new day has to turn 4104 back into
        // 4096.
        GameData::SetSlotsVideoLockData(4096 | 8);
        GameData::SetIsNotify(true);
    }

    std::shared_ptr<engine::ManualWallClock> clock_;
    std::unique_ptr<engine::Engine> engine_;
};

// ---- first launch and the day boundary ----

TEST_F(GameDataTest, FirstLaunchStampsCreateTimeAndTheNextMidnight) {
    // Zero means the player has never launched; the launch below is what fills it in.
    EXPECT_EQ(GameData::CreateTime(), 0);
    Launch();
    EXPECT_EQ(GameData::CreateTime(), kMarch11 + 10 * kHour);
    // The boundary is the next midnight, not 24 hours after the launch at ten: 1710115200 + 86400
    // = 1710201600.
    EXPECT_EQ(GameData::PassdayTime(), kMarch11 + kDay);
    EXPECT_EQ(GameData::LoginDays(), 1);
    EXPECT_TRUE(GameData::FirstSlots());
    // Times are kept as decimal text, since the store's int is too narrow for a 64-bit timestamp.
    EXPECT_EQ(store().GetString("CreateTime"), std::to_string(kMarch11 + 10 * kHour));
}

TEST_F(GameDataTest, LaterLaunchOnTheSameDayChangesNothing) {
    Launch();
    DirtyTheDay();
    // 23:00 is still before the stored midnight, so the second launch must not touch the counters
    // or the login days.
    SetLocalTime(kMarch11 + 23 * kHour);
    Launch();
    EXPECT_EQ(GameData::CreateTime(), kMarch11 + 10 * kHour);
    EXPECT_EQ(GameData::LoginDays(), 1);
    EXPECT_EQ(GameData::DailySlotsAmount(), 9);
}

TEST_F(GameDataTest, LaunchOnANewDayRunsThePassDay) {
    Launch();
    DirtyTheDay();
    // Eight in the morning of the second day is past the stored midnight. The launch adds a login
    // day and moves the boundary one midnight further, while the creation time stays as first
    // written.
    SetLocalTime(kMarch11 + kDay + 8 * kHour);
    Launch();
    EXPECT_EQ(GameData::LoginDays(), 2);
    EXPECT_EQ(GameData::PassdayTime(), kMarch11 + 2 * kDay);
    EXPECT_EQ(GameData::CreateTime(), kMarch11 + 10 * kHour);
}

TEST_F(GameDataTest, ClockMovedBackDoesNotResetTheDay) {
    Launch();
    DirtyTheDay();
    // Ten o'clock minus 30 hours is 04:00 of the day before the launch. The clock is then well
    // before the stored boundary, so no day has passed and the boundary is not pulled back.
    SetLocalTime(kMarch11 + 10 * kHour - 30 * kHour);
    EXPECT_FALSE(GameData::IsPassedADay());
    EXPECT_EQ(GameData::DailySlotsAmount(), 9);
    EXPECT_EQ(GameData::LoginDays(), 1);
    EXPECT_EQ(GameData::PassdayTime(), kMarch11 + kDay);
}

TEST_F(GameDataTest, ClockMovedForwardResetsTheDayOnceAndTakesTheFollowingMidnight) {
    Launch();
    DirtyTheDay();
    SetLocalTime(kMarch11 + kDay + 15 * kHour);
    // This first read finds the boundary passed, runs the reset and moves the boundary on. The
    // reads below then find the new day already begun, which is why the login days go from 1 to 2
    // and no further.
    EXPECT_EQ(GameData::DailySlotsAmount(), 0);
    EXPECT_EQ(GameData::DailyRateCounter(), 0);
    EXPECT_FALSE(GameData::IsNotify_Blitz());
    EXPECT_FALSE(GameData::IsNotify_Dice());
    EXPECT_EQ(GameData::IsNotify_Spin(), 0);
    EXPECT_EQ(GameData::DailyOnlineTime(), 0);
    // The extra bit 8 is gone and the default bit stays.
    EXPECT_EQ(GameData::SlotsVideoLockData(), 4096);
    EXPECT_TRUE(GameData::IsNotify());  // once per install, not daily
    EXPECT_EQ(GameData::LoginDays(), 2);
    EXPECT_EQ(GameData::PassdayTime(), kMarch11 + 2 * kDay);
}

TEST_F(GameDataTest, ThreeDaysAwayAddOneLoginDay) {
    Launch();
    // One in the morning, three days after the launch. The absence counts as a single passed day,
    // and the new boundary is taken from the present day, not by adding one day to the old
    // boundary.
    SetLocalTime(kMarch11 + 3 * kDay + kHour);
    GameData::CheckPassDay();
    // The second call finds the boundary already ahead of the clock and must change nothing.
    GameData::CheckPassDay();
    EXPECT_EQ(GameData::LoginDays(), 2);
    EXPECT_EQ(GameData::PassdayTime(), kMarch11 + 4 * kDay);
}

TEST_F(GameDataTest, TheDayPassesOnlyAfterMidnightItself) {
    Launch();
    // The comparison is strict: at the stored second itself the old day still holds, and one
    // second later it is over.
    SetLocalTime(kMarch11 + kDay);
    EXPECT_FALSE(GameData::IsPassedADay());
    SetLocalTime(kMarch11 + kDay + 1);
    EXPECT_TRUE(GameData::IsPassedADay());
    EXPECT_EQ(GameData::LoginDays(), 1);  // the test alone changes nothing
}

TEST_F(GameDataTest, TheDayBoundaryIsLocalMidnight) {
    // 22:00 UTC at UTC+5 is 03:00 of the next local day.
    clock_->SetZoneOffsetSeconds(5 * 3600);
    // Local time is 27 hours after kMarch11, so the next local midnight lies at 48 hours. Reckoned
    // in UTC it would wrongly be 24.
    SetLocalTime(kMarch11 + 22 * kHour);
    Launch();
    EXPECT_EQ(GameData::PassdayTime(), kMarch11 + 2 * kDay);
}

TEST_F(GameDataTest, EveryDailyReadRunsThePassDay) {
    // The results are thrown away on purpose; what counts is the side effect on the login days.
    const std::vector<std::pair<const char*, std::function<void()>>> reads = {
        {"DailySlotsAmount", [] { GameData::DailySlotsAmount(); }},
        {"DailyOnlineTime", [] { GameData::DailyOnlineTime(); }},
        {"DailyRateCounter", [] { GameData::DailyRateCounter(); }},
        {"IsNotify", [] { GameData::IsNotify(); }},
        {"IsNotify_Blitz", [] { GameData::IsNotify_Blitz(); }},
        {"IsNotify_Dice", [] { GameData::IsNotify_Dice(); }},
        {"IsNotify_Spin", [] { GameData::IsNotify_Spin(); }},
        {"GetSlotsResultAmount", [] { GameData::GetSlotsResultAmount(1); }},
    };
    Launch();
    // Before each read the clock goes to 01:00 of the next day. In the first round day is 1, the
    // read crosses one midnight, and both day and the login days become 2. A read that skipped the
    // check would leave the login days one behind and be named in the message.
    std::int64_t day = 1;
    for (const auto& [name, read] : reads) {
        SetLocalTime(kMarch11 + day * kDay + kHour);
        read();
        ++day;
        EXPECT_EQ(GameData::LoginDays(), day) << name;
    }
}

TEST_F(GameDataTest, VideoLockReadOnANewDayRestoresTheDefaultWithoutThePassDay) {
    Launch();
    GameData::SetSlotsVideoLockData(4096 | 2);
    EXPECT_EQ(GameData::SlotsVideoLockData(), 4096 | 2);
    // This getter is the exception among daily values: it sees that the day is over and writes the
    // default mask back itself, but leaves the login days to whichever read or launch runs the
    // full reset.
    SetLocalTime(kMarch11 + kDay + kHour);
    EXPECT_EQ(GameData::SlotsVideoLockData(), 4096);
    EXPECT_EQ(store().GetInt("Slots_video_lock"), 4096);
    EXPECT_EQ(GameData::LoginDays(), 1);
}

// ---- keys, kinds and defaults ----

struct IntRow {
    // The exact name in the store. Saved data of existing players is found under it, so a renamed
    // key would make their value read as the default.
    const char* key;
    std::function<int()> get;
    std::function<void(int)> set;
    // What the getter must return while the key is absent. Most are 0, but the level starts at 1,
    // the language at -1 and the video lock at 4096.
    int fallback;
};

TEST_F(GameDataTest, IntPropertiesKeysAndDefaults) {
    const IntRow rows[] = {
        {"Player_Chips", GameData::Chips, GameData::SetChips, 0},
        {"Current_Level", GameData::CurrentLevel, GameData::SetCurrentLevel, 1},
        {"Player_Life", GameData::HPValue, GameData::SetHPValue, 0},
        {"SlotsResult_Total", GameData::TotalSlotsResult, GameData::SetTotalSlotsResult, 0},
        {"LoginDays", GameData::LoginDays, GameData::SetLoginDays, 0},
        {"OnlineTime", GameData::DailyOnlineTime, GameData::SetDailyOnlineTime, 0},
        {"AdAmount_total", GameData::TotalAdAmount, GameData::SetTotalAdAmount, 0},
        {"Daily_completed_Slots", GameData::DailySlotsAmount, GameData::SetDailySlotsAmount, 0},
        {"Slots_count_begin", GameData::SlotsCount_Begin, GameData::SetSlotsCount_Begin, 0},
        {"Slots_count_end", GameData::SlotsCount_End, GameData::SetSlotsCount_End, 0},
        {"Total_Slots", GameData::TotalSlots, GameData::SetTotalSlots, 0},
        {"Spin_count", GameData::SpinCount, GameData::SetSpinCount, 0},
        {"PlayerUILanguage", GameData::PlayerUILanguage, GameData::SetPlayerUILanguage, -1},
        {"Rate_count", GameData::DailyRateCounter, GameData::SetDailyRateCounter, 0},
        {"Dice_seed", GameData::DiceSeed, GameData::SetDiceSeed, 0},
        {"Dice_begin_offset", GameData::DiceBeginOffset, GameData::SetDiceBeginOffset, 0},
        {"Blitz_fill_amount", GameData::BlitzFillAmount, GameData::SetBlitzFillAmount, 0},
        {"Notify_is_notify_spin", GameData::IsNotify_Spin, GameData::SetIsNotify_Spin, 0},
        {"Slots_video_lock", GameData::SlotsVideoLockData, GameData::SetSlotsVideoLockData, 4096},
    };
    // Not launched (LoginDays keeps its default), but inside the current day.
    GameData::SetPassdayTime(kMarch11 + kDay);
    // Each row is read before it is written, to see the default first. Hooks are empty here, so
    // the blitz bar also returns the plain 37 instead of lifting it.
    for (const auto& row : rows) {
        EXPECT_EQ(row.get(), row.fallback) << row.key;
        row.set(37);
        // The fallback of -99 matches no default in the table, so a setter that wrote under
        // another key cannot pass unnoticed.
        EXPECT_EQ(store().GetInt(row.key, -99), 37) << row.key;
        EXPECT_EQ(row.get(), 37) << row.key;
    }
}

// There is no fallback field because every flag in the table reads false while its key is absent.
struct BoolRow {
    const char* key;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

TEST_F(GameDataTest, BoolPropertiesKeysAndDefaults) {
    const BoolRow rows[] = {
        {"FirstSlots", GameData::FirstSlots, GameData::SetFirstSlots},
        {"ShowNotify", GameData::IsNotifyDidShow, GameData::SetIsNotifyDidShow},
        {"Is_rate", GameData::IsRate, GameData::SetIsRate},
        {"Dice_is_open", GameData::DiceIsOpen, GameData::SetDiceIsOpen},
        {"Dice_is_report_abtest", GameData::DiceIsReportABTest, GameData::SetDiceIsReportABTest},
        {"is_report_abtest_Dice_add_Group", GameData::IsReportABTest_Dice_add_Group,
         GameData::SetIsReportABTest_Dice_add_Group},
        {"is_report_abtest_Blitz_extra_Group", GameData::IsReportABTest_Blitz_extra_Group,
         GameData::SetIsReportABTest_Blitz_extra_Group},
        {"is_report_abtest_Dice_boxcard_Group", GameData::IsReportABTest_Dice_boxcard_Group,
         GameData::SetIsReportABTest_Dice_boxcard_Group},
        {"is_report_abtest_Slots_extra5_Group", GameData::IsReportABTest_Slots_extra5_Group,
         GameData::SetIsReportABTest_Slots_extra5_Group},
        {"Notify_is_notify_all", GameData::IsNotify, GameData::SetIsNotify},
        {"Notify_is_notify_blitz", GameData::IsNotify_Blitz, GameData::SetIsNotify_Blitz},
        {"Notify_is_notify_dice", GameData::IsNotify_Dice, GameData::SetIsNotify_Dice},
        {"is_GDPR", GameData::IsGDPR, GameData::SetIsGDPR},
    };
    // Not launched (FirstSlots keeps its default), but inside the current day.
    GameData::SetPassdayTime(kMarch11 + kDay);
    for (const auto& row : rows) {
        EXPECT_FALSE(row.get()) << row.key;
        row.set(true);
        // Flags are stored as the text "True" under the key with "Bool" added, so Is_rate ends up
        // under Is_rateBool.
        EXPECT_EQ(store().GetString(std::string(row.key) + "Bool"), "True") << row.key;
        EXPECT_TRUE(row.get()) << row.key;
    }
}

struct StringRow {
    const char* key;
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
};

TEST_F(GameDataTest, StringPropertiesKeysAndDefaults) {
    // The payout rows take the id from this hook as a key suffix, which is why their expected keys
    // end in _42.
    GameData::Hooks().currentUserId = [] { return std::int64_t{42}; };
    const StringRow rows[] = {
        {"data_local_udid", GameData::UDID, GameData::SetUDID},
        {"Organic", GameData::Organic, GameData::SetOrganic},
        {"MediaSource", GameData::MediaSource, GameData::SetMediaSource},
        {"PlayerUserName", GameData::PlayerUserName, GameData::SetPlayerUserName},
        {"redeem_cash_email_42", GameData::RedeemCashEmail, GameData::SetRedeemCashEmail},
        {"redeem_cash_phone_42", GameData::RedeemCashPhone, GameData::SetRedeemCashPhone},
        {"redeem_cash_indiaupiname_42", GameData::RedeemCashIndiaUPIName, GameData::SetRedeemCashIndiaUPIName},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.get(), "") << row.key;
        // The text contains the key itself, so two properties sharing one key would not go
        // unnoticed.
        row.set("value of " + std::string(row.key));
        EXPECT_EQ(store().GetString(row.key), "value of " + std::string(row.key));
        EXPECT_EQ(row.get(), "value of " + std::string(row.key));
    }
}

TEST_F(GameDataTest, PayoutDetailsAreKeptPerAccount) {
    std::int64_t userId = 7;
    // The hook reads the variable by reference, so assigning userId below acts like switching
    // accounts.
    GameData::Hooks().currentUserId = [&userId] { return userId; };
    GameData::SetRedeemCashEmail("seven@example.org");
    userId = 8;
    // Account 8 has nothing stored yet and must not see the address of account 7.
    EXPECT_EQ(GameData::RedeemCashEmail(), "");
    GameData::SetRedeemCashEmail("eight@example.org");
    userId = 7;
    EXPECT_EQ(GameData::RedeemCashEmail(), "seven@example.org");
}

TEST_F(GameDataTest, MoneyIsAFloatAndTimesAreLongTexts) {
    EXPECT_FLOAT_EQ(GameData::Money(), 0);
    // 12.5 has an exact binary form, so nothing is lost on the way through the store.
    GameData::SetMoney(12.5f);
    EXPECT_FLOAT_EQ(store().GetFloat("Player_Money"), 12.5f);
    GameData::SetPassdayTime(kMarch11);
    EXPECT_EQ(store().GetString("PassdayTime"), std::to_string(kMarch11));
}

TEST_F(GameDataTest, SoundAndVibrationAreIntsOnTheStore) {
    // The two defaults differ: sound is on and vibration off until the player chooses.
    EXPECT_TRUE(GameData::Sound());
    EXPECT_FALSE(GameData::Vibration());
    GameData::SetSound(false);
    GameData::SetVibration(true);
    // The fallback of -1 separates a stored 0 from a key that was never written. Unlike the flags
    // above, these two are ints under their plain names.
    EXPECT_EQ(store().GetInt("GameSound", -1), 0);
    EXPECT_EQ(store().GetInt("GameVibration", -1), 1);
    store().SetInt("GameSound", 2);  // only 1 means on
    EXPECT_FALSE(GameData::Sound());
}

// ---- credentials ----

TEST_F(GameDataTest, CredentialsLiveOnlyInTheProtectedStoreAndAreNeverLogged) {
    // The capture starts before any credential is written, so it sees whatever the setters and
    // getters log.
    testsupport::LogCapture log;
    store().SetString("PlayerAuth", "stale-plain-token");  // left by an older build
    GameData::SetPlayerAuth("token-123");
    GameData::SetPlayerPassword("pass-456");
    EXPECT_EQ(GameData::PlayerAuth(), "token-123");
    EXPECT_EQ(GameData::PlayerPassword(), "pass-456");
    EXPECT_EQ(store().GetSecret("PlayerAuth"), "token-123");
    EXPECT_EQ(store().GetSecret("PlayerPassword"), "pass-456");
    // The plain copy put in at the top must be deleted by the setter, not just ignored, or the old
    // token would stay readable in the ordinary store.
    EXPECT_FALSE(store().HasKey("PlayerAuth"));
    EXPECT_FALSE(store().HasKey("PlayerPassword"));
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find("token-123"), std::string::npos) << line;
        EXPECT_EQ(line.find("pass-456"), std::string::npos) << line;
    }
}

// ---- records ----

TEST_F(GameDataTest, RecordKeysHoldJsonTextAndReadEmptyWhenMissingOrDamaged) {
    EXPECT_EQ(GameData::SyncData(), nlohmann::ordered_json::object());
    // The ordered JSON type keeps keys as they were inserted, so the stored text can be compared
    // exactly, with sync_times before items.
    nlohmann::ordered_json queue = {{"sync_times", 3}, {"items", nlohmann::ordered_json::array({1, 2})}};
    GameData::SetSyncData(queue);
    EXPECT_EQ(store().GetString("SyncData"), R"({"sync_times":3,"items":[1,2]})");
    EXPECT_EQ(GameData::SyncData(), queue);

    GameData::SetDiceData({{"steps", 2}});
    EXPECT_EQ(store().GetString("DiceSyncCache"), R"({"steps":2})");
    // The first text does not parse at all. The other two are valid JSON but not objects, and they
    // too must read as an empty object so that callers can look up keys without checking the kind.
    for (const char* damaged : {"{not json", "[1,2]", "7"}) {
        store().SetString("DiceSyncCache", damaged);
        EXPECT_EQ(GameData::DiceData(), nlohmann::ordered_json::object()) << damaged;
    }
}

TEST_F(GameDataTest, LottoGuideRoundTripsAsAJsonObject) {
    EXPECT_EQ(GameData::LottoGuide(), nlohmann::ordered_json::object());
    GameData::SetLottoGuide({{"guide", {1, 3}}});
    EXPECT_EQ(store().GetString("LottoGuideData"), R"({"guide":[1,3]})");
    EXPECT_EQ(GameData::LottoGuide()["guide"], nlohmann::ordered_json({1, 3}));
    // A bare list is refused in the same way: the record has to be an object around it.
    store().SetString("LottoGuideData", "[1,3]");
    EXPECT_EQ(GameData::LottoGuide(), nlohmann::ordered_json::object());
}

// ---- side effects ----

TEST_F(GameDataTest, ChipsMoneyAndLifeAnnounceOldAndNewAfterStoring) {
    std::vector<std::string> events;
    // The connections end with this list when the test returns, before the captured events could
    // be used after their end.
    std::vector<engine::ScopedConnection> connections;
    auto& signals = GameData::Signals();
    connections.emplace_back(signals.chipsChanged.Connect([&](int from, int to) {
        // The handler reads the value back through the getter. If the signal were sent before
        // storing, "stored" would still show the old amount.
        events.push_back("chips " + std::to_string(from) + "->" + std::to_string(to) + " stored " +
                         std::to_string(GameData::Chips()));
    }));
    connections.emplace_back(signals.moneyChanged.Connect([&](float from, float to) {
        events.push_back("money " + std::to_string(int(from)) + "->" + std::to_string(int(to)) + " stored " +
                         std::to_string(int(GameData::Money())));
    }));
    connections.emplace_back(signals.lifeChanged.Connect([&](int from, int to) {
        events.push_back("life " + std::to_string(from) + "->" + std::to_string(to) + " stored " +
                         std::to_string(GameData::HPValue()));
    }));
    GameData::SetChips(100);
    // The second change starts from 100, which shows that the old value comes from the store and
    // not from a fixed start.
    GameData::SetChips(250);
    GameData::SetMoney(3.0f);
    GameData::SetHPValue(5);
    const std::vector<std::string> expected = {"chips 0->100 stored 100", "chips 100->250 stored 250",
                                               "money 0->3 stored 3", "life 0->5 stored 5"};
    EXPECT_EQ(events, expected);
}

TEST_F(GameDataTest, AddedChipsAreRoundedDownAndTheBalanceStopsAtItsLargest) {
    GameData::SetChips(10);
    // The fraction is cut before adding: 99.9 counts as 99, and 10 + 99 gives 109.
    GameData::AddChips(99.9);
    EXPECT_EQ(GameData::Chips(), 109);
    // Zero, a negative amount and NaN all leave the balance alone. NaN deserves its own case
    // because every ordinary comparison with it is false and turning it into an int is undefined.
    for (double nothing : {0.0, -50.0, std::nan("")}) {
        GameData::AddChips(nothing);
        EXPECT_EQ(GameData::Chips(), 109);
    }
    // Only 5 chips of room are left, so adding a billion must stop at the largest int instead of
    // overflowing into a negative balance.
    GameData::SetChips(std::numeric_limits<int>::max() - 5);
    GameData::AddChips(1.0e9);
    EXPECT_EQ(GameData::Chips(), std::numeric_limits<int>::max());
}

TEST_F(GameDataTest, SoundAnnouncesTheNewSettingAfterStoring) {
    // Each pair sets the value carried by the signal beside the one the getter returns at that
    // moment; they agree only if storing comes first.
    std::vector<std::pair<bool, bool>> seen;  // (carried, stored)
    engine::ScopedConnection connection =
        GameData::Signals().soundChanged.Connect([&](bool on) { seen.emplace_back(on, GameData::Sound()); });
    GameData::SetSound(false);
    GameData::SetSound(true);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
}

TEST_F(GameDataTest, OnlineTimeReportsOldAndNewMinutes) {
    Launch();
    std::vector<std::pair<int, int>> reports;
    // Both the old and the new minute are carried, so a listener can tell when a limit has been
    // crossed: here 0 to 1, then 1 to 2.
    engine::ScopedConnection connection = GameData::Signals().onlineTimeChanged.Connect(
        [&](int from, int to) { reports.emplace_back(from, to); });
    GameData::SetDailyOnlineTime(1);
    GameData::SetDailyOnlineTime(2);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
}

TEST_F(GameDataTest, BlitzFillNeverStoresBelowZeroAndRefreshesTheBar) {
    int refreshes = 0;
    engine::ScopedConnection connection = GameData::Signals().blitzFillChanged.Connect([&] { ++refreshes; });
    // A negative amount is stored as 0, and the bar is still told to refresh.
    GameData::SetBlitzFillAmount(-5);
    EXPECT_EQ(store().GetInt("Blitz_fill_amount", -1), 0);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(GameDataTest, BlitzFillLiftsANewPlayerOfGroupAOrXTo70) {
    // The lift needs both hooks to say yes and a stored value below 70: 30 and 69 become 70, while
    // 70 and 85 stay. With either hook false, 30 stays 30.
    struct Case {
        int stored;
        bool newPlayer;
        bool groupAX;
        int read;
    };
    const Case cases[] = {
        {30, true, true, 70}, {69, true, true, 70}, {70, true, true, 70}, {85, true, true, 85},
        {30, false, true, 30}, {30, true, false, 30},
    };
    std::string testAsked;
    for (const auto& c : cases) {
        // The hooks hold a reference to this round's case, so they are replaced on every pass.
        GameData::Hooks().isBlitzNewPlayer = [&c] { return c.newPlayer; };
        GameData::Hooks().isABTestAX = [&c, &testAsked](const std::string& name) {
            testAsked = name;
            return c.groupAX;
        };
        store().SetInt("Blitz_fill_amount", c.stored);
        EXPECT_EQ(GameData::BlitzFillAmount(), c.read) << c.stored << c.newPlayer << c.groupAX;
        // The lifted value is also written back by the getter, so this read has a side effect on
        // the store.
        EXPECT_EQ(store().GetInt("Blitz_fill_amount"), c.read);
    }
    // The group is asked for under this test name; another name would put players in the wrong
    // group without any error.
    EXPECT_EQ(testAsked, "blitz_fill_bar");
    // Without hooks there is nobody to ask about the player, so the stored value is returned as it
    // is.
    GameData::Hooks() = {};
    store().SetInt("Blitz_fill_amount", 30);
    EXPECT_EQ(GameData::BlitzFillAmount(), 30);  // no player model yet
}

TEST_F(GameDataTest, TotalSpinGoesToTheLoginDataAndReportsOnTheFirstDay) {
    int loginField = 4;
    std::vector<std::pair<int, int>> reports;
    auto& hooks = GameData::Hooks();
    // The total is not kept in the store but read and written through these two hooks, with
    // loginField standing for the login data.
    hooks.readTotalSpin = [&] { return loginField; };
    hooks.writeTotalSpin = [&](int value) { loginField = value; };
    engine::ScopedConnection connection = GameData::Signals().firstDaySpinsChanged.Connect(
        [&](int from, int to) { reports.emplace_back(from, to); });
    // The launch sets the login days to 1, the condition under which a change of the total is
    // reported.
    Launch();
    GameData::SetTotalSpin(5);
    EXPECT_EQ(GameData::TotalSpin(), 5);
    // From the second login day on, the total is still written but no longer announced: 4 to 5 is
    // reported, 5 to 6 is not.
    GameData::SetLoginDays(2);
    GameData::SetTotalSpin(6);
    EXPECT_EQ(loginField, 6);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{4, 5}}));
    EXPECT_FALSE(store().HasKey("TotalSpin"));
    // With the hooks gone the total reads 0 instead of calling an empty function.
    GameData::Hooks() = {};
    EXPECT_EQ(GameData::TotalSpin(), 0);
}

// ---- counters ----

TEST_F(GameDataTest, SlotsCompletedCountsUpAndPacingCountsDownPastZero) {
    Launch();
    // Begin starts at 1 and end is left at its default 0. Two completed rounds take them to -1 and
    // -2: the countdown does not stop at zero, so code that waits for it should test for zero or
    // less.
    GameData::SetSlotsCount_Begin(1);
    GameData::SlotsCompleted();
    GameData::SlotsCompleted();
    EXPECT_EQ(GameData::TotalSlots(), 2);
    EXPECT_EQ(GameData::DailySlotsAmount(), 2);
    EXPECT_EQ(GameData::SlotsCount_Begin(), -1);
    EXPECT_EQ(GameData::SlotsCount_End(), -2);
}

TEST_F(GameDataTest, SlotsResultAmountsCountPerIdAndInTotal) {
    Launch();
    // Each id has its own counter under SlotsResult_ plus the id, and every call also raises the
    // total: two for id 3 and one for id 12 make 3.
    GameData::AddSlotsResultAmount(3);
    GameData::AddSlotsResultAmount(3);
    GameData::AddSlotsResultAmount(12);
    EXPECT_EQ(store().GetInt("SlotsResult_3"), 2);
    EXPECT_EQ(GameData::GetSlotsResultAmount(3), 2);
    EXPECT_EQ(GameData::GetSlotsResultAmount(12), 1);
    // An id that never came up has no key and reads 0.
    EXPECT_EQ(GameData::GetSlotsResultAmount(4), 0);
    EXPECT_EQ(GameData::TotalSlotsResult(), 3);
}

// ---- video lock mask ----

TEST_F(GameDataTest, EachMachineOwnsBitTwelveMinusItsTheme) {
    Launch();
    // Theme 0 owns bit 12, which is 4096, the default mask; so the first machine is the one marked
    // from the start.
    EXPECT_TRUE(GameData::IsSlotsVideoLockBitSet(0));
    EXPECT_FALSE(GameData::IsSlotsVideoLockBitSet(1));
    // Theme 1 maps to bit 11, or 2048, and theme 12 to bit 0, or 1. With the default the mask
    // becomes 4096 + 2048 + 1 = 6145.
    GameData::ToggleSlotsVideoLockBit(1);
    GameData::ToggleSlotsVideoLockBit(12);
    EXPECT_EQ(GameData::SlotsVideoLockData(), 4096 | 2048 | 1);
    EXPECT_TRUE(GameData::IsSlotsVideoLockBitSet(1));
    // A second toggle of the same theme clears its bit again and leaves the others alone.
    GameData::ToggleSlotsVideoLockBit(1);
    EXPECT_EQ(GameData::SlotsVideoLockData(), 4096 | 1);
    // Only themes 0 to 12 have a bit. Theme 13 would need a shift by -1, which is undefined, and
    // theme -1 would reach bit 13, so both are ignored and read as not set.
    for (int outside : {-1, 13, 40}) {
        GameData::ToggleSlotsVideoLockBit(outside);
        EXPECT_FALSE(GameData::IsSlotsVideoLockBitSet(outside));
    }
    EXPECT_EQ(GameData::SlotsVideoLockData(), 4096 | 1);
}

}  // namespace
