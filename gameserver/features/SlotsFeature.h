#pragma once

#include <nlohmann/json.hpp>

#include "gameserver/features/FeatureModule.h"

namespace gameserver {

// The slot visits and what surrounds them:
// - "slots/reward" settles the spins a client reports against the plan the
//   server issued (SlotsSettlement), grants an ad's extra rounds when it
//   carries a network triple, and refills the plan;
// - "span/reward" pays the head of the wheel queue (WheelSpin), the first
//   spin of a player's life free;
// - "slots/new_life", "slots/add", "slots/organic_add", "slots/organic_video"
//   grant rounds within their caps (SlotsOffers);
// - "item/iphone" pays the new player's item once; "ticker/info" gives the
//   winners ticker (TickerLines); "slots/inter" records an interstitial report.
// Its slice of the player's state is SlotsSlice; its tables hold the
// one-time grants and the money wins the ticker shows. The login answer's
// new_life_ad is its part.
class SlotsFeature : public FeatureModule {
public:
    explicit SlotsFeature(const Services& services) : services_(services) {}

    void Register(RouteTable& routes) override;
    void AddToLoginAnswer(const PlayerSlices& player, nlohmann::json& answer) const override;

private:
    nlohmann::json Reward(RequestContext& ctx) const;
    nlohmann::json SpinWheel(RequestContext& ctx) const;
    nlohmann::json NewLife(RequestContext& ctx) const;
    nlohmann::json AddForAd(RequestContext& ctx) const;
    nlohmann::json OrganicBuy(RequestContext& ctx) const;
    nlohmann::json OrganicVideo(RequestContext& ctx) const;
    nlohmann::json NewPlayerItem(RequestContext& ctx) const;
    nlohmann::json Ticker(RequestContext& ctx) const;
    nlohmann::json Interstitial(RequestContext& ctx) const;

    const Services& services_;
};

}  // namespace gameserver
