/*
 * Builds the JSON answers from the stored player state and works out the server's day from a
 * timestamp. Small pieces such as the balance, the fruit record and the slot plan are nested into
 * SyncCashInfo, which SyncServerData and LoginResponce then extend with their own keys. The
 * functions change nothing they are given and share no state, so a handler must finish its changes
 * to the player before it asks for a record. The day functions rest on DayNumber, which keeps day
 * counts, dates and day starts in step.
 */
#include "gameserver/features/Records.h"

#include <ctime>
#include <utility>

#include "gameserver/Money.h"

namespace gameserver::Records {

using nlohmann::json;

namespace {

// Every A/B tag the client reads; a tag the economy does not assign is "X".
const char* const kAbTags[] = {"video",
                               "inter",
                               "dice",
                               "promotion_slots",
                               "dice_money",
                               "span_new",
                               "raffle",
                               "dice_add_ad",
                               "quick_add_ad",
                               "dice_new_land",
                               "main_slots_again",
                               "new_inter_n1",
                               "new_inter_begin",
                               "raffle_discount",
                               "kelo_compete",
                               "blitz",
                               "offerwall",
                               "lotto",
                               "fruit",
                               "language",
                               "money_box"};

json TicketOff() {
    return {{"commons", json::array()}, {"lucky", -1}};
}

}  // namespace

// Money and bonus money are held in cents and converted only for the wire, while chips go out
// unconverted. Arithmetic on a balance belongs before this call, on the whole cents.
json BalanceData(const Balance& balance) {
    return {{"money", Money::CreditsFromCents(balance.moneyCents)},
            {"chips", balance.chips},
            {"bonus_money", Money::CreditsFromCents(balance.bonusMoneyCents)}};
}

json FruitInfo(const PlayerState& state) {
    return {{"have", state.fruit.have},
            {"queue", state.fruit.queue},
            {"line_reward", state.fruit.lineReward},
            {"num_reward", state.fruit.numReward}};
}

json PiggyBankInfo(const PlayerState& state) {
    // Whole chips, sent as the decimal numbers the client reads there.
    return {{"claim", state.moneyBox.claim},
            {"today", static_cast<double>(state.moneyBox.todayChips)},
            {"total", static_cast<double>(state.moneyBox.totalChips)}};
}

json ItemInfoList(const PlayerState& state) {
    json list = json::array();
    // The list has six entries in ascending type order, whatever the player owns. A player with
    // only two items of type 7 gets amount 0 for types 5 and 6, 2 for type 7 and 0 for 8 to 10.
    // Items stored under a type outside 5..10 are not sent.
    for (int type = 5; type <= 10; ++type) {
        auto it = state.items.find(type);
        list.push_back({{"type", type}, {"amount", it == state.items.end() ? 0 : it->second}});
    }
    return list;
}

json AbTags(const PlayerState& state) {
    json tags = json::object();
    // The fixed list drives the loop, not the player's stored tags, so a stored tag missing from
    // kAbTags never reaches the client. A new tag has to be added there as well.
    for (const char* tag : kAbTags) {
        auto it = state.abtestTags.find(tag);
        tags[tag] = it == state.abtestTags.end() ? std::string("X") : it->second;
    }
    return tags;
}

// The arrays keep the order of the plan. Entry i of status belongs to theme i + 1, and the wheel
// queue is sent with its head first, the entry the next spin pays.
json SlotsInfo(const PlayerState& state) {
    const SlotsPlan& plan = state.slots;
    json rewards = json::array();
    for (const auto& r : plan.rewards)
        rewards.push_back(RewardToWire(r));
    json span = json::array();
    for (const auto& r : plan.spanRewards)
        span.push_back(RewardToWire(r));
    json jackpots = json::array();
    for (const auto& a : plan.jackpots)
        jackpots.push_back({{"theme", a.theme}, {"time", a.time}});
    // The local arrays are moved into the record to spare a copy, so they must not be read after
    // this statement.
    return {{"timestamp", plan.timestamp},
            {"rewards", std::move(rewards)},
            {"status", plan.status},
            {"jackpot", std::move(jackpots)},
            {"span_reward", std::move(span)},
            {"left_add_slots_times", plan.leftAddSlotsTimes},
            {"sync_times", plan.syncTimes},
            {"new_user_reward_iphone", plan.newUserRewardIphone},
            {"new_user_force", plan.newUserForce},
            {"total_play_slots", plan.totalPlaySlots},
            {"total_play_span", plan.totalPlaySpan},
            {"dice", plan.dice},
            {"dice_rate", plan.diceRate},
            {"status_extra", plan.statusExtra},
            {"count_down", plan.countDown},
            {"fruit_info", FruitInfo(state)},
            {"money_box_info", PiggyBankInfo(state)}};
}

// Fixed values that do not depend on the player. The amounts written 0.0 are stored as floating
// point and printed with a decimal point, while a plain 0 goes out as an integer, so keep the kind
// of number when editing.
json DiceInfoOff() {
    return {{"id", 0},
            {"map_config_id", 0},
            {"version", 0},
            {"land_number", 0},
            {"seed", -1},
            {"lands", json::array()},
            {"routes", json::array()},
            {"rewards", json::array()},
            {"under_rewards", json::array()},
            {"current_route_index", 0},
            {"current_position", 0},
            {"current_step", 0},
            {"current_round", 0},
            {"current_keys", 0},
            {"box_reward", 0.0},
            {"total_pass_num", 0},
            {"dice", 0},
            {"box_reward_new", {{"type", 0}, {"amount", 0.0}}},
            {"daily_add_dice_times", 0}};
}

json BlitzSlotsInfoOff() {
    // The double braces around "show" matter: {{"show", []}} is an object with one key, whereas
    // {"show", []} would become an array of two elements.
    return {{"slots_info", {{"show", json::array()}}},
            {"line_info", json::array()},
            {"current_level", 1},
            {"left_times", 3},
            {"need_icon", 0},
            {"have_icon", 0},
            {"total_win_chips", 0},
            {"total_win_money", 0.0},
            {"level_reward", json::array()},
            {"play_promotion_slots", 0},
            {"status", 0},
            {"increment", 0},
            {"total_play_times", 0}};
}

// Serves both the daily and the weekly lotto keys of the login answer. The outer "result" is a
// record of its own that holds a further "result", the empty ticket.
json LottoInfoOff() {
    return {{"current",
             {{"end_at", ""},
              {"end_timestamp", 0},
              {"date", ""},
              {"choose", json::array()},
              {"randoms", json::array()}}},
            {"result",
             {{"choose", json::array()}, {"result", TicketOff()}, {"reward", json::array()}, {"date", ""}}},
            {"last_day_random_numbers", json::array()},
            {"status", 0}};
}

json SyncCashInfo(const PlayerState& state) {
    return {{"balance", BalanceData(state.balance)},
            {"cash_info", json::array()},
            {"other_ad_info", {{"left_cash_ad", 0}, {"left_add_chips", 0}, {"left_pop", 0}}},
            {"pop_info", {{"pop_type", 0}, {"pop_amount", 0.0}}},
            {"this_card_left_num", 0},
            {"lotto_item", json::array()},
            {"fruit_info", FruitInfo(state)},
            {"money_box_info", PiggyBankInfo(state)},
            {"upi", {{"account", ""}, {"name", ""}}}};
}

json SyncServerData(const PlayerState& state) {
    // The fruit and money box records end up in the answer twice, at the top level and again under
    // "info". Both come from the same state, so they agree.
    json answer = SyncCashInfo(state);
    answer["info"] = SlotsInfo(state);
    answer["item_info"] = ItemInfoList(state);
    return answer;
}

json LoginResponce(const Account& account, const PlayerState& state, const std::string& token,
                   std::int64_t now, const Economy& economy) {
    json record = SyncCashInfo(state);
    // The login answer is the cash-info record without this one key, so a key added to
    // SyncCashInfo appears at login too unless it is erased here.
    record.erase("this_card_left_num");
    // Each entry must stay a pair that starts with a text, or the braces would build an array and
    // update would throw. Keys already in the record would be overwritten. The guide is shown
    // while totalPlaySlots is 0, and new_life_ad is a placeholder that
    // SlotsFeature::AddToLoginAnswer replaces.
    record.update(json{
        {"user_id", account.userId},
        {"authorization", token},
        {"country", state.country},
        {"country_code", state.countryCode},
        {"date", DateNumber(now, economy)},
        {"email", account.email},
        {"email_validate", 0},
        {"head_index", state.headIndex},
        {"name", state.name},
        {"show_guide", state.slots.totalPlaySlots == 0 ? 1 : 0},
        {"sign_today", state.signToday},
        {"have_charge", 0},
        {"user_create_time", account.createdAt},
        {"is_organic", state.isOrganic},
        {"sign_info", state.signInfo},
        {"abtest_tags", AbTags(state)},
        {"slots_info", SlotsInfo(state)},
        {"item_info", ItemInfoList(state)},
        {"map_info", DiceInfoOff()},
        {"promotion_slots", BlitzSlotsInfoOff()},
        {"facebook", {{"business_id", ""}, {"name", ""}, {"picture", ""}}},
        {"raffle_info", json::array()},
        {"left_ad_times", 0},
        {"max_ad_times", 0},
        {"isEU", 0},
        {"lotto_info", LottoInfoOff()},
        {"weekly_lotto_info", LottoInfoOff()},
        {"weekly_choose_chance", 0},
        {"weekly_chance_over_timestamp", 0},
        {"lotto_history", json::array()},
        {"weekly_lotto_history", json::array()},
        {"new_life_ad", 0},
    });
    return record;
}

std::int64_t DayNumber(std::int64_t now, const Economy& economy) {
    std::int64_t shifted = now - economy.dayStartOffsetSeconds;
    // Rounds down for times before the first day start too, where plain division would round
    // towards zero. A shifted time of -1 gives (-1 - 86399) / 86400 = -1, not 0. With an offset of
    // 18000, a now of 100000 shifts to 82000 and is still day 0.
    return shifted >= 0 ? shifted / 86400 : (shifted - 86399) / 86400;
}

std::int64_t NextDayStart(std::int64_t now, const Economy& economy) {
    // Adds the offset back to return to real time: with an offset of 18000 and a now of 100000 the
    // result is 86400 + 18000 = 104400. The result is later than now even when now is exactly a
    // day start.
    return (DayNumber(now, economy) + 1) * 86400 + economy.dayStartOffsetSeconds;
}

int DateNumber(std::int64_t now, const Economy& economy) {
    // The offset is left out here on purpose of the calendar: midnight UTC of the shifted day
    // gives a date that changes at the economy's day start. Day 0 becomes 1970 * 10000 + 1 * 100 +
    // 1 = 19700101, as tm_year counts from 1900 and tm_mon from 0.
    std::time_t dayStart = static_cast<std::time_t>(DayNumber(now, economy) * 86400);
    std::tm parts{};
    gmtime_r(&dayStart, &parts);
    return (parts.tm_year + 1900) * 10000 + (parts.tm_mon + 1) * 100 + parts.tm_mday;
}

}  // namespace gameserver::Records
