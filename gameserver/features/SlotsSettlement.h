#pragma once

#include <cstdint>
#include <vector>

#include "gameserver/economy/Economy.h"
#include "gameserver/economy/PlanBuilder.h"
#include "gameserver/economy/SyncBatches.h"
#include "gameserver/features/SlotsSlice.h"
#include "gameserver/http/Routes.h"
#include "gameserver/player/PlayerState.h"

// The settlement of the slot spins a request reports, shared by every path
// that carries a "slots_info" (the logins and "slots/reward").
namespace gameserver::SlotsSettlement {

// The batches of the request's "slots_info" (none when it has none). A text
// that is not a list of batches is RequestError 1003, before anything changes.
std::vector<SyncBatch> ReadBatches(const RequestContext& ctx);

// Pays the batches newer than the plan's sync_times into `state`, in
// ascending id order, and stages what every process must see: each applied
// batch under its unique (account, batch id) key, so a batch is paid at most
// once even when two requests race past the counter the account keeps.
// Keeps every money win for the winners ticker of other players (and lets
// go of the ones older than it shows), remembers the theme of the last paid
// spin in `slice` and logs a line with what was paid, refused and only
// confirmed.
PlanBuilder::BatchOutcome Settle(RequestContext& ctx, std::int64_t userId, PlayerState& state,
                                 SlotsSlice& slice, const std::vector<SyncBatch>& batches,
                                 const Economy& economy);

}  // namespace gameserver::SlotsSettlement
