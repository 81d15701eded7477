#pragma once

#include <cstdint>
#include <vector>

#include "gameserver/economy/Economy.h"
#include "gameserver/economy/PlayerRandom.h"
#include "gameserver/economy/SyncBatches.h"
#include "gameserver/player/PlayerState.h"

// Builds and settles slot plans: which themes have rounds, the shared queue
// of pre-decided spin results, jackpot appointments and wheel results, and
// the replay of the spins a client reports.
namespace gameserver::PlanBuilder {

// A money win a spin paid (a jackpot, or a money result of the queue).
struct MoneyWin {
    int theme = 0;
    std::int64_t cents = 0;
};

struct BatchOutcome {
    int appliedBatches = 0;
    int ignoredBatches = 0;  // already applied earlier: only confirmed
    int appliedSpins = 0;
    int skippedSpins = 0;                  // a spin the plan did not allow (no rounds left, unknown theme)
    std::vector<std::int64_t> appliedIds;  // the batches applied now, in the order applied
    int lastTheme = 0;                     // the theme of the last spin paid now; 0 when none was
    std::vector<MoneyWin> moneyWins;       // in the order paid
};

// The plan of a brand-new player: the economy's first visit at the head of
// the queues (new_user_force 0 until its rounds are played), the other open
// themes as their plain plan.
void StartNewPlayer(PlayerState& state, const Economy& economy, std::int64_t now, PlayerRandom& random);

// Opens themes whose cooldown has run out, appoints jackpots for them and tops
// the reward and wheel queues up so that every granted round has a result.
void Refill(SlotsPlan& plan, const Economy& economy, std::int64_t now, PlayerRandom& random);

// Applies the batches newer than plan.syncTimes in ascending id order, each
// at most once, paying every spin exactly as the client paid it. Once the
// first visit's rounds are played, new_user_force becomes 1.
BatchOutcome ApplyBatches(PlayerState& state, std::vector<SyncBatch> batches, const Economy& economy,
                          std::int64_t now);

// Confirms batches without applying them (they belong to no plan of this
// account): sync_times rises to the highest id.
void ConfirmBatches(SlotsPlan& plan, const std::vector<SyncBatch>& batches);

// Grants extra rounds (a task reward): they go to the lowest open theme, or
// theme 1 when none is open.
void AddRounds(SlotsPlan& plan, int rounds, const Economy& economy, std::int64_t now, PlayerRandom& random);

// Grants rounds to one theme (its visit goes on), ending its cool-down, and
// tops the queues up.
void AddRoundsTo(SlotsPlan& plan, int theme, int rounds, const Economy& economy, std::int64_t now,
                 PlayerRandom& random);

// Opens a theme that has no rounds before its cool-down ends (an ad paid for
// it): the rounds of a visit, a jackpot appointment by the theme's chance,
// the queues topped up. A theme with rounds is left as it is.
void OpenThemeNow(SlotsPlan& plan, int theme, const Economy& economy, std::int64_t now, PlayerRandom& random);

int TotalRounds(const SlotsPlan& plan);

}  // namespace gameserver::PlanBuilder
