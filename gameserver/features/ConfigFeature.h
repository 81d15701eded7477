#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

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
    // The record as text: it changes only with the day (its refresh times) and
    // the address its pictures are served from, so it is written once for
    // each and handed to every request until then.
    std::shared_ptr<const std::string> ConfigText(std::int64_t now);

    const Services& services_;
    std::mutex cacheMutex_;
    std::shared_ptr<const std::string> cachedText_;
    std::int64_t cachedDay_ = 0;
    std::string cachedBaseUrl_;
};

}  // namespace gameserver
