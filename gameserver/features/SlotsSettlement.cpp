/*
 * Turns the slots_info text of a request into batches and pays them into the player's state.
 * ReadBatches changes nothing and may refuse the request, so it has to run before Settle, which
 * changes `state` and `slice` in memory and stages the batch ids and money wins in ctx.changes.
 * Storing the changed state and slice is left to the caller.
 */
#include "gameserver/features/SlotsSettlement.h"

#include <string>

#include "gameserver/ErrorCodes.h"
#include "gameserver/Log.h"

namespace gameserver::SlotsSettlement {
namespace {

void LogOutcome(std::int64_t userId, const PlanBuilder::BatchOutcome& outcome) {
    if (outcome.appliedBatches == 0 && outcome.ignoredBatches == 0)
        return;
    Log::Info("user " + std::to_string(userId) + ": slot batches applied " +
              std::to_string(outcome.appliedBatches) + ", already applied " +
              std::to_string(outcome.ignoredBatches) + ", spins paid " +
              std::to_string(outcome.appliedSpins) + ", spins refused " +
              std::to_string(outcome.skippedSpins));
}

// Wins older than the ticker shows are removed a few at a time, as new ones come.
constexpr std::int64_t kWinsPurgedPerRequest = 16;

// The money wins go into the table the winners ticker of other players reads.
void KeepMoneyWins(RequestContext& ctx, std::int64_t userId, const PlanBuilder::BatchOutcome& outcome,
                   const Economy& economy) {
    for (const auto& win : outcome.moneyWins)
        ctx.changes.AddSlotWin(SlotWin{0, userId, win.theme, win.cents, ctx.now});
    // The purge rides on a request that adds a win and removes at most 16 rows, which bounds the
    // extra work of one request.
    if (!outcome.moneyWins.empty())
        ctx.changes.PurgeSlotWins(ctx.now - economy.ticker.windowSeconds, kWinsPurgedPerRequest);
}

}  // namespace

std::vector<SyncBatch> ReadBatches(const RequestContext& ctx) {
    auto text = ctx.params.find("slots_info");
    if (text == ctx.params.end())
        return {};
    std::string error;
    auto batches = ParseSyncBatches(text->second, error);
    if (!batches)
        throw RequestError(ErrorCode::kBadParameter, error);
    // `error` is only read when the parse gave no list; here the optional is known to hold one.
    return std::move(*batches);
}

PlanBuilder::BatchOutcome Settle(RequestContext& ctx, std::int64_t userId, PlayerState& state,
                                 SlotsSlice& slice, const std::vector<SyncBatch>& batches,
                                 const Economy& economy) {
    auto outcome = PlanBuilder::ApplyBatches(state, batches, economy, ctx.now);
    for (std::int64_t id : outcome.appliedIds)
        ctx.changes.RecordAppliedBatch(userId, id, ctx.now);
    // Theme 0 means no spin was paid, so the theme remembered from an earlier request stays.
    if (outcome.lastTheme != 0)
        slice.lastPlayedTheme = outcome.lastTheme;
    KeepMoneyWins(ctx, userId, outcome, economy);
    LogOutcome(userId, outcome);
    return outcome;
}

}  // namespace gameserver::SlotsSettlement
