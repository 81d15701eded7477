/*
 * Works out average payouts by arithmetic alone, with no random draws. Paid sorts one result into
 * chips, money or items, and Add scales it by a probability or a count into a running total. Visit
 * and WheelSpin rest on the weighted mean of PerChoice, while FirstVisit sums fixed results once
 * each.
 */
#include "gameserver/economy/ReturnPerVisit.h"

#include "gameserver/economy/SlotOrders.h"

namespace gameserver::ReturnPerVisit {
namespace {

void Add(Expected& total, const Expected& part, double times) {
    total.chips += part.chips * times;
    total.moneyCents += part.moneyCents * times;
    total.items += part.items * times;
}

// What one result of a known amount pays, by its order (a spin) or type (the wheel).
Expected Paid(int order, int type, double amount, bool wheel) {
    Expected paid;
    bool money = wheel ? type == SlotOrders::kWheelMoney : SlotOrders::IsMoney(order);
    bool chips = wheel ? type == SlotOrders::kWheelChips : SlotOrders::IsChips(order);
    if (money)
        paid.moneyCents = amount;
    if (chips)
        paid.chips = amount;
    if (wheel && SlotOrders::IsWheelItem(type))
        paid.items = amount;
    // A losing spin, a blitz or a wheel fruit matches none of the tests and counts as zero.
    return paid;
}

Expected PerChoice(const std::vector<RewardChoice>& choices, bool wheel) {
    double total = 0;
    for (const auto& c : choices)
        total += c.weight > 0 ? c.weight : 0;
    Expected mean;
    for (const auto& c : choices) {
        double middle = (static_cast<double>(c.minUnits) + static_cast<double>(c.maxUnits)) / 2;
        // Two chips choices with weights 1 and 3 and ranges 10..20 and 100..100 give 15 * 0.25 +
        // 100 * 0.75 = 78.75. At least one weight must be positive, since total is the divisor.
        Add(mean, Paid(c.order, c.type, middle, wheel), (c.weight > 0 ? c.weight : 0) / total);
    }
    return mean;
}

}  // namespace

Expected PerResult(const std::vector<RewardChoice>& choices) {
    return PerChoice(choices, false);
}

Expected Visit(const Economy& economy, int themeId) {
    const ThemeEconomy& theme = economy.Theme(themeId);
    Expected perSpin = PerResult(economy.rewardMixes.at(theme.rewardMix));
    Expected visit;
    // With an appointment, one of the rounds pays the jackpot instead of a queued result.
    Add(visit, perSpin, theme.roundsPerVisit - theme.jackpotChance);
    // With 10 rounds, a chance of 0.2 and a jackpot of 500 cents, 9.8 queued results are counted
    // and 100 cents added here.
    visit.moneyCents += theme.jackpotChance * static_cast<double>(theme.JackpotCents());
    return visit;
}

Expected WheelSpin(const Economy& economy) {
    return PerChoice(economy.wheel, true);
}

Expected FirstVisit(const Economy& economy) {
    Expected visit;
    for (const auto& spin : economy.firstVisit.rewards)
        Add(visit, Paid(spin.order, spin.type, static_cast<double>(spin.amountUnits), false), 1);
    if (const auto& wheel = economy.firstVisit.wheel)
        Add(visit, Paid(wheel->order, wheel->type, static_cast<double>(wheel->amountUnits), true), 1);
    return visit;
}

}  // namespace gameserver::ReturnPerVisit
