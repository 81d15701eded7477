#include "gameserver/features/SlotsFeature.h"

#include "gameserver/features/Records.h"
#include "gameserver/features/SlotsPlayer.h"
#include "gameserver/features/SlotsSettlement.h"

namespace gameserver {

using nlohmann::json;

json SlotsFeature::Reward(RequestContext& ctx) const {
    auto batches = SlotsSettlement::ReadBatches(ctx);
    SlotsPlayer player(ctx, services_);
    SlotsSettlement::Settle(ctx, player.UserId(), player.state, player.slice, batches, services_.economy);
    player.Refill();
    player.Save();
    return Records::SyncServerData(player.state);
}

void SlotsFeature::Register(RouteTable& routes) {
    routes["slots/reward"] = {true, [this](RequestContext& ctx) { return Reward(ctx); }};
}

}  // namespace gameserver
