#pragma once

#include <cstdint>

#include "gameserver/economy/PlayerRandom.h"
#include "gameserver/features/FeatureModule.h"
#include "gameserver/features/SlotsSlice.h"
#include "gameserver/player/PlayerSlices.h"
#include "gameserver/player/PlayerState.h"

namespace gameserver {

// The player a slot request works on: the account it was read at, the core
// state with the plan and the slot module's slice. A handler changes
// `state` and `slice` and stages them with Save(); nothing reaches the
// storage before that.
class SlotsPlayer {
public:
    SlotsPlayer(RequestContext& ctx, const Services& services);

    std::int64_t UserId() const { return account_.userId; }
    // The player's seeded generator (it counts a draw in `state`).
    PlayerRandom Random();
    // Opens the themes whose cool-down has passed and tops the queues up.
    void Refill();
    // Stages the account update over the version it was read at.
    void Save();

    PlayerState state;
    SlotsSlice slice;

private:
    RequestContext& ctx_;
    const Services& services_;
    Account account_;
    PlayerSlices slices_;
};

}  // namespace gameserver
