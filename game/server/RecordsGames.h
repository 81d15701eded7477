/*
 * Defines the records for the side games: dice board, blitz promotion, lotto and raffle. They are
 * plain data without behaviour, built bottom-up so that small items nest in a per-game state,
 * which the login payload or an endpoint payload then carries. Several payload members repeat the
 * names and types used in LoginResponce, which lets a feature's answer refresh the matching part
 * of the login data. Rewards, balance and slot state come from the common and slots records.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Record.h"
#include "game/server/RecordsCommon.h"
#include "game/server/RecordsSlots.h"

namespace game {

// ---- Dice board ----

struct StepItem {
    int step = 0;
    int index = 0;
    int walk = 0;
    REELHOUSE_RECORD(StepItem, step, index, walk)
};

// Holds one step, not a list: a round with three steps takes three entries in DiceInfo::routes,
// each repeating the round number.
struct RoutesItem {
    int round = 0;
    StepItem route;
    REELHOUSE_RECORD(RoutesItem, round, route)
};

// Ties a reward to a round and step. The list in DiceInfo is flat, so a reader matches both
// numbers instead of indexing by either one.
struct DiceRewardsItem {
    int round = 0;
    int step = 0;
    RewardItem reward;
    REELHOUSE_RECORD(DiceRewardsItem, round, step, reward)
};

struct DiceBoxReward {
    int type = 0;
    float amount = 0.0F;
    REELHOUSE_RECORD(DiceBoxReward, type, amount)
};

// LoginResponce carries this as map_info. It combines the board's layout, in the lists, with the
// player's place on it, in the current_ members. Zero is the default of each number, so a zero
// position does not show whether a board was received.
struct DiceInfo {
    int id = 0;
    int map_config_id = 0;
    int version = 0;
    int land_number = 0;
    int seed = 0;
    std::vector<int> lands;
    std::vector<RoutesItem> routes;
    std::vector<DiceRewardsItem> rewards;
    std::vector<int> under_rewards;
    int current_route_index = 0;
    int current_position = 0;
    int current_step = 0;
    int current_round = 0;
    int current_keys = 0;
    // A bare amount, whereas box_reward_new below pairs its amount with a reward type. The two are
    // separate members and setting one leaves the other unchanged.
    float box_reward = 0.0F;
    int total_pass_num = 0;
    // SlotsInfo has a dice member of its own; nothing in these records keeps the two counts equal,
    // so code that changes one must consider the other.
    int dice = 0;
    DiceBoxReward box_reward_new;
    int daily_add_dice_times = 0;
    REELHOUSE_RECORD(DiceInfo, id, map_config_id, version, land_number, seed, lands, routes, rewards,
                     under_rewards, current_route_index, current_position, current_step, current_round,
                     current_keys, box_reward, total_pass_num, dice, box_reward_new, daily_add_dice_times)
};

// ---- Blitz promotion ----

struct BlitzSlotsSymbol {
    int axis = 0;  // reel
    int icon_id = 0;
    REELHOUSE_RECORD(BlitzSlotsSymbol, axis, icon_id)
};

struct BlitzSlotsReel {
    // A flat list across the reels: a symbol's reel is read from its axis, not from nesting.
    std::vector<BlitzSlotsSymbol> show;
    REELHOUSE_RECORD(BlitzSlotsReel, show)
};

struct BlitzLineReward {
    std::string line;
    int order_id = 0;
    int length = 0;
    int reward = 0;
    REELHOUSE_RECORD(BlitzLineReward, line, order_id, length, reward)
};

struct BlitzLine {
    int slots_id = 0;
    // Line results are grouped under one slots_id, so BlitzSlotsInfo::line_info can hold the lines
    // of several ids side by side.
    std::vector<BlitzLineReward> line_data;
    REELHOUSE_RECORD(BlitzLine, slots_id, line_data)
};

struct BlitzLevelReward {
    int grade = 0;
    int type = 0;  // reward kind
    float amount = 0.0F;
    REELHOUSE_RECORD(BlitzLevelReward, grade, type, amount)
};

struct BlitzSlotsInfo {
    BlitzSlotsReel slots_info;
    std::vector<BlitzLine> line_info;
    int current_level = 0;
    int left_times = 0;
    int need_icon = 0;
    int have_icon = 0;
    // Chips are whole numbers and money is fractional, so the winnings are totalled in two members
    // and must not be added together.
    int total_win_chips = 0;
    float total_win_money = 0.0F;
    std::vector<BlitzLevelReward> level_reward;
    int play_promotion_slots = 0;
    int status = 0;
    int increment = 0;
    int total_play_times = 0;
    REELHOUSE_RECORD(BlitzSlotsInfo, slots_info, line_info, current_level, left_times, need_icon, have_icon,
                     total_win_chips, total_win_money, level_reward, play_promotion_slots, status, increment,
                     total_play_times)
};

// ---- Lotto ----

struct LottoTicketsItem {
    std::vector<int> commons;
    // A default-constructed ticket therefore already reads as "no ticket"; check this before using
    // commons.
    int lucky = -1;  // -1: no ticket
    REELHOUSE_RECORD(LottoTicketsItem, commons, lucky)
};

struct LottoRewardItem {
    int type = 0;
    float amount = 0.0F;
    int match_number = 0;
    REELHOUSE_RECORD(LottoRewardItem, type, amount, match_number)
};

struct CurrentLottoInfo {
    std::string end_at;
    // A number for comparing with other times; end_at gives an end as text and cannot be compared
    // with it directly.
    std::int64_t end_timestamp = 0;
    std::string date;
    std::vector<LottoTicketsItem> choose;
    std::vector<LottoTicketsItem> randoms;
    REELHOUSE_RECORD(CurrentLottoInfo, end_at, end_timestamp, date, choose, randoms)
};

struct ResultLottoInfo {
    std::vector<LottoTicketsItem> choose;
    // One ticket holds the drawn numbers. Left at its default, its lucky is -1, which tells an
    // absent draw from a real one.
    LottoTicketsItem result;
    std::vector<LottoRewardItem> reward;
    std::string date;
    REELHOUSE_RECORD(ResultLottoInfo, choose, result, reward, date)
};

// One shape for both the regular and the weekly lotto; LottoResponce and LoginResponce each hold
// one of either kind.
struct LottoInfo {
    CurrentLottoInfo current;
    ResultLottoInfo result;
    std::vector<LottoTicketsItem> last_day_random_numbers;
    int status = 0;
    REELHOUSE_RECORD(LottoInfo, current, result, last_day_random_numbers, status)
};

struct LottoHistoryInfo {
    std::string date;
    std::vector<int> commons;
    // Defaults to 0, unlike the -1 in LottoTicketsItem, so the "no ticket" test does not carry
    // over to history entries.
    int lucky = 0;
    REELHOUSE_RECORD(LottoHistoryInfo, date, commons, lucky)
};

// Payload of the lotto endpoints.
struct LottoResponce {
    LottoInfo lotto_info;
    LottoInfo weekly_lotto_info;
    BalanceData balance;
    // The login data also keeps weekly_chance_over_timestamp, which this payload lacks;
    // ServerConfigData::Init sets it.
    int weekly_choose_chance = 0;
    // Counts of redeem cards held, indexed by card slot, not drawn numbers.
    std::vector<int> lotto_item;
    std::vector<LottoHistoryInfo> lotto_history;
    std::vector<LottoHistoryInfo> weekly_lotto_history;
    REELHOUSE_RECORD(LottoResponce, lotto_info, weekly_lotto_info, balance, weekly_choose_chance, lotto_item,
                     lotto_history, weekly_lotto_history)
};

// ---- Raffle ----

struct RaffleRewardItem {
    int type = 0;
    float amount = 0.0F;
    std::string url;
    std::string desc;
    std::string desc_id;
    std::string desc_in;
    std::string desc_br;
    std::string desc_in_local;
    REELHOUSE_RECORD(RaffleRewardItem, type, amount, url, desc, desc_id, desc_in, desc_br, desc_in_local)
};

struct RaffleInfo {
    int game_id = 0;
    int status = 0;
    std::string name;
    // Numeric, while over_time at the end of the record is text, so the two need different
    // handling.
    std::int64_t end_at = 0;
    RaffleRewardItem rewards;
    int every_ad_tickets = 0;
    int daily_free_times = 0;
    // Separate from lucky_user_name below, which sits with its own id and picture; do not fill one
    // from the other.
    std::string last_lucky_user_name;
    int price_type = 0;
    float price_amount = 0.0F;
    int own_tickets = 0;
    int max = 0;
    int lucky_user_id = 0;
    std::string lucky_user_name;
    std::string lucky_picture;
    int win = 0;
    std::string over_time;
    REELHOUSE_RECORD(RaffleInfo, game_id, status, name, end_at, rewards, every_ad_tickets, daily_free_times,
                     last_lucky_user_name, price_type, price_amount, own_tickets, max, lucky_user_id,
                     lucky_user_name, lucky_picture, win, over_time)
};

// Payload of "raffle/info", "raffle/buy", "raffle/free", "raffle/confirm".
struct RaffleMsgResponce {
    // This list, the balance and the two ad counters have counterparts of the same name in
    // LoginResponce.
    std::vector<RaffleInfo> raffle_info;
    BalanceData balance;
    int left_ad_times = 0;
    int max_ad_times = 0;
    REELHOUSE_RECORD(RaffleMsgResponce, raffle_info, balance, left_ad_times, max_ad_times)
};

// Payload of "raffle/ad".
struct RaffleAdResponce : RaffleMsgResponce {
    // Being derived, the ad answer can be passed by reference to code that handles the plain
    // raffle payload; copying it into a RaffleMsgResponce drops this member and slots_info.
    int recover_slots_id = 0;
    SlotsInfo slots_info;
    REELHOUSE_RECORD_EXTENDS(RaffleAdResponce, RaffleMsgResponce, recover_slots_id, slots_info)
};

struct RaffleRecent {
    std::string date;
    std::string name;
    std::string lucky_user_name;
    std::string lucky_picture;
    std::string rewards_url;
    REELHOUSE_RECORD(RaffleRecent, date, name, lucky_user_name, lucky_picture, rewards_url)
};

struct RaffleHistoryResponce {
    // The list sits inside an object under data, so the payload is not a bare array.
    std::vector<RaffleRecent> data;
    REELHOUSE_RECORD(RaffleHistoryResponce, data)
};

}  // namespace game
