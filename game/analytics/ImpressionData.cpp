/*
 * Reads the JSON of an ad impression into text fields and picks an id, a network name and the
 * revenue from them. Both constructors go through ParseObject and Text, so unusable input leaves
 * fields empty, and GetAdsInfo then fills in the NONE constants.
 */
#include "game/analytics/ImpressionData.h"

#include "game/core/Debuger.h"
#include "game/server/JsonValue.h"

namespace game {
namespace {

constexpr const char* kNoneId = "NONE_ID";
constexpr const char* kNoneName = "NONE_NAME";

JsonValue ParseObject(const std::string& json) {
    // The last argument turns parse exceptions off: broken text comes back as a discarded value
    // and is handled like valid JSON of another kind, such as an array.
    auto parsed = JsonValue::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Debuger::Log(">>>>>impression is not a JSON object: " + json);
        return JsonValue::object();
    }
    return parsed;
}

std::string Text(const JsonValue& object, const char* key) {
    auto found = object.find(key);
    // A missing key, null and a bare number all give an empty string; "0.5" in quotes is kept, 0.5
    // without them is not.
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

ImpressionData::ImpressionData(const std::string& json) {
    JsonValue object = ParseObject(json);
    app_version = Text(object, "app_version");
    adunit_id = Text(object, "adunit_id");
    adunit_name = Text(object, "adunit_name");
    adunit_format = Text(object, "adunit_format");
    currency = Text(object, "currency");
    publisher_revenue = Text(object, "publisher_revenue");
    adgroup_id = Text(object, "adgroup_id");
    adgroup_name = Text(object, "adgroup_name");
    adgroup_type = Text(object, "adgroup_type");
    country = Text(object, "country");
    precision = Text(object, "precision");
    network_name = Text(object, "network_name");
    network_placement_id = Text(object, "network_placement_id");
}

AdsInfo ImpressionData::GetAdsInfo(const std::string& hyprmxNetworkId) const {
    // Tested first, so it wins over filled network fields. Searching back from position 0 matches
    // only a prefix, with exact case: "HyprMx 1" passes, "My HyprMx" does not.
    if (!adgroup_name.empty() && adgroup_name.rfind("HyprMx", 0) == 0) {
        return {hyprmxNetworkId, "hyprmx", publisher_revenue};
    }
    if (!network_name.empty() && !network_placement_id.empty()) {
        return {network_placement_id, network_name, publisher_revenue};
    }
    // Reached only when the network name or the placement id is empty.
    if (!adgroup_type.empty()) {
        return {adgroup_name, "marketplace", publisher_revenue};
    }
    if (network_placement_id.empty()) {
        return {kNoneId, network_name.empty() ? kNoneName : network_name, publisher_revenue};
    }
    // The placement id is set here, so the name must be empty, or the second test would have
    // returned.
    return {network_placement_id, kNoneName, publisher_revenue};
}

ISImpressionData::ISImpressionData(const std::string& text) : json(text) {
    JsonValue object = ParseObject(text);
    auctionId = Text(object, "auctionId");
    adUnit = Text(object, "adUnit");
    adNetwork = Text(object, "adNetwork");
    instanceName = Text(object, "instanceName");
    instanceId = Text(object, "instanceId");
    country = Text(object, "country");
    revenue = Text(object, "revenue");
    placement = Text(object, "placement");
    precision = Text(object, "precision");
    ab = Text(object, "ab");
    segmentName = Text(object, "segmentName");
    lifetimeRevenue = Text(object, "lifetimeRevenue");
    encryptedCPM = Text(object, "encryptedCPM");
}

AdsInfo ISImpressionData::GetAdsInfo() const {
    if (!instanceId.empty() && !adNetwork.empty()) {
        return {auctionId, adNetwork, revenue};
    }
    // An empty object ends here and yields NONE_ID, NONE_NAME and an empty revenue.
    if (instanceId.empty()) {
        return {kNoneId, adNetwork.empty() ? kNoneName : adNetwork, revenue};
    }
    // Here instanceId is set, so adNetwork is the empty one and the constant takes its place.
    return {auctionId, kNoneName, revenue};
}

}  // namespace game
