/*
 * Keeps a player's slot plan: the rounds left and reopening time of each theme, one reward queue
 * shared by the themes, a wheel queue and jackpot appointments. Refill opens due themes and then
 * draws enough results to cover the rounds. ApplyBatches replays the spins a client reports,
 * paying from the front of the queue, and draws nothing itself, so Refill has to follow when the
 * plan needs new rounds. Queue order is the contract: each spin gets the next prepared result.
 */
#include "gameserver/economy/PlanBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameserver/economy/SlotOrders.h"

namespace gameserver::PlanBuilder {
namespace {

using SlotOrders::kJackpotBase;

constexpr int kMaxRounds = 1000;  // rounds one theme may hold

// Theme ids start at 1. An id of 0 would wrap to a huge index, so functions that take an id from
// outside test its range first.
std::size_t Index(int theme) {
    return static_cast<std::size_t>(theme - 1);
}

// An amount in [min, max] of the choice's unit. Money is drawn over the
// cents as a real number and rounded to a whole cent, so every cent of the
// range is as likely as it was when plans were drawn in decimal money.
std::int64_t DrawAmount(const RewardChoice& choice, bool money, PlayerRandom& random) {
    if (money) {
        return std::llround(
            random.Real(static_cast<double>(choice.minUnits), static_cast<double>(choice.maxUnits)));
    }
    // The economy file limits an amount to 1e9 units, which fits an int, so these casts lose
    // nothing.
    return random.Int(static_cast<int>(choice.minUnits), static_cast<int>(choice.maxUnits));
}

// The type follows from the order. A result that is neither chips nor money gets amount 0,
// whatever range its table entry gives.
RewardEntry DrawSpinReward(const std::vector<RewardChoice>& mix, PlayerRandom& random) {
    std::vector<double> weights;
    for (const auto& c : mix)
        weights.push_back(c.weight);
    // The weights are in the same order as the mix, so the drawn index picks the entry directly.
    const RewardChoice& choice = mix[random.Weighted(weights)];
    RewardEntry reward;
    reward.order = choice.order;
    bool chips = SlotOrders::IsChips(choice.order);
    bool money = SlotOrders::IsMoney(choice.order);
    reward.type = money ? kMoneyRewardType : 2;
    reward.amountUnits = (chips || money) ? DrawAmount(choice, money, random) : 0;
    return reward;
}

// Unlike a spin, the type comes from the table and an amount is drawn for each result, since for a
// fruit it carries the fruit's number.
RewardEntry DrawWheelReward(const std::vector<RewardChoice>& wheel, PlayerRandom& random) {
    std::vector<double> weights;
    for (const auto& c : wheel)
        weights.push_back(c.weight);
    const RewardChoice& choice = wheel[random.Weighted(weights)];
    RewardEntry reward;
    reward.order = choice.order;
    reward.type = choice.type;
    reward.amountUnits = DrawAmount(choice, choice.type == kMoneyRewardType, random);
    return reward;
}

bool HasJackpot(const SlotsPlan& plan, int theme) {
    return std::any_of(plan.jackpots.begin(), plan.jackpots.end(),
                       [theme](const JackpotAppointment& a) { return a.theme == theme; });
}

void OpenTheme(SlotsPlan& plan, const ThemeEconomy& theme, PlayerRandom& random) {
    plan.status[Index(theme.id)] = theme.roundsPerVisit;
    plan.countDown[Index(theme.id)] = 0;
    // A theme holds one appointment at most; one left from an earlier visit stays, and no new
    // chance is drawn.
    if (!HasJackpot(plan, theme.id) && random.Chance(theme.jackpotChance)) {
        // The appointment stores the rounds left when it falls due. With 6 rounds and a draw of 4
        // it is paid on the third spin, the one that starts with 4 rounds left.
        int roundsLeftWhenPaid = random.Int(1, theme.roundsPerVisit);
        plan.jackpots.push_back({theme.id, kJackpotBase - roundsLeftWhenPaid});
    }
}

// Fills the queue up to all open rounds plus the margin: 12 rounds and a margin of 3 want 15, so a
// queue of 10 gets 5 more. Existing entries are kept, as a client may already know them.
void TopUpRewards(SlotsPlan& plan, const Economy& economy, PlayerRandom& random) {
    int rounds = TotalRounds(plan);
    // With no rounds anywhere nothing is wanted, which also avoids a weighted draw over weights
    // that are all zero.
    std::size_t wanted = rounds > 0 ? static_cast<std::size_t>(rounds + economy.rewardQueueMargin) : 0;
    std::vector<double> themeWeights;
    for (int r : plan.status)
        themeWeights.push_back(static_cast<double>(std::max(0, r)));
    while (plan.rewards.size() < wanted) {
        // The queue is shared by all themes; a theme's mix shapes it in
        // proportion to the rounds that theme holds.
        const ThemeEconomy& theme = economy.themes[random.Weighted(themeWeights)];
        plan.rewards.push_back(DrawSpinReward(economy.rewardMixes.at(theme.rewardMix), random));
    }
}

// One result for each open theme plus the margin: 2 open themes and a margin of 1 keep 3 queued.
void TopUpWheel(SlotsPlan& plan, const Economy& economy, PlayerRandom& random) {
    auto openThemes = std::count_if(plan.status.begin(), plan.status.end(), [](int r) { return r > 0; });
    auto wanted = static_cast<std::size_t>(openThemes + economy.wheelQueueMargin);
    while (plan.spanRewards.size() < wanted)
        plan.spanRewards.push_back(DrawWheelReward(economy.wheel, random));
}

// Finds the earliest future opening among the themes without rounds. Waits ending at 500 and 800
// give 500; 0 means no theme is waiting.
void UpdateMainCooldown(SlotsPlan& plan, std::int64_t now) {
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < SlotsPlan::kThemes; ++i) {
        if (plan.status[i] == 0 && plan.countDown[i] > now)
            next = std::min(next, plan.countDown[i]);
    }
    plan.timestamp = next == std::numeric_limits<std::int64_t>::max() ? 0 : next;
}

// The sum is formed in 64 bits and then capped at the largest 32-bit value, so a big win stops at
// the limit instead of wrapping to a negative balance.
void AddChips(Balance& balance, std::int64_t chips) {
    balance.chips = std::min<std::int64_t>(balance.chips + chips, std::numeric_limits<std::int32_t>::max());
}

// Pays one spin the way the client pays it: chips for orders 2..7 (in the
// piggy-bank group 90 % to the balance and 10 % to the bank, each rounded
// down), money in cents for orders 8 and 9, nothing else. Gives the money
// it paid, in cents.
std::int64_t PaySpin(PlayerState& state, const RewardEntry& reward, bool doubled) {
    const std::int64_t factor = doubled ? 2 : 1;
    const std::int64_t win = reward.amountUnits * factor;
    if (SlotOrders::IsChips(reward.order)) {
        if (InGroupB(state, "money_box")) {
            // Both shares round down on their own: a win of 105 gives 94 to the balance and 10 to
            // the bank, and the odd chip goes to neither.
            AddChips(state.balance, win * 9 / 10);
            state.moneyBox.totalChips += win / 10;
        } else {
            AddChips(state.balance, win);
        }
    } else if (SlotOrders::IsMoney(reward.order)) {
        state.balance.moneyCents += win;
        return win;
    }
    return 0;
}

// The front entry is used up for every player, but counted only in group B and only when its
// number has a slot in `have`.
void TakeFruit(PlayerState& state) {
    if (state.fruit.queue.empty())
        return;
    int fruit = state.fruit.queue.front();
    state.fruit.queue.erase(state.fruit.queue.begin());
    if (InGroupB(state, "fruit") && fruit >= 1 &&
        static_cast<std::size_t>(fruit) <= state.fruit.have.size()) {
        state.fruit.have[static_cast<std::size_t>(fruit - 1)] += 1;
    }
}

// Pays one reported spin from the plan; false when the plan did not allow it.
bool ApplySpin(PlayerState& state, int theme, bool doubled, const Economy& economy, std::int64_t now,
               BatchOutcome& outcome) {
    SlotsPlan& plan = state.slots;
    // The range test must stay first, because Index is not valid for ids outside 1..12.
    if (theme < 1 || theme > Economy::kThemeCount || plan.status[Index(theme)] <= 0)
        return false;
    int roundsLeft = plan.status[Index(theme)];
    auto jackpot = std::find_if(plan.jackpots.begin(), plan.jackpots.end(),
                                [theme](const JackpotAppointment& a) { return a.theme == theme; });
    std::int64_t moneyCents = 0;
    // A due jackpot replaces the queued result, which stays at the front for the next spin. The
    // comparison uses the rounds left before this spin, matching how OpenTheme set the
    // appointment.
    if (jackpot != plan.jackpots.end() && jackpot->time == kJackpotBase - roundsLeft) {
        RewardEntry prize;
        prize.order = SlotOrders::kJackpot;
        prize.type = kMoneyRewardType;
        prize.amountUnits = economy.Theme(theme).JackpotCents();
        moneyCents = PaySpin(state, prize, doubled);
        plan.jackpots.erase(jackpot);
    } else {
        // An empty queue refuses the spin before anything has changed: the round and the fruit
        // stay for later.
        if (plan.rewards.empty())
            return false;
        moneyCents = PaySpin(state, plan.rewards.front(), doubled);
        plan.rewards.pop_front();
    }
    if (moneyCents > 0)
        outcome.moneyWins.push_back({theme, moneyCents});
    outcome.lastTheme = theme;
    TakeFruit(state);
    plan.status[Index(theme)] = roundsLeft - 1;
    // The cooldown starts when the last round is played; Refill reopens the theme once that time
    // is reached.
    if (plan.status[Index(theme)] == 0)
        plan.countDown[Index(theme)] = now + economy.Theme(theme).cooldownSeconds;
    plan.totalPlaySlots += 1;
    return true;
}

// A new player is led into the first visit's theme until its rounds are played.
void EndFirstVisitWhenPlayed(SlotsPlan& plan, const Economy& economy) {
    // The value 0 means the new player is still being led. It becomes 1 when the theme has no
    // rounds left or no first visit is configured, and does not go back here.
    if (plan.newUserForce != 0)
        return;
    const FirstVisitPlan& first = economy.firstVisit;
    if (!first.Enabled() || plan.status[Index(first.theme)] == 0)
        plan.newUserForce = 1;
}

}  // namespace

