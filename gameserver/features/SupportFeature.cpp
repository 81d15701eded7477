/*
 * Records the install facts a device reports and puts the media source into the login answer. Both
 * handlers follow the same path: check the parameters, read the AttributionState slice, return
 * early when nothing differs, otherwise log the change and stage the account through Save. The
 * login side only reads that slice.
 */
#include "gameserver/features/SupportFeature.h"

#include "gameserver/ErrorCodes.h"
#include "gameserver/Log.h"
#include "gameserver/TextRules.h"
#include "gameserver/features/Attribution.h"

namespace gameserver {
namespace {

using nlohmann::json;

// Works on a copy, so the account in the request stays as it was read. The facts must go into the
// slices before StoreIn, which writes the slices into the copy that is then staged.
void Save(RequestContext& ctx, PlayerSlices& player, const AttributionState& facts) {
    Account account = *ctx.account;
    player.Set(facts);
    player.StoreIn(account);
    ctx.changes.UpdateAccount(account);
}

std::string UserLabel(const Account& account) {
    return "user " + std::to_string(account.userId);
}

json ReportIds(RequestContext& ctx) {
    const std::string& idfa = ctx.Require("idfa");
    const std::string& appsflyerId = ctx.Require("appsflyer_id");
    if (!TextRules::IsAdvertisingId(idfa))
        throw RequestError(ErrorCode::kBadParameter, "idfa must be 1..64 letters, digits or '-'");
    if (!TextRules::IsAttributionId(appsflyerId)) {
        throw RequestError(ErrorCode::kBadParameter,
                           "appsflyer_id must be 1..64 letters, digits, '-', '_' or '.'");
    }
    const Account& account = *ctx.account;
    PlayerSlices player = PlayerSlices::Of(account);
    AttributionState facts = player.Get<AttributionState>();
    // A repeat of the same pair stages no update, so idsReportedAt is the time of the last change,
    // not of the last report.
    if (facts.idfa == idfa && facts.appsflyerId == appsflyerId)
        return json::object();
    // The ids are device identifiers: the log says what changed, not the values.
    if (facts.idsReportedAt == 0) {
        Log::Info(UserLabel(account) + ": advertising and attribution ids recorded");
    } else {
        // Logged before the fields are overwritten, since the comparison needs the old ids.
        Log::Info(UserLabel(account) + ": ids replaced (advertising id " +
                  (facts.idfa == idfa ? "same" : "changed") + ", attribution id " +
                  (facts.appsflyerId == appsflyerId ? "same" : "changed") + ")");
    }
    facts.idfa = idfa;
    facts.appsflyerId = appsflyerId;
    facts.idsReportedAt = ctx.now;
    Save(ctx, player, facts);
    return json::object();
}

json ReportOrganic(RequestContext& ctx) {
    const std::string& verdictText = ctx.Require("is_organic");
    if (verdictText != "0" && verdictText != "1")
        throw RequestError(ErrorCode::kBadParameter, "is_organic must be \"0\" or \"1\"");
    std::string mediaSource = ctx.Optional("organic_media_source");
    if (!TextRules::IsMediaSource(mediaSource)) {
        throw RequestError(ErrorCode::kBadParameter,
                           "organic_media_source must be up to 100 letters, digits, spaces, '-', '_' or '.'");
    }
    const int verdict = verdictText == "1" ? 1 : 0;
    const Account& account = *ctx.account;
    PlayerSlices player = PlayerSlices::Of(account);
    AttributionState facts = player.Get<AttributionState>();
    // Both values must match for the early return: the same verdict with another media source is
    // still stored.
    if (facts.reportedOrganic == verdict && facts.mediaSource == mediaSource)
        return json::object();
    Log::Info(UserLabel(account) + ": reported organic verdict " + std::to_string(facts.reportedOrganic) +
              " -> " + std::to_string(verdict) + ", media source \"" + facts.mediaSource + "\" -> \"" +
              mediaSource + "\"");
    facts.reportedOrganic = verdict;
    facts.mediaSource = mediaSource;
    facts.organicReportedAt = ctx.now;
    Save(ctx, player, facts);
    return json::object();
}

}  // namespace

void SupportFeature::Register(RouteTable& routes) {
    // Both handlers dereference ctx.account without a check, so these routes must only run for a
    // request that has an account.
    routes["support/idfa_appsflyer_id"] = {true, ReportIds};
    routes["support/set_user_organic"] = {true, ReportOrganic};
}

void SupportFeature::AddToLoginAnswer(const PlayerSlices& player, json& answer) const {
    answer["organic_media_source"] =
        Attribution::OrganicMediaSource(player.Get<AttributionState>(), services_.economy);
}

}  // namespace gameserver
