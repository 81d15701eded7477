/*
 * Holds the event names, the threshold tables and the functions that turn game changes into
 * reports. A sender either passes a name constant to GameTool::SendEvent itself or calls a
 * function here that picks or builds the name. The threshold functions get the old and the new
 * value of one change and keep no state, so the caller must pass consecutive pairs: a skipped pair
 * loses its crossings, and a pair passed twice reports them twice.
 */
#pragma once

#include <array>
#include <string>

namespace game {

// The analytics event names and the threshold and first-time events. Every
// report goes through GameTool::SendEvent with an empty value. Names are sent
// exactly as they stand (the analytics pipeline is case-sensitive).
class EventReportManager {
public:
    // Every member is static, so there is nothing to create an object for.
    EventReportManager() = delete;

    // App
    static constexpr const char* Game_start = "Game_start";
    // Sent by StartGame, whereas Game_start belongs to OpenApp; the function names and event names
    // do not match word for word.
    static constexpr const char* Game_enter = "Game_enter";
    static constexpr const char* Reward_item_10 = "Reward_item_10";
    static constexpr const char* Redeem_pop = "Redeem_pop";
    // Ads
    static constexpr const char* Ad_not_ready = "Ad_not_ready";
    // InterstitialAdManager::PlayInterstitialAd does not send this name or the next one; it only
    // logs.
    static constexpr const char* InterAD_watch = "InterAD_watch";
    static constexpr const char* Inter_not_ready = "Inter_not_ready";
    // Slots
    static constexpr const char* Slots_first_start = "Slots_first_start";
    // Sent on each SlotsStart, the first included, so its count already contains the rounds
    // reported as Slots_first_start.
    static constexpr const char* Slots_start = "Slots_start";
    static constexpr const char* Slots_first_end = "Slots_first_end";
    static constexpr const char* Slots_end = "Slots_end";
    // No function of this class sends this name or the rest of the group; a sender passes them on
    // itself.
    static constexpr const char* Slots_ad_pop = "Slots_ad_pop";
    static constexpr const char* Slots_ad_watched = "Slots_ad_watched";
    static constexpr const char* Slots_ad_failed = "Slots_ad_failed";
    static constexpr const char* Slots_extra5_ad_pop = "Slots_extra5_ad_pop";
    static constexpr const char* Slots_extra5_ad_watched = "Slots_extra5_ad_watched";
    static constexpr const char* Slots_extra5_ad_failed = "Slots_extra5_ad_failed";
    static constexpr const char* Slots_extra5_ad_closed = "Slots_extra5_ad_closed";
    static constexpr const char* Slots_extra5_Group_B = "Slots_extra5_Group_B";
    // Wheel
    static constexpr const char* Spin_first_start = "Spin_first_start";
    static constexpr const char* Spin_start = "Spin_start";
    static constexpr const char* Spin_first_out = "Spin_first_out";
    static constexpr const char* Spin_out = "Spin_out";
    static constexpr const char* Spin_first_ad_watched = "Spin_first_ad_watched";
    static constexpr const char* Spin_ad_watched = "Spin_ad_watched";
    static constexpr const char* Spin_first_ad_failed = "Spin_first_ad_failed";
    static constexpr const char* Spin_ad_failed = "Spin_ad_failed";
    // Dice
    static constexpr const char* Dice_func_open = "Dice_func_open";
    static constexpr const char* Dice_group_A = "Dice_group_A";
    static constexpr const char* Dice_group_B = "Dice_group_B";
    static constexpr const char* Dice_group_X = "Dice_group_X";
    static constexpr const char* Dice_add_Group_B = "Dice_add_Group_B";
    static constexpr const char* Dice_boxcard_Group_B = "Dice_boxcard_Group_B";
    static constexpr const char* Dice_slots_add = "Dice_slots_add";
    static constexpr const char* Dice_consume_dice = "Dice_consume_dice";
    static constexpr const char* Dice_final_reward = "Dice_final_reward";
    static constexpr const char* Dice_get_key = "Dice_get_key";
    static constexpr const char* Dice_get_cash = "Dice_get_cash";
    static constexpr const char* Dice_enter = "Dice_enter";
    static constexpr const char* Dice_out = "Dice_out";
    static constexpr const char* Dice_ad_pop = "Dice_ad_pop";
    static constexpr const char* Dice_ad_watched = "Dice_ad_watched";
    static constexpr const char* Dice_ad_failed = "Dice_ad_failed";
    static constexpr const char* Dice_multiple_box_ad_pop = "Dice_multiple_box_ad_pop";
    static constexpr const char* Dice_multiple_box_ad_watched = "Dice_multiple_box_ad_watched";
    static constexpr const char* Dice_multiple_box_ad_failed = "Dice_multiple_box_ad_failed";
    static constexpr const char* Dice_multiple_box_ad_closed = "Dice_multiple_box_ad_closed";
    static constexpr const char* Dice_multiple_card_ad_pop = "Dice_multiple_card_ad_pop";
    static constexpr const char* Dice_multiple_card_ad_watched = "Dice_multiple_card_ad_watched";
    static constexpr const char* Dice_multiple_card_ad_failed = "Dice_multiple_card_ad_failed";
    static constexpr const char* Dice_multiple_card_ad_closed = "Dice_multiple_card_ad_closed";
    // Blitz
    static constexpr const char* Blitz_enter = "Blitz_enter";
    static constexpr const char* Blitz_out = "Blitz_out";
    static constexpr const char* Blitz_settlement_start = "Blitz_settlement_start";
    static constexpr const char* Blitz_upgrade = "Blitz_upgrade";
    static constexpr const char* Blitz_extra_ad_pop = "Blitz_extra_ad_pop";
    static constexpr const char* Blitz_extra_ad_watched = "Blitz_extra_ad_watched";
    static constexpr const char* Blitz_extra_ad_failed = "Blitz_extra_ad_failed";
    static constexpr const char* Blitz_extra_ad_closed = "Blitz_extra_ad_closed";
    static constexpr const char* Blitz_extra_Group_B = "Blitz_extra_Group_B";
    // Raffle (the last five are prefixes of RaffleEvent)
    static constexpr const char* Raffle_enter = "Raffle_enter";
    static constexpr const char* Raffle_out = "Raffle_out";
    static constexpr const char* Raffle_enter_history = "Raffle_enter_history";
    // The trailing underscore matters, because RaffleEvent puts nothing between the prefix and the
    // name: with "gold" and type 2 this gives "Raffle_enter_gold_2". Raffle_enter without it is a
    // complete name of its own.
    static constexpr const char* Raffle_enter_ = "Raffle_enter_";
    static constexpr const char* Raffle_buy_ = "Raffle_buy_";
    static constexpr const char* Raffle_free_ = "Raffle_free_";
    static constexpr const char* Raffle_ad_ = "Raffle_ad_";
    static constexpr const char* Raffle_done_ = "Raffle_done_";
    // Lotto
    static constexpr const char* Lotto_enter = "Lotto_enter";
    static constexpr const char* Lotto_enter_daily = "Lotto_enter_daily";
    static constexpr const char* Lotto_enter_weekly = "Lotto_enter_weekly";
    static constexpr const char* Lotto_pick_daily = "Lotto_pick_daily";
    static constexpr const char* Lotto_pick_weekly = "Lotto_pick_weekly";
    static constexpr const char* Lotto_darw_daily = "Lotto_darw_daily";
    static constexpr const char* Lotto_ad_repick_watched = "Lotto_ad_repick_watched";
    static constexpr const char* Lotto_ad_repick_failed = "Lotto_ad_repick_failed";
    static constexpr const char* Lotto_wait_enter = "Lotto_wait_enter";
    // Offerwalls
    static constexpr const char* Freeslots_1_enter = "Freeslots_1_enter";
    static constexpr const char* Freeslots_2_enter = "Freeslots_2_enter";
    static constexpr const char* Adjoe_enter = "Adjoe_enter";
    static constexpr const char* Tapjoy_enter = "Tapjoy_enter";
    static constexpr const char* Rewards_adjoe_claim = "Rewards_adjoe_claim";
    static constexpr const char* Rewards_tapjoy_claim = "Rewards_tapjoy_claim";
    // Threshold prefixes
    static constexpr const char* Tokens_get_ = "Tokens_get_";
    // MoneyStepSuffix completes it, so crossing 0.01 sends "coins_get_0_01" and crossing 15 sends
    // "coins_get_15". The small first letter is part of the name.
    static constexpr const char* coins_get_ = "coins_get_";
    // Completed with a value of OnlineTimeStep: going from 9 to 20 sends "Play_time_10" and then
    // "Play_time_20".
    static constexpr const char* Play_time_ = "Play_time_";
    // Completed with a value of SpinCount: going from 3 to 4 sends "Spin_new_4", and from 4 to 5
    // sends nothing.
    static constexpr const char* Spin_new_ = "Spin_new_";