// Negative counts are taken as 0 so that one theme cannot cancel the rounds of another.
int TotalRounds(const SlotsPlan& plan) {
    int total = 0;
    for (int r : plan.status)
        total += std::max(0, r);
    return total;
}

void StartNewPlayer(PlayerState& state, const Economy& economy, std::int64_t now, PlayerRandom& random) {
    SlotsPlan& plan = state.slots;
    plan = SlotsPlan{};
    plan.leftAddSlotsTimes = economy.leftAddSlotsTimes;
    plan.newUserRewardIphone = economy.newPlayerItem.offer ? 0 : 1;
    // Set before Refill, which would otherwise open these themes at once.
    for (const auto& theme : economy.themes) {
        if (theme.firstOpenAfterSeconds > 0)
            plan.countDown[Index(theme.id)] = now + theme.firstOpenAfterSeconds;
    }
    const FirstVisitPlan& first = economy.firstVisit;
    if (first.Enabled()) {
        // The first visit's results head the queues; the visit's theme keeps
        // no jackpot appointment, which would take one of its rounds.
        plan.newUserForce = 0;
        // Placed before Refill, so the drawn results line up behind the planned ones and the
        // top-up counts these as already present.
        plan.rewards.assign(first.rewards.begin(), first.rewards.end());
        if (first.wheel)
            plan.spanRewards.push_back(*first.wheel);
    }
    Refill(plan, economy, now, random);
    if (first.Enabled()) {
        // Has to come after Refill, because opening the theme there may just have made the
        // appointment.
        std::erase_if(plan.jackpots,
                      [&first](const JackpotAppointment& a) { return a.theme == first.theme; });
    }
}

