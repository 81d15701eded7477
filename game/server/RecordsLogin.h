#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/server/JsonValue.h"
#include "base/Record.h"
#include "game/server/RecordsCash.h"
#include "game/server/RecordsCommon.h"
#include "game/server/RecordsGames.h"
#include "game/server/RecordsSlots.h"

namespace game {

// An in-app notification carried by an envelope.
struct BaseNotification {
    std::string name;
    JsonValue value;  // any JSON value
    REELHOUSE_RECORD(BaseNotification, name, value)
};

// The envelope of every game-server answer.
struct BaseResponce {
    int code = 0;
    int time = 0;
    std::string message;
    std::vector<BaseNotification> notification;
    REELHOUSE_RECORD(BaseResponce, code, time, message, notification)
};

// A/B groups, each a group letter "A".."F" or "X" (X also: outside the test).
struct ABtextTag {
    std::string video;
    std::string inter;
    std::string dice;
    std::string promotion_slots;
    std::string dice_money;
    std::string span_new;
    std::string raffle;
    std::string dice_add_ad;
    std::string quick_add_ad;
    std::string dice_new_land;
    std::string main_slots_again;
    std::string new_inter_n1;
    std::string new_inter_begin;
    std::string raffle_discount;
    std::string kelo_compete;
    std::string blitz;
    std::string offerwall;
    std::string lotto;
    std::string fruit;
    std::string language;
    std::string money_box;
    REELHOUSE_RECORD(ABtextTag, video, inter, dice, promotion_slots, dice_money, span_new, raffle,
                     dice_add_ad, quick_add_ad, dice_new_land, main_slots_again, new_inter_n1,
                     new_inter_begin, raffle_discount, kelo_compete, blitz, offerwall, lotto, fruit, language,
                     money_box)
};

// Social account binding; an empty business_id means not bound.
struct FacebookInfo {
    std::string business_id;
    std::string name;
    std::string picture;  // URL
    REELHOUSE_RECORD(FacebookInfo, business_id, name, picture)
};

// The account that already owns a social id. authorization is that account's
// login token: a credential, never logged.
struct AccountInfo {
    int user_id = 0;
    FacebookInfo info;
    std::string authorization;
    BalanceData balance;
    REELHOUSE_RECORD(AccountInfo, user_id, info, authorization, balance)
};

// Payload of "user/bind/facebook".
struct BindFaceBookResponce {
    int bind = 0;
    FacebookInfo info;
    AccountInfo exist;
    BalanceData balance;
    REELHOUSE_RECORD(BindFaceBookResponce, bind, info, exist, balance)
};

// Payload of the login paths; replaced at each login, and piecewise by the
// feature responses.
struct LoginResponce : BaseResponce {
    int user_id = 0;
    std::string authorization;  // login token: a credential, never logged
    std::string country;        // "ID", "IN", "BR" choose the main country
    int country_code = 0;
    int date = 0;
    std::string email;
    int email_validate = 0;
    int head_index = 0;
    std::string name;
    int show_guide = 0;  // 1 = show the new-player guide
    BalanceData balance;
    std::int64_t sign_today = 0;
    int have_charge = 0;
    int user_create_time = 0;
    int is_organic = 0;  // 1 organic, 0 non-organic, -1 not decided
    std::string organic_media_source;
    std::string sign_info;  // one digit per login day
    ABtextTag abtest_tags;
    SlotsInfo slots_info;
    std::vector<ItemInfo> item_info;
    DiceInfo map_info;
    BlitzSlotsInfo promotion_slots;
    FacebookInfo facebook;
    std::vector<RaffleInfo> raffle_info;
    std::vector<CashInfoData> cash_info;
    OtherAdData other_ad_info;
    int left_ad_times = 0;
    int max_ad_times = 0;
    int isEU = 0;
    LottoInfo lotto_info;
    LottoInfo weekly_lotto_info;
    int weekly_choose_chance = 0;
    std::int64_t weekly_chance_over_timestamp = 0;
    std::vector<LottoHistoryInfo> lotto_history;
    std::vector<LottoHistoryInfo> weekly_lotto_history;
    std::vector<int> lotto_item;  // redeem cards held, one count per card slot
    int new_life_ad = 0;
    PopInfo pop_info;
    FruitInfo fruit_info;
    PiggyBankInfo money_box_info;
    IndiaUpiInfo upi;
    REELHOUSE_RECORD_EXTENDS(LoginResponce, BaseResponce, user_id, authorization, country, country_code, date,
                             email, email_validate, head_index, name, show_guide, balance, sign_today,
                             have_charge, user_create_time, is_organic, organic_media_source, sign_info,
                             abtest_tags, slots_info, item_info, map_info, promotion_slots, facebook,
                             raffle_info, cash_info, other_ad_info, left_ad_times, max_ad_times, isEU,
                             lotto_info, weekly_lotto_info, weekly_choose_chance,
                             weekly_chance_over_timestamp, lotto_history, weekly_lotto_history, lotto_item,
                             new_life_ad, pop_info, fruit_info, money_box_info, upi)
};

}  // namespace game
