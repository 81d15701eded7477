#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "gameserver/economy/Economy.h"

namespace gameserver {

// The support module's slice of the player's state: the install facts the
// device reported, its advertising and attribution ids and its own organic
// verdict with the install's media source.
struct AttributionState {
    static constexpr const char* kSliceKey = "attribution";

    std::string idfa;
    std::string appsflyerId;
    std::int64_t idsReportedAt = 0;  // when the ids last changed; 0 = never reported
    int reportedOrganic = -1;        // 1 organic, 0 non-organic, -1 not reported
    std::string mediaSource;
    std::int64_t organicReportedAt = 0;

    nlohmann::json ToJson() const;
    // Missing keys keep their defaults.
    static AttributionState FromJson(const nlohmann::json& json);
};

// The organic verdict the server derives from the install facts at login.
namespace Attribution {

// The login record's is_organic: 1 when the reported media source is one the
// economy counts as organic, else the device's reported verdict, else the
// economy's default.
int Verdict(const AttributionState& facts, const Economy& economy);

// The login record's organic_media_source: the player's own source when the
// economy counts it as organic (so the device's comparison agrees with the
// verdict), else the economy's first organic source, else "".
std::string OrganicMediaSource(const AttributionState& facts, const Economy& economy);

}  // namespace Attribution
}  // namespace gameserver
