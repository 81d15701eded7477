/*
 * Answers the slot, wheel, item, ticker and interstitial requests. Apart from the ticker, a
 * handler checks its parameters, loads a SlotsPlayer, applies one rule to it, saves it and builds
 * the answer from that same object. The order matters: a RequestError leaves the handler before
 * Save, and the answer shows just what was saved. The rules themselves sit in SlotsSettlement,
 * SlotsOffers and WheelSpin, which work on the loaded player and leave saving to the handlers.
 */
#include "gameserver/features/SlotsFeature.h"

#include <string>

#include "gameserver/ErrorCodes.h"
#include "gameserver/Log.h"
#include "gameserver/TextRules.h"
#include "gameserver/features/NetworkTriple.h"
#include "gameserver/features/Records.h"
#include "gameserver/features/SlotsOffers.h"
#include "gameserver/features/SlotsPlayer.h"
#include "gameserver/features/SlotsSettlement.h"
#include "gameserver/features/TickerLines.h"
#include "gameserver/features/WheelSpin.h"

namespace gameserver {
namespace {

using nlohmann::json;

// These texts are stored with the one-time grants, so a changed text no longer matches grants
// recorded earlier.
constexpr const char* kFirstFreeSpinGrant = "wheel/first_free";
constexpr const char* kNewPlayerItemGrant = "item/iphone";
constexpr int kInterstitialFirst = 501;  // begin_Slots .. spin_ios_organic
constexpr int kInterstitialLast = 505;

// A whole number parameter within [low, high], else RequestError 1003.
int NumberIn(const RequestContext& ctx, const char* name, int low, int high) {
    const std::string& text = ctx.Require(name);
    // Text that fails the digit check becomes low - 1 and so meets the same range error: for
    // 501..505, "abc" turns into 500 and is refused. The check must precede std::stoi, which
    // throws on "abc" and reads "7x" as 7.
    int value = TextRules::IsDigits(text, 4) ? std::stoi(text) : low - 1;
    if (value < low || value > high) {
        throw RequestError(ErrorCode::kBadParameter, std::string(name) + " must be a whole number " +
                                                         std::to_string(low) + ".." + std::to_string(high));
    }
    return value;
}

std::string UserLabel(const SlotsPlayer& player) {
    return "user " + std::to_string(player.UserId());
}

// The first spin of a player's life is free, and only that one.
void CheckFreeSpin(RequestContext& ctx, SlotsPlayer& player) {
    // Looks at the total of wheel spins, not at how they were paid for, so a total above 0 closes
    // the free spin.
    if (player.state.slots.totalPlaySpan > 0)
        throw RequestError(ErrorCode::kAlreadyGranted, "the free wheel spin was taken");
    ctx.changes.RecordOnceGrant(player.UserId(), kFirstFreeSpinGrant, ctx.now);
}

}  // namespace

json SlotsFeature::Reward(RequestContext& ctx) const {
    auto batches = SlotsSettlement::ReadBatches(ctx);
    // Read before anything is settled, so a request with an incomplete triple fails as a whole and
    // its spins stay unsettled.
    auto triple = NetworkTriple::Optional(ctx);
    SlotsPlayer player(ctx, services_);
    SlotsSettlement::Settle(ctx, player.UserId(), player.state, player.slice, batches, services_.economy);
    // Must follow Settle, because the grant depends on the last played theme and on whether that
    // theme has run out of rounds, both held in the state and slice that Settle works on.
    if (triple)
        SlotsOffers::GrantExtraRounds(player, services_.economy, ctx.now);
    // Refilling before Save makes the stored plan and the plan in the answer the same, which the
    // next report is settled against.
    player.Refill();
    player.Save();
    return Records::SyncServerData(player.state);
}

json SlotsFeature::SpinWheel(RequestContext& ctx) const {
    NetworkTriple triple = NetworkTriple::Require(ctx);
    SlotsPlayer player(ctx, services_);
    // The placeholder passes Require like a real ad, so it has to be told apart here; otherwise
    // the free spin would use up one of the day's wheel ads. Both branches can throw, and they run
    // before the prize is paid.
    if (triple.IsFirstFreeSpin()) {
        CheckFreeSpin(ctx, player);
    } else {
        SlotsOffers::CountWheelSpinByAd(player, services_.economy, ctx.now);
    }
    // The plan keeps the queue filled; an empty one is topped up first.
    if (player.state.slots.spanRewards.empty())
        player.Refill();
    // The result can be empty, in which case the log shows type 0.
    auto paid = WheelSpin::PayHead(player.state);
    Log::Info(UserLabel(player) + ": wheel spin " + std::to_string(player.state.slots.totalPlaySpan) +
              " paid type " + std::to_string(paid ? paid->type : 0));
    // Tops the queue up again after its head was paid, so the answer already carries the following
    // prizes.
    player.Refill();
    player.Save();
    // The balance counts the prize already; the device holds it back until
    // its wheel stops and the prize lands, so it is shown once.
    return Records::SyncServerData(player.state);
}

json SlotsFeature::NewLife(RequestContext& ctx) const {
    // Called only for its checks; the triple itself is not used.
    NetworkTriple::RequireNameAndId(ctx);
    // The range also protects OpenLockedTheme, which uses theme - 1 as an index without checking
    // it.
    int theme = NumberIn(ctx, "slots_id", 1, Economy::kThemeCount);
    SlotsPlayer player(ctx, services_);
    SlotsOffers::OpenLockedTheme(player, theme, services_.economy, ctx.now);
    player.Save();
    json answer = Records::SyncServerData(player.state);
    // SyncServerData does not carry this key. The value is read after the unlock, so it includes
    // the one just made.
    answer["new_life_ad"] = player.slice.newLifeAd;
    return answer;
}

json SlotsFeature::AddForAd(RequestContext& ctx) const {
    NetworkTriple::Require(ctx);
    SlotsPlayer player(ctx, services_);
    SlotsOffers::AddRoundsForAd(player, services_.economy, ctx.now);
    player.Save();
    return Records::SyncServerData(player.state);
}

json SlotsFeature::OrganicBuy(RequestContext& ctx) const {
    // Type 1 pays with money and 2 with chips. BuyRounds takes anything other than 1 as chips, so
    // this range is what keeps other values out.
    int currency = NumberIn(ctx, "type", 1, 2);
    SlotsPlayer player(ctx, services_);
    SlotsOffers::BuyRounds(player, currency, services_.economy, ctx.now);
    player.Save();
    return Records::SyncServerData(player.state);
}

json SlotsFeature::OrganicVideo(RequestContext& ctx) const {
    NetworkTriple::Require(ctx);
    // A range of 3..3 accepts the single value 3 and refuses the rest with the usual error.
    NumberIn(ctx, "type", 3, 3);
    SlotsPlayer player(ctx, services_);
    SlotsOffers::AddRoundsForOrganicVideo(player, services_.economy, ctx.now);
    player.Save();
    // The device reads this answer for its cash info only (the rounds reach
    // it with the next slot record).
    return Records::SyncCashInfo(player.state);
}

json SlotsFeature::NewPlayerItem(RequestContext& ctx) const {
    SlotsPlayer player(ctx, services_);
    SlotsPlan& plan = player.state.slots;
    // Any value other than 0 refuses the item. The flag is set below together with the item, so
    // one Save stores both and a repeated request is refused.
    if (plan.newUserRewardIphone != 0)
        throw RequestError(ErrorCode::kAlreadyGranted, "the new player's item was given or not offered");
    const auto& item = services_.economy.newPlayerItem;
    player.state.items[item.type] += item.amount;
    plan.newUserRewardIphone = 1;
    ctx.changes.RecordOnceGrant(player.UserId(), kNewPlayerItemGrant, ctx.now);
    player.Save();
    Log::Info(UserLabel(player) + ": the new player's item paid");
    return Records::SyncServerData(player.state);
}

json SlotsFeature::Ticker(RequestContext& ctx) const {
    const TickerSettings& ticker = services_.economy.ticker;
    // The window reaches back windowSeconds from now, and realLines caps how many wins are listed.
    // The lines are then made by TickerLines from these wins and the server's seed.
    auto wins = ctx.snapshot.ListRecentSlotWins(ctx.account->userId, ctx.now - ticker.windowSeconds,
                                                ticker.realLines);
    return TickerLines::Answer(wins, services_.economy, services_.seed, ctx.account->userId, ctx.now);
}

json SlotsFeature::Interstitial(RequestContext& ctx) const {
    NetworkTriple::Require(ctx);
    int type = NumberIn(ctx, "type", kInterstitialFirst, kInterstitialLast);
    SlotsPlayer player(ctx, services_);
    // A report is only counted by type and timed; it pays nothing and the answer is an empty
    // object.
    player.slice.interstitialReports[type] += 1;
    player.slice.lastInterstitialAt = ctx.now;
    player.Save();
    return json::object();
}

void SlotsFeature::Register(RouteTable& routes) {
    // Wraps a member function as a route handler. The lambda keeps the this pointer, so the
    // feature must outlive the route table.
    auto route = [this](json (SlotsFeature::*handler)(RequestContext&) const) {
        return Route{true, [this, handler](RequestContext& ctx) { return (this->*handler)(ctx); }};
    };
    routes["slots/reward"] = route(&SlotsFeature::Reward);
    routes["span/reward"] = route(&SlotsFeature::SpinWheel);
    routes["slots/new_life"] = route(&SlotsFeature::NewLife);
    routes["slots/add"] = route(&SlotsFeature::AddForAd);
    routes["slots/organic_add"] = route(&SlotsFeature::OrganicBuy);
    routes["slots/organic_video"] = route(&SlotsFeature::OrganicVideo);
    routes["item/iphone"] = route(&SlotsFeature::NewPlayerItem);
    routes["slots/inter"] = route(&SlotsFeature::Interstitial);
    Route ticker = route(&SlotsFeature::Ticker);
    // Ticker is the one handler here that neither saves a player nor records a change. A handler
    // that does must keep the default effect.
    ticker.effect = RouteEffect::ReadOnly;
    routes["ticker/info"] = ticker;
}

void SlotsFeature::AddToLoginAnswer(const PlayerSlices& player, json& answer) const {
    // Replaces the 0 that Records::LoginResponce puts under this key.
    answer["new_life_ad"] = player.Get<SlotsSlice>().newLifeAd;
}

}  // namespace gameserver