    // Ascending thresholds; a change from old to new reports each t with old < t <= new.
    static constexpr std::array<float, 12> moneyStep = {0.01f, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    // Change the size together with the list: too many values do not compile, and too few leave
    // zeros at the end, which breaks the ascending order. One change can cross several steps, so
    // 4000 to 16000 reports 5000, 10000 and 15000. Above 10000000 nothing more is reported.
    static constexpr std::array<int, 26> chipsStep = {
        1000,    5000,    10000,   15000,   20000,   30000,   50000,   100000,  200000,
        300000,  400000,  500000,  600000,  700000,  800000,  900000,  1000000, 2000000,
        3000000, 4000000, 5000000, 6000000, 7000000, 8000000, 9000000, 10000000};
    // Time past 60 reports nothing more. A fall back to 0 reports nothing itself, but lets the
    // steps be crossed again.
    static constexpr std::array<int, 6> OnlineTimeStep = {10, 20, 30, 40, 50, 60};  // minutes of play today
    // Read only by FirstDaySpinCount, so these steps have no effect once the login-day check there
    // fails.
    static constexpr std::array<int, 10> SpinCount = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20};  // wheel spins

    // Sends on each call without a check; calling it once per launch is up to the caller.
    static void OpenApp();
    static void StartGame();
    // Every threshold crossed upwards by one change is reported, ascending; a
    // balance that falls and climbs again reports the threshold again.
    static void ChipsEvent(int oldValue, int newValue);
    // The table and the balance are both float, so a balance of exactly 0.01f meets the first
    // threshold. With a double table it would not, since 0.01f is slightly below the double 0.01.
    static void MoneyEvent(float oldValue, float newValue);
    // Takes whole minutes, the unit of OnlineTimeStep; a jump from 0 to 35 reports 10, 20 and 30.
    static void DailyOnlineTimeEvent(int oldValue, int newValue);
    // Only while the persisted login-day count is 1 or less.
    static void FirstDaySpinCount(int oldValue, int newValue);

    // Paired first-time events: the "first" name goes before the general one.
    static void SlotsStart();
    // Its limit for "first" is a total of 1 or less, one higher than in SlotsStart, so the two
    // conditions must not be merged.
    static void SlotsEnd();
    // "First" means that GameData::TotalSpin() is still 0, not that this is the first visit:
    // entering three times before a spin is counted sends Spin_first_start three times.
    static void SpinUIEnter();
    // Judged anew on leaving: if the total rises from 0 to 1 during the visit, entry sent both
    // names but the exit sends only Spin_out.
    static void SpinUIOut();
    // The flag depends on spins, not on ads, so a player's first ad watched after a counted spin
    // sends only the general name.
    static void WatchedSpinAD();
    static void FailedSpinAD();
    // eventName + name + "_" + type, e.g. "Raffle_buy_" + "gold" + "_3".
    static void RaffleEvent(const std::string& eventName, const std::string& name, int type);

    // "coins_get_" suffix of a money threshold: its shortest decimal form with
    // "_" for the point (0.01 -> "0_01", 10 -> "10").
    static std::string MoneyStepSuffix(float threshold);
};

}  // namespace game
