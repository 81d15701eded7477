/*
 * Decides whether a player may get more rounds, a theme unlock or a wheel spin, and applies the
 * grant to the loaded player. Each offer checks its cap or price first and only then lets
 * PlanBuilder change the plan, so a refused offer adds no rounds. Daily caps go through
 * TakeOneOfToday, which picks the counter by member pointer. Nothing is saved here: the caller has
 * to call Save, or both the grant and the used allowance are lost.
 */
#include "gameserver/features/SlotsOffers.h"

#include <string>

#include "gameserver/ErrorCodes.h"
#include "gameserver/Log.h"
#include "gameserver/economy/PlanBuilder.h"
#include "gameserver/features/Records.h"

namespace gameserver::SlotsOffers {
namespace {

constexpr int kPayWithMoney = 1;

std::string UserLabel(const SlotsPlayer& player) {
    return "user " + std::to_string(player.UserId());
}

// Counts one use of a daily allowance; false when the day's cap is reached.
bool TakeOneOfToday(SlotsPlayer& player, int SlotsSlice::*used, int cap, const Economy& economy,
                    std::int64_t now) {
    // Must come before the comparison, since the counters hold for one day and the economy's day
    // may have changed since the last use. With a cap of 3, a counter at 2 becomes 3 and gives
    // true; the next call gives false and leaves it at 3.
    player.slice.StartDay(Records::DayNumber(now, economy));
    if (player.slice.*used >= cap)
        return false;
    player.slice.*used += 1;
    return true;
}

// Why the extra rounds of an ad go nowhere; empty when they may be granted.
std::string WhyNoExtraRounds(const SlotsPlayer& player) {
    int theme = player.slice.lastPlayedTheme;
    // Theme 0 stands for no visit and must be ruled out first, because theme - 1 would then become
    // a huge index into status below.
    if (theme == 0)
        return "no visit was played";
    if (!InGroupB(player.state, "main_slots_again"))
        return "the player is not offered extra rounds";
    if (player.state.slots.status[static_cast<std::size_t>(theme - 1)] > 0)
        return "theme " + std::to_string(theme) + " still has rounds";
    return {};
}

}  // namespace

void GrantExtraRounds(SlotsPlayer& player, const Economy& economy, std::int64_t now) {
    std::string refusal = WhyNoExtraRounds(player);
    // The && keeps the daily counter untouched when another reason already refuses the grant, so
    // only a real grant uses up the allowance.
    if (refusal.empty() && !TakeOneOfToday(player, &SlotsSlice::extraRoundsToday,
                                           economy.grants.extraRoundsPerDay, economy, now)) {
        refusal = "the day's extra rounds are used up";
    }
    if (!refusal.empty()) {
        // A refusal is logged and not thrown, because the same request also settles spins, and an
        // exception would keep those from being saved.
        Log::Info(UserLabel(player) + ": an ad's extra rounds grant nothing: " + refusal);
        return;
    }
    int theme = player.slice.lastPlayedTheme;
    PlayerRandom random = player.Random();
    // The rounds go to the last played theme alone, which has just been found to have none left.
    PlanBuilder::AddRoundsTo(player.state.slots, theme, economy.grants.extraRounds, economy, now, random);
    Log::Info(UserLabel(player) + ": " + std::to_string(economy.grants.extraRounds) +
              " extra rounds on theme " + std::to_string(theme));
}

void OpenLockedTheme(SlotsPlayer& player, int theme, const Economy& economy, std::int64_t now) {
    // Expects a theme from 1 to the number of themes. A theme that still has rounds is no error:
    // the request succeeds without using the day's allowance or raising newLifeAd.
    if (player.state.slots.status[static_cast<std::size_t>(theme - 1)] > 0) {
        Log::Info(UserLabel(player) + ": theme " + std::to_string(theme) + " has rounds; no unlock counted");
        return;
    }
    if (!TakeOneOfToday(player, &SlotsSlice::newLifeToday, economy.grants.newLifePerDay, economy, now))
        throw RequestError(ErrorCode::kLimitReached, "the day's unlocks by ad are used up");
    PlayerRandom random = player.Random();
    PlanBuilder::OpenThemeNow(player.state.slots, theme, economy, now, random);
    // Unlike newLifeToday, which is measured against the daily cap, this count is the one sent to
    // the client as new_life_ad.
    player.slice.newLifeAd += 1;
}

void AddRoundsForAd(SlotsPlayer& player, const Economy& economy, std::int64_t now) {
    // This allowance is a remainder stored in the plan, not a daily counter, and the client sees
    // it as left_add_slots_times. The reference makes the decrement below change the plan itself.
    int& left = player.state.slots.leftAddSlotsTimes;
    if (left <= 0)
        throw RequestError(ErrorCode::kLimitReached, "no more rounds by ad are left");
    left -= 1;
    PlayerRandom random = player.Random();
    PlanBuilder::AddRounds(player.state.slots, economy.grants.addRounds, economy, now, random);
}

void BuyRounds(SlotsPlayer& player, int currency, const Economy& economy, std::int64_t now) {
    Balance& balance = player.state.balance;
    if (currency == kPayWithMoney) {
        // A balance equal to the price is enough and ends at 0, so the balance cannot go negative.
        // Bonus money is not counted towards the price.
        if (balance.moneyCents < economy.buySlotsPriceCents)
            throw RequestError(ErrorCode::kNotEnoughBalance, "not enough money for the rounds");
        balance.moneyCents -= economy.buySlotsPriceCents;
    } else {
        if (balance.chips < economy.buySlotsPriceChips)
            throw RequestError(ErrorCode::kNotEnoughBalance, "not enough chips for the rounds");
        balance.chips -= economy.buySlotsPriceChips;
    }
    // Reached only after the price was taken; the charge and the new rounds are in the same player
    // state, so one Save stores both.
    PlayerRandom random = player.Random();
    PlanBuilder::AddRounds(player.state.slots, economy.grants.organicRounds, economy, now, random);
}

void AddRoundsForOrganicVideo(SlotsPlayer& player, const Economy& economy, std::int64_t now) {
    // Has its own counter, so these videos do not use up the other offers' daily allowances.
    if (!TakeOneOfToday(player, &SlotsSlice::organicVideoToday, economy.grants.organicVideoPerDay, economy,
                        now)) {
        throw RequestError(ErrorCode::kLimitReached, "the day's rounds by video are used up");
    }
    PlayerRandom random = player.Random();
    PlanBuilder::AddRounds(player.state.slots, economy.grants.organicVideoRounds, economy, now, random);
}

void CountWheelSpinByAd(SlotsPlayer& player, const Economy& economy, std::int64_t now) {
    // Only counts the spin; the prize is paid afterwards by WheelSpin::PayHead, which is not
    // reached when this throws.
    if (!TakeOneOfToday(player, &SlotsSlice::wheelAdsToday, economy.grants.wheelAdsPerDay, economy, now))
        throw RequestError(ErrorCode::kLimitReached, "the day's wheel spins by ad are used up");
}

}  // namespace gameserver::SlotsOffers
