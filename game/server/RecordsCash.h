#pragma once

#include <string>
#include <vector>

#include "base/Record.h"
#include "game/server/RecordsCommon.h"
#include "game/server/RecordsSlots.h"

namespace game {

// A cash-out card and its condition.
struct CashInfoData {
    int cash_id = 0;
    int show = 0;
    std::string condition;
    int real = 0;
    int need = 0;
    int status = 0;
    std::string desc;
    REELHOUSE_RECORD(CashInfoData, cash_id, show, condition, real, need, status, desc)
};

// Remaining ad-reward counters.
struct OtherAdData {
    int left_cash_ad = 0;
    int left_add_chips = 0;
    int left_pop = 0;
    REELHOUSE_RECORD(OtherAdData, left_cash_ad, left_add_chips, left_pop)
};

// Lucky-bonus pop-up.
struct PopInfo {
    int pop_type = 0;
    float pop_amount = 0.0F;
    REELHOUSE_RECORD(PopInfo, pop_type, pop_amount)
};

// Saved UPI payout account.
struct IndiaUpiInfo {
    std::string account;
    std::string name;
    REELHOUSE_RECORD(IndiaUpiInfo, account, name)
};

// The cash-info keys that many payloads carry next to their own.
struct SyncCashInfo {
    BalanceData balance;
    std::vector<CashInfoData> cash_info;
    OtherAdData other_ad_info;
    PopInfo pop_info;
    int this_card_left_num = 0;
    std::vector<int> lotto_item;
    FruitInfo fruit_info;
    PiggyBankInfo money_box_info;
    IndiaUpiInfo upi;
    REELHOUSE_RECORD(SyncCashInfo, balance, cash_info, other_ad_info, pop_info, this_card_left_num,
                     lotto_item, fruit_info, money_box_info, upi)
};

}  // namespace game
