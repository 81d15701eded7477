/*
 * Converts a player's core state to the JSON kept in storage and back, and turns reward amounts
 * into the form sent out. ToJson and FromJson are a pair, as are the ToStore and FromStore helpers
 * for slots and rewards, so a key changed on one side must change on the other. Amounts are held
 * and written as whole units; an older state with decimal amounts is converted as it is loaded,
 * and the next ToJson writes units alone. A missing key takes a default, while a value that cannot
 * be converted throws.
 */
#include "gameserver/player/PlayerState.h"

#include <cmath>

#include "gameserver/Money.h"

namespace gameserver {
namespace {

using nlohmann::json;

json RewardToStore(const RewardEntry& r) {
    return {{"order", r.order},
            {"type", r.type},
            {"units", r.amountUnits},
            {"dice_rate", r.diceRate},
            {"m_order", r.multipleOrder},
            {"m_type", r.multipleType},
            {"m_units", r.multipleAmountUnits}};
}

// Units under `unitsKey`, or converted from the decimal amount a state of an
// earlier server keeps under `decimalKey`.
std::int64_t ReadUnits(const json& j, const char* unitsKey, const char* decimalKey, int type) {
    // Units win if both keys exist and are taken as they are; `type` matters only for the decimal,
    // whose conversion it selects. With neither key the decimal counts as 0.0.
    if (j.contains(unitsKey))
        return j.at(unitsKey).get<std::int64_t>();
    return AmountFromDecimal(type, j.value(decimalKey, 0.0));
}

RewardEntry RewardFromStore(const json& j) {
    RewardEntry r;
    r.order = j.value("order", 1);
    r.type = j.value("type", 2);
    // `type` must be read before this line, because it decides how an old decimal amount is
    // converted.
    r.amountUnits = ReadUnits(j, "units", "amount", r.type);
    r.diceRate = j.value("dice_rate", 0);
    r.multipleOrder = j.value("m_order", 0);
    r.multipleType = j.value("m_type", 0);
    r.multipleAmountUnits = ReadUnits(j, "m_units", "m_amount", r.multipleType);
    return r;
}

Balance BalanceFromStore(const json& b) {
    Balance balance;
    balance.moneyCents = ReadUnits(b, "money_cents", "money", kMoneyRewardType);
    balance.chips = b.value("chips", std::int64_t{0});
    balance.bonusMoneyCents = ReadUnits(b, "bonus_money_cents", "bonus_money", kMoneyRewardType);
    return balance;
}

// Whole chips, or the chips of a decimal share an earlier server kept.
std::int64_t ReadChips(const json& j, const char* chipsKey, const char* decimalKey) {
    if (j.contains(chipsKey))
        return j.at(chipsKey).get<std::int64_t>();
    // Rounding down drops a part of a chip: 7.8 becomes 7.
    return static_cast<std::int64_t>(std::floor(j.value(decimalKey, 0.0)));
}

template <typename T, std::size_t N>
void ReadArray(const json& j, const char* key, std::array<T, N>& out) {
    if (!j.contains(key))
        return;
    const auto& list = j.at(key);
    // Stops at the shorter of the two: a list [4, 5] for three elements sets the first two and
    // leaves the third as the caller had it, and surplus stored entries are ignored.
    for (std::size_t i = 0; i < N && i < list.size(); ++i)
        out[i] = list.at(i).get<T>();
}

json SlotsToStore(const SlotsPlan& s) {
    // Starting from json::array() makes an empty list store as [] and not as null.
    json rewards = json::array();
    for (const auto& r : s.rewards)
        rewards.push_back(RewardToStore(r));
    json span = json::array();
    for (const auto& r : s.spanRewards)
        span.push_back(RewardToStore(r));
    json jackpots = json::array();
    for (const auto& a : s.jackpots)
        jackpots.push_back({{"theme", a.theme}, {"time", a.time}});
    return {{"status", s.status},
            {"status_extra", s.statusExtra},
            {"count_down", s.countDown},
            {"rewards", rewards},
            {"span_reward", span},
            {"jackpot", jackpots},
            {"sync_times", s.syncTimes},
            {"timestamp", s.timestamp},
            {"left_add_slots_times", s.leftAddSlotsTimes},
            {"new_user_reward_iphone", s.newUserRewardIphone},
            {"new_user_force", s.newUserForce},
            {"total_play_slots", s.totalPlaySlots},
            {"total_play_span", s.totalPlaySpan},
            {"dice", s.dice},
            {"dice_rate", s.diceRate}};
}

SlotsPlan SlotsFromStore(const json& j) {
    SlotsPlan s;
    ReadArray(j, "status", s.status);
    ReadArray(j, "status_extra", s.statusExtra);
    ReadArray(j, "count_down", s.countDown);
    for (const auto& r : j.value("rewards", json::array()))
        s.rewards.push_back(RewardFromStore(r));
    for (const auto& r : j.value("span_reward", json::array()))
        s.spanRewards.push_back(RewardFromStore(r));
    for (const auto& a : j.value("jackpot", json::array())) {
        s.jackpots.push_back({a.value("theme", 0), a.value("time", 0)});
    }
    // The default also fixes the type read: a plain -1 would read an int and could cut a 64-bit
    // value.
    s.syncTimes = j.value("sync_times", std::int64_t{-1});
    s.timestamp = j.value("timestamp", std::int64_t{0});
    s.leftAddSlotsTimes = j.value("left_add_slots_times", 0);
    s.newUserRewardIphone = j.value("new_user_reward_iphone", 1);
    s.newUserForce = j.value("new_user_force", 1);
    s.totalPlaySlots = j.value("total_play_slots", 0);
    s.totalPlaySpan = j.value("total_play_span", 0);
    s.dice = j.value("dice", 0);
    s.diceRate = j.value("dice_rate", 0);
    return s;
}

}  // namespace

// A tag the player does not have counts as outside the group, as does a value other than "B".
bool InGroupB(const PlayerState& state, const std::string& tag) {
    auto it = state.abtestTags.find(tag);
    return it != state.abtestTags.end() && it->second == "B";
}

// Money goes out as credits, other types as their plain count: 7 units of such a type become 7.0.
double AmountToWire(int type, std::int64_t units) {
    return type == kMoneyRewardType ? Money::CreditsFromCents(units) : static_cast<double>(units);
}

std::int64_t AmountFromDecimal(int type, double amount) {
    // NaN and infinity have no integer value and casting them is undefined, so they count as 0.
    if (!std::isfinite(amount))
        return 0;
    // Other types round down: 12.9 gives 12 and -0.5 gives -1.
    return type == kMoneyRewardType ? Money::CentsFromCredits(amount)
                                    : static_cast<std::int64_t>(std::floor(amount));
}

// This nested form is for sending, not storing: RewardFromStore looks for the flat "m_" keys and
// would lose the "multiple" part. Each amount is converted by its own type.
json RewardToWire(const RewardEntry& r) {
    return {{"order", r.order},
            {"type", r.type},
            {"amount", AmountToWire(r.type, r.amountUnits)},
            {"dice_rate", r.diceRate},
            {"multiple",
             {{"order", r.multipleOrder},
              {"type", r.multipleType},
              {"amount", AmountToWire(r.multipleType, r.multipleAmountUnits)}}}};
}

// PlayerSlices::SetCore replaces each top-level key written here as a whole. That drops older keys
// inside them, such as "money" in "balance", and would overwrite a feature slice stored under the
// same key.
json PlayerState::ToJson() const {
    json itemList = json::object();
    // JSON object keys are text, so item type 7 is stored under "7" and FromJson turns it back
    // into a number.
    for (const auto& [type, amount] : items)
        itemList[std::to_string(type)] = amount;
    return {{"balance",
             {{"money_cents", balance.moneyCents},
              {"chips", balance.chips},
              {"bonus_money_cents", balance.bonusMoneyCents}}},
            {"abtest_tags", abtestTags},
            {"country", country},
            {"country_code", countryCode},
            {"language", language},
            {"timezone", timezone},
            {"device_info", deviceInfo},
            {"name", name},
            {"head_index", headIndex},
            {"is_organic", isOrganic},
            {"sign_info", signInfo},
            {"last_sign_day", lastSignDay},
            {"sign_today", signToday},
            {"draw_counter", drawCounter},
            {"last_login_at", lastLoginAt},
            {"slots", SlotsToStore(slots)},
            {"money_box",
             {{"claim", moneyBox.claim},
              {"today_chips", moneyBox.todayChips},
              {"total_chips", moneyBox.totalChips}}},
            {"fruit",
             {{"have", fruit.have},
              {"queue", fruit.queue},
              {"line_reward", fruit.lineReward},
              {"num_reward", fruit.numReward}}},
            {"items", itemList}};
}

// Any key may be absent, down to an empty object: a missing nested object is read as {} and so
// yields the defaults of its own fields.
PlayerState PlayerState::FromJson(const json& j) {
    PlayerState p;
    p.balance = BalanceFromStore(j.value("balance", json::object()));
    p.abtestTags = j.value("abtest_tags", std::map<std::string, std::string>{});
    p.country = j.value("country", std::string());
    p.countryCode = j.value("country_code", 0);
    p.language = j.value("language", std::string());
    p.timezone = j.value("timezone", std::string());
    p.deviceInfo = j.value("device_info", json::object());
    p.name = j.value("name", std::string());
    p.headIndex = j.value("head_index", 1);
    p.isOrganic = j.value("is_organic", -1);
    p.signInfo = j.value("sign_info", std::string());
    p.lastSignDay = j.value("last_sign_day", std::int64_t{-1});
    p.signToday = j.value("sign_today", std::int64_t{0});
    p.drawCounter = j.value("draw_counter", std::uint64_t{0});
    p.lastLoginAt = j.value("last_login_at", std::int64_t{0});
    p.slots = SlotsFromStore(j.value("slots", json::object()));
    auto box = j.value("money_box", json::object());
    // Filled by position, so the order of the members in moneyBox's type matters: claim, today's
    // chips, total chips.
    p.moneyBox = {box.value("claim", 0), ReadChips(box, "today_chips", "today"),
                  ReadChips(box, "total_chips", "total")};
    auto fruit = j.value("fruit", json::object());
    // The 25 zeros stand in only when the key is missing; a stored list keeps its own length.
    p.fruit.have = fruit.value("have", std::vector<int>(25, 0));
    p.fruit.queue = fruit.value("queue", std::vector<int>{});
    p.fruit.lineReward = fruit.value("line_reward", std::vector<int>{});
    p.fruit.numReward = fruit.value("num_reward", std::vector<int>{});
    // Named first: a range over items() of a temporary would outlive the temporary.
    const json items = j.value("items", json::object());
    for (const auto& [type, amount] : items.items()) {
        // std::stoi throws when no number can be read from a key, which fails the whole load.
        p.items[std::stoi(type)] = amount.get<int>();
    }
    return p;
}

}  // namespace gameserver