// Themes open first because both top-ups count the rounds they find. When nothing is due and the
// queues are long enough, a repeated call draws nothing.
void Refill(SlotsPlan& plan, const Economy& economy, std::int64_t now, PlayerRandom& random) {
    for (const auto& theme : economy.themes) {
        std::size_t i = Index(theme.id);
        if (plan.status[i] <= 0 && plan.countDown[i] <= now)
            OpenTheme(plan, theme, random);
    }
    TopUpRewards(plan, economy, random);
    TopUpWheel(plan, economy, random);
    UpdateMainCooldown(plan, now);
}

BatchOutcome ApplyBatches(PlayerState& state, std::vector<SyncBatch> batches, const Economy& economy,
                          std::int64_t now) {
    // Ascending order is essential: applying a high id first would raise syncTimes and make the
    // lower ones look old. With syncTimes at 4, batches 6, 4, 5 are applied as 5, then 6, and 4 is
    // ignored.
    std::sort(batches.begin(), batches.end(),
              [](const SyncBatch& a, const SyncBatch& b) { return a.id < b.id; });
    BatchOutcome outcome;
    for (const auto& batch : batches) {
        // This makes a resent batch harmless, and also an id that appears twice in one call.
        if (batch.id <= state.slots.syncTimes) {
            ++outcome.ignoredBatches;
            continue;
        }
        for (std::size_t i = 0; i < batch.themes.size(); ++i) {
            // A missing flag counts as not doubled, so a short list does not read past its end.
            bool doubled = i < batch.doubled.size() && batch.doubled[i];
            if (ApplySpin(state, batch.themes[i], doubled, economy, now, outcome)) {
                ++outcome.appliedSpins;
            } else {
                ++outcome.skippedSpins;
            }
        }
        // Advances even when spins were skipped, so those spins cannot be claimed by sending the
        // same batch again.
        state.slots.syncTimes = batch.id;
        ++outcome.appliedBatches;
        outcome.appliedIds.push_back(batch.id);
    }
    // Done here, before a later Refill can give the first theme new rounds and hide that its visit
    // was played.
    EndFirstVisitWhenPlayed(state.slots, economy);
    return outcome;
}

