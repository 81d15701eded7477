#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Record.h"
#include "game/server/RecordsCommon.h"

namespace game {

// A pending jackpot: paid on machine `theme` when its rounds left equal
// 6 - time.
struct JackPotResult {
    int theme = 0;
    int time = 0;
    REELHOUSE_RECORD(JackPotResult, theme, time)
};

// Fruit rows: collected fruits, the queue handed out one per spin, and the
// rewards already claimed.
struct FruitInfo {
    std::vector<int> have;
    std::vector<int> queue;
    std::vector<int> line_reward;
    std::vector<int> num_reward;
    REELHOUSE_RECORD(FruitInfo, have, queue, line_reward, num_reward)
};

// Piggy bank.
struct PiggyBankInfo {
    int claim = 0;
    float today = 0.0F;
    float total = 0.0F;
    REELHOUSE_RECORD(PiggyBankInfo, claim, today, total)
};

// Slot-machine state and result queues. The per-machine lists (status,
// status_extra, count_down) are indexed by theme - 1.
struct SlotsInfo {
    std::int64_t timestamp = 0;       // end of the main cooldown, server time
    std::vector<RewardItem> rewards;  // coming slot rounds, consumed from the front
    std::vector<int> status;          // rounds left per machine
    std::vector<JackPotResult> jackpot;
    std::vector<RewardItem> span_reward;  // coming wheel spins, consumed from the front
    int left_add_slots_times = 0;
    std::int64_t sync_times = 0;  // sync counter confirmed by the server
    int new_user_reward_iphone = 0;
    int new_user_force = 0;
    int total_play_slots = 0;
    int total_play_span = 0;
    int dice = 0;
    int dice_rate = 0;  // progress to the next die, 0..99
    std::vector<int> status_extra;
    std::vector<std::int64_t> count_down;  // cooldown end per machine
    FruitInfo fruit_info;
    PiggyBankInfo money_box_info;
    REELHOUSE_RECORD(SlotsInfo, timestamp, rewards, status, jackpot, span_reward, left_add_slots_times,
                     sync_times, new_user_reward_iphone, new_user_force, total_play_slots, total_play_span,
                     dice, dice_rate, status_extra, count_down, fruit_info, money_box_info)
};

// Payload of the slot endpoints ("slots/reward", "span/reward", "item/iphone",
// "slots/organic_add", "slots/add").
struct SyncServerData {
    BalanceData balance;
    SlotsInfo info;
    std::vector<ItemInfo> item_info;
    REELHOUSE_RECORD(SyncServerData, balance, info, item_info)
};

// One line of the jackpot ticker.
struct TickInfo {
    std::string user_id;
    int theme = 0;
    std::string jackpot;
    REELHOUSE_RECORD(TickInfo, user_id, theme, jackpot)
};

}  // namespace game
