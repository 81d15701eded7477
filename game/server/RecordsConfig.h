/*
 * Holds the typed form of the configuration payload: machine jackpots, ad units, dice, wheel,
 * fruit and cash-out settings, gathered in one aggregate and wrapped in an envelope. The structs
 * have no logic; ServerConfigData maps the raw JSON into the aggregate and answers lookups by
 * scanning its lists for a matching key. Members start at zero or empty, so a default aggregate
 * acts as an empty configuration. The envelope derives from BaseResponce, which is why the login
 * records are included.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Record.h"
#include "game/server/RecordsCommon.h"
#include "game/server/RecordsLogin.h"

namespace game {

// Jackpot of one machine.
struct JackPotCfg {
    int id = 0;       // machine theme
    // GetJackPot returns 0 for an unknown machine, so a configured jackpot of 0 and a missing
    // entry look the same to its caller.
    int jackpot = 0;  // chips
    REELHOUSE_RECORD(JackPotCfg, id, jackpot)
};

// Server day boundaries.
struct PassDayRefresh {
    std::vector<std::int64_t> login;  // server times
    REELHOUSE_RECORD(PassDayRefresh, login)
};

// Ad unit ids per A/B group.
struct UnitItem {
    // GetUnit selects by group letter alone and does not consult the country.
    std::string country;
    // GetUnit serves just the front of a group's list: with A = {"u1", "u2"} group A gets "u1".
    // The order of the ids therefore matters.
    std::vector<std::string> A;
    std::vector<std::string> B;
    std::vector<std::string> C;
    std::vector<std::string> D;
    std::vector<std::string> E;
    std::vector<std::string> F;
    // Also the group ChooseADUnit falls back to when there is no APIManager to ask for the
    // player's group.
    std::vector<std::string> X;
    REELHOUSE_RECORD(UnitItem, country, A, B, C, D, E, F, X)
};

struct AdItem {
    UnitItem custom;
    REELHOUSE_RECORD(AdItem, custom)
};

// ChooseADUnit reaches each member twice, by pointer-to-member here and by key text in the raw
// payload. Renaming a member means changing the matching string in the getters too, such as
// "max_video" for max_video.
struct AdUnitConfig {
    AdItem video;
    AdItem inter;
    AdItem max_video;
    AdItem max_inter;
    REELHOUSE_RECORD(AdUnitConfig, video, inter, max_video, max_inter)
};

// A server text.
struct GameMessage {
    int id = 0;
    std::string type;
    std::string message;
    REELHOUSE_RECORD(GameMessage, id, type, message)
};

// Serves both the lands list, where id is the lookup key, and the single bind_facebook_reward,
// which is read without a search.
struct DiceLandCfg {
    int id = 0;
    int type = 0;
    float amount = 0.0F;
    REELHOUSE_RECORD(DiceLandCfg, id, type, amount)
};

// Shared by two lists: in multiple_configs order is the key GetMultipleAmount searches and amount
// is what it returns, while question_configs is handed out whole after a shuffle.
struct DiceRewardCfg {
    int order = 0;
    int type = 0;
    float amount = 0.0F;
    REELHOUSE_RECORD(DiceRewardCfg, order, type, amount)
};

// Cap of one wheel item.
struct SpanItemCfg {
    int type = 0;
    // An entry with 0 here caps the item at 0; the default of 99 applies just when no entry has
    // the type.
    int max = 0;
    REELHOUSE_RECORD(SpanItemCfg, type, max)
};

// Name and picture of a simulated winner. The feature that downloads the
// picture keeps it beside the record; it is not part of the wire form.
struct SystemPlayerInfo {
    std::string name;
    std::string picture;  // URL
    REELHOUSE_RECORD(SystemPlayerInfo, name, picture)
};

// A cash-out card.
struct RedeemCardItem {
    int id = 0;
    std::string name;
    int out_type = 0;
    int out_amount = 0;
    int in_type = 0;
    int in_amount = 0;
    int amount = 0;
    int rank = 0;
    std::string currency;
    int exchange_all = 0;
    std::string icon;
    REELHOUSE_RECORD(RedeemCardItem, id, name, out_type, out_amount, in_type, in_amount, amount, rank,
                     currency, exchange_all, icon)
};

struct FruitConfig {
    std::string name;
    int order = 0;
    REELHOUSE_RECORD(FruitConfig, name, order)
};

struct FruitReward {
    int type = 0;
    float amount = 0.0F;
    REELHOUSE_RECORD(FruitReward, type, amount)
};

struct FruitRewardsConfig {
    std::vector<FruitReward> line_reward;
    std::vector<FruitReward> num_reward;
    REELHOUSE_RECORD(FruitRewardsConfig, line_reward, num_reward)
};

struct LanguageConfigs {
    int language_switch = 0;  // 1 = let Indian players choose
    REELHOUSE_RECORD(LanguageConfigs, language_switch)
};

struct OtherConfig {
    int count_down_num = 0;  // how many machines show a cooldown timer
    REELHOUSE_RECORD(OtherConfig, count_down_num)
};

// Payload of "configs".
struct APIConfigData {
    std::vector<JackPotCfg> slots_configs;
    PassDayRefresh refresh;
    // Once mapped, an absent ad_unit object equals one with empty lists, so ChooseADUnit checks
    // presence in the raw JSON before reading this.
    AdUnitConfig ad_unit;
    std::vector<GameMessage> game_message;
    BalanceData buy_slots_price;
    std::vector<DiceLandCfg> lands;
    std::vector<SpanItemCfg> span_max_configs;
    DiceLandCfg bind_facebook_reward;
    std::vector<SystemPlayerInfo> system_name_picture;
    // GetRandomCardReward reorders this list in place, so after a shuffle its order is no longer
    // that of the payload.
    std::vector<DiceRewardCfg> question_configs;
    std::vector<DiceRewardCfg> multiple_configs;
    std::vector<RedeemCardItem> cash;
    std::vector<FruitConfig> fruit_configs;
    FruitRewardsConfig fruit_reward_configs;
    LanguageConfigs language_configs;
    OtherConfig other_configs;
    REELHOUSE_RECORD(APIConfigData, slots_configs, refresh, ad_unit, game_message, buy_slots_price, lands,
                     span_max_configs, bind_facebook_reward, system_name_picture, question_configs,
                     multiple_configs, cash, fruit_configs, fruit_reward_configs, language_configs,
                     other_configs)
};

// The whole "configs" envelope.
struct ConfigResponce : BaseResponce {
    APIConfigData Data;
    REELHOUSE_RECORD_EXTENDS(ConfigResponce, BaseResponce, Data)
};

}  // namespace game
