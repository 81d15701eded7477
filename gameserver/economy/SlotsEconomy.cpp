/*
 * Turns four blocks of the economy JSON into settings structs and stops the load through Bad when
 * a value is out of range. For the grants, the ticker and the item's type and amount, the struct's
 * own initial value is passed as the fallback, so those defaults live only in the header. The
 * first visit differs: its block may be absent as a whole, but once present it must name a theme
 * and list results.
 */
#include "gameserver/economy/SlotsEconomy.h"

#include <string>

#include "gameserver/economy/EconomyReading.h"
#include "gameserver/economy/SlotOrders.h"

namespace gameserver::SlotsEconomy {
namespace {

using EconomyReading::Bad;
using EconomyReading::Get;
using EconomyReading::UnitsOf;
using nlohmann::json;

// The error text for the theme spells this limit out as 12, so the two have to change together.
constexpr int kThemeCount = 12;

// One spin result of the first visit: {"order", "amount"}, chips or money by its order.
RewardEntry ReadSpin(const json& entry) {
    RewardEntry spin;
    spin.order = Get<int>(entry, "order", 0);
    if (spin.order < SlotOrders::kLose || spin.order == SlotOrders::kBlitz)
        Bad("first_visit.rewards: every order must be 1..9 or 11 and above (no blitz results)");
    // UnitsOf takes the type along with the amount, so the type has to be set before the
    // conversion below.
    spin.type = SlotOrders::IsMoney(spin.order) ? kMoneyRewardType : 2;
    // Order 1 and the orders from 11 up pay nothing: their amount is stored as 0 and whatever the
    // file gives for it is not read.
    bool pays = SlotOrders::IsChips(spin.order) || SlotOrders::IsMoney(spin.order);
    spin.amountUnits =
        pays ? UnitsOf(Get<double>(entry, "amount", 0), spin.type, "first_visit.rewards", "amount") : 0;
    return spin;
}

RewardEntry ReadWheelResult(const json& entry) {
    RewardEntry result;
    result.order = Get<int>(entry, "order", 0);
    result.type = Get<int>(entry, "type", 0);
    // For example, order 3 fits only type 7, because 7 - 5 + 1 = 3, while order 8 fits types 2 and
    // 30.
    if (!SlotOrders::WheelOrderFits(result.order, result.type))
        Bad("first_visit.wheel: the order must stop on the sector of its type");
    result.amountUnits = UnitsOf(Get<double>(entry, "amount", 0), result.type, "first_visit.wheel", "amount");
    return result;
}

// Zero passes in spite of the name. The key is put into the message so that the operator can see
// which field was refused.
int Positive(const json& block, const char* key, int fallback) {
    int value = Get<int>(block, key, fallback);
    if (value < 0 || value > 1000)
        Bad(std::string("slot_grants.") + key + " must be 0..1000");
    return value;
}

}  // namespace

FirstVisitPlan ReadFirstVisit(const json& economy) {
    FirstVisitPlan plan;
    const json block = Get<json>(economy, "first_visit", json());
    // Theme stays 0 here, which Enabled() reports as no first visit. A block without a theme does
    // not get this treatment, since its fallback 0 fails the range check below.
    if (block.is_null())
        return plan;
    plan.theme = Get<int>(block, "theme", 0);
    if (plan.theme < 1 || plan.theme > kThemeCount)
        Bad("first_visit.theme must be a theme 1..12");
    const json rewards = Get<json>(block, "rewards", json::array());
    if (!rewards.is_array() || rewards.empty())
        Bad("first_visit.rewards must list the results of the visit's rounds");
    for (const auto& entry : rewards)
        plan.rewards.push_back(ReadSpin(entry));
    // Without this key plan.wheel stays empty, so readers must test it before use, as
    // ReturnPerVisit::FirstVisit does.
    if (block.contains("wheel"))
        plan.wheel = ReadWheelResult(block.at("wheel"));
    return plan;
}

SlotGrants ReadGrants(const json& economy) {
    SlotGrants grants;
    const json block = Get<json>(economy, "slot_grants", json::object());
    grants.extraRounds = Positive(block, "extra_rounds", grants.extraRounds);
    grants.extraRoundsPerDay = Positive(block, "extra_rounds_per_day", grants.extraRoundsPerDay);
    grants.newLifePerDay = Positive(block, "new_life_per_day", grants.newLifePerDay);
    grants.addRounds = Positive(block, "add_rounds", grants.addRounds);
    grants.organicRounds = Positive(block, "organic_rounds", grants.organicRounds);
    grants.organicVideoRounds = Positive(block, "organic_video_rounds", grants.organicVideoRounds);
    grants.organicVideoPerDay = Positive(block, "organic_video_per_day", grants.organicVideoPerDay);
    grants.wheelAdsPerDay = Positive(block, "wheel_ads_per_day", grants.wheelAdsPerDay);
    return grants;
}

NewPlayerItem ReadNewPlayerItem(const json& economy) {
    NewPlayerItem item;
    const json block = Get<json>(economy, "new_user_reward_iphone", json::object());
    item.offer = Get<bool>(block, "offer", false);
    item.type = Get<int>(block, "type", item.type);
    item.amount = Get<int>(block, "amount", item.amount);
    // The check runs even when offer is false, so a switched-off block with a bad type still stops
    // the load. The defaults, type 10 and amount 1, pass it.
    if (!SlotOrders::IsWheelItem(item.type) || item.amount < 1 || item.amount > 1000)
        Bad("new_user_reward_iphone: type must be a spin item 5..10 and amount 1..1000");
    return item;
}

TickerSettings ReadTicker(const json& economy) {
    TickerSettings ticker;
    const json block = Get<json>(economy, "ticker", json::object());
    ticker.lines = Get<int>(block, "lines", ticker.lines);
    ticker.realLines = Get<int>(block, "real_lines", ticker.realLines);
    ticker.windowSeconds = Get<std::int64_t>(block, "window_seconds", ticker.windowSeconds);
    // The limits are checked after the defaults are filled in: a file that sets only lines to 4 is
    // refused, because real_lines is still 5.
    if (ticker.lines < 1 || ticker.lines > 100 || ticker.realLines < 0 || ticker.realLines > ticker.lines ||
        ticker.windowSeconds < 1) {
        Bad("ticker: lines must be 1..100, real_lines 0..lines and window_seconds at least 1");
    }
    return ticker;
}

}  // namespace gameserver::SlotsEconomy
