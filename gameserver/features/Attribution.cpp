/*
 * Turns the stored install facts into JSON and back and derives two login values from them. Both
 * derived values put the media source through the same list check first, so a verdict of 1 won by
 * the source comes with that same source as the organic one.
 */
#include "gameserver/features/Attribution.h"

#include <algorithm>

namespace gameserver {
namespace {

// The match is exact, letter case included; an empty source counts as not reported.
bool IsOrganicSource(const std::string& source, const Economy& economy) {
    if (source.empty())
        return false;
    const auto& list = economy.organicMediaSources;
    return std::find(list.begin(), list.end(), source) != list.end();
}

}  // namespace

nlohmann::json AttributionState::ToJson() const {
    return {{"idfa", idfa},
            {"appsflyer_id", appsflyerId},
            {"ids_reported_at", idsReportedAt},
            {"reported_organic", reportedOrganic},
            {"media_source", mediaSource},
            {"organic_reported_at", organicReportedAt}};
}

AttributionState AttributionState::FromJson(const nlohmann::json& j) {
    AttributionState a;
    // Defaults stand in for missing keys only: a key that holds another JSON type makes value()
    // throw.
    a.idfa = j.value("idfa", std::string());
    a.appsflyerId = j.value("appsflyer_id", std::string());
    a.idsReportedAt = j.value("ids_reported_at", std::int64_t{0});
    a.reportedOrganic = j.value("reported_organic", -1);
    a.mediaSource = j.value("media_source", std::string());
    a.organicReportedAt = j.value("organic_reported_at", std::int64_t{0});
    return a;
}

namespace Attribution {

int Verdict(const AttributionState& facts, const Economy& economy) {
    if (IsOrganicSource(facts.mediaSource, economy))
        return 1;
    // Any number other than 0 or 1, such as the initial -1, falls through to the economy's
    // default.
    if (facts.reportedOrganic == 0 || facts.reportedOrganic == 1)
        return facts.reportedOrganic;
    return economy.isOrganic;
}

std::string OrganicMediaSource(const AttributionState& facts, const Economy& economy) {
    if (IsOrganicSource(facts.mediaSource, economy))
        return facts.mediaSource;
    return economy.organicMediaSources.empty() ? std::string() : economy.organicMediaSources.front();
}

}  // namespace Attribution
}  // namespace gameserver