// Marks the batches as seen without paying them. The maximum keeps an old id from lowering the
// mark and letting paid batches in again.
void ConfirmBatches(SlotsPlan& plan, const std::vector<SyncBatch>& batches) {
    for (const auto& batch : batches)
        plan.syncTimes = std::max(plan.syncTimes, batch.id);
}

// Gives the rounds to the open theme with the lowest id, or to theme 1 when none is open.
void AddRounds(SlotsPlan& plan, int rounds, const Economy& economy, std::int64_t now, PlayerRandom& random) {
    if (rounds <= 0)
        return;
    int target = 1;
    for (std::size_t i = 0; i < SlotsPlan::kThemes; ++i) {
        if (plan.status[i] > 0) {
            target = static_cast<int>(i) + 1;
            break;
        }
    }
    AddRoundsTo(plan, target, rounds, economy, now, random);
}

void AddRoundsTo(SlotsPlan& plan, int theme, int rounds, const Economy& economy, std::int64_t now,
                 PlayerRandom& random) {
    if (rounds <= 0 || theme < 1 || theme > Economy::kThemeCount)
        return;
    // The total stops at the cap: 995 rounds plus 10 give 1000. As the theme now has rounds,
    // Refill does not open it, so no jackpot chance is drawn for it.
    plan.status[Index(theme)] = std::min(plan.status[Index(theme)] + rounds, kMaxRounds);
    plan.countDown[Index(theme)] = 0;
    Refill(plan, economy, now, random);
}

// Opens a theme ahead of its cooldown with a full visit and its jackpot chance. One that still has
// rounds is left alone, so a repeated call adds nothing.
void OpenThemeNow(SlotsPlan& plan, int theme, const Economy& economy, std::int64_t now,
                  PlayerRandom& random) {
    if (theme < 1 || theme > Economy::kThemeCount || plan.status[Index(theme)] > 0)
        return;
    OpenTheme(plan, economy.Theme(theme), random);
    Refill(plan, economy, now, random);
}

}  // namespace gameserver::PlanBuilder
