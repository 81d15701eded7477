/*
 * Loads an account's core state and slot slice into two members, lets a handler change them
 * freely, and stages both in one account update. Without a closing Save() the changes are dropped,
 * since only Save() writes the members back.
 */
#include "gameserver/features/SlotsPlayer.h"

#include "gameserver/economy/PlanBuilder.h"

namespace gameserver {

SlotsPlayer::SlotsPlayer(RequestContext& ctx, const Services& services)
    : ctx_(ctx), services_(services), account_(*ctx.account), slices_(PlayerSlices::Of(account_)) {
    state = slices_.Core();
    slice = slices_.Get<SlotsSlice>();
}

PlayerRandom SlotsPlayer::Random() {
    return PlayerRandom(services_.seed, account_.userId, state.drawCounter);
}

void SlotsPlayer::Refill() {
    PlayerRandom random = Random();
    PlanBuilder::Refill(state.slots, services_.economy, ctx_.now, random);
}

void SlotsPlayer::Save() {
    slices_.SetCore(state);
    slices_.Set(slice);
    slices_.StoreIn(account_);
    ctx_.changes.UpdateAccount(account_);
}

}  // namespace gameserver
