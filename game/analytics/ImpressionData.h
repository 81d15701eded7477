#pragma once

#include <array>
#include <string>

namespace game {

// The network triple of one shown ad: network_id, network_name, network_worth.
using AdsInfo = std::array<std::string, 3>;

// The impression the native mediation layer hands over with a closed ad (tag 1).
// Every field is a string read by name; absent keys, values that are not
// strings and text that is not a JSON object read as empty.
class ImpressionData {
public:
    explicit ImpressionData(const std::string& json);

    // The network triple; revenue is publisher_revenue in every case.
    AdsInfo GetAdsInfo(const std::string& hyprmxNetworkId) const;

    std::string app_version;
    std::string adunit_id;
    std::string adunit_name;
    std::string adunit_format;
    std::string currency;
    std::string publisher_revenue;
    std::string adgroup_id;
    std::string adgroup_name;
    std::string adgroup_type;
    std::string country;
    std::string precision;
    std::string network_name;
    std::string network_placement_id;
};

// The impression of the iOS mediation layer (tag 3), read the same way; json keeps the raw text.
class ISImpressionData {
public:
    explicit ISImpressionData(const std::string& json);

    // The network triple; revenue is revenue in every case.
    AdsInfo GetAdsInfo() const;

    std::string auctionId;
    std::string adUnit;
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::string country;
    std::string revenue;
    std::string placement;
    std::string precision;
    std::string ab;
    std::string segmentName;
    std::string lifetimeRevenue;
    std::string encryptedCPM;
    std::string json;
};

}  // namespace game
