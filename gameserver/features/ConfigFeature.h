#pragma once

#include <nlohmann/json.hpp>

#include "gameserver/features/FeatureModule.h"

namespace gameserver {

// The configuration answer: "configs" (the whole APIConfigData).
class ConfigFeature : public FeatureModule {
public:
    // Builds the record once, so a broken configs block stops the start and
    // not the first login: throws std::runtime_error naming the fault.
    explicit ConfigFeature(const Services& services);

    void Register(RouteTable& routes) override;

    // The whole configuration record for server time `now`; pictures point at
    // `baseUrl`. Throws std::runtime_error when the economy's configs block
    // cannot make a valid record.
    static nlohmann::json BuildConfig(const Economy& economy, std::int64_t now, const std::string& baseUrl);

private:
    const Services& services_;
};

}  // namespace gameserver
