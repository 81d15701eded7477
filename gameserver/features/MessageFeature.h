#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "gameserver/features/FeatureModule.h"

namespace gameserver {

// The player's inbox: "message/list" lists the open messages, "message/mark"
// marks one, which pays it once.
class MessageFeature : public FeatureModule {
public:
    explicit MessageFeature(const Services& services) : services_(services) {}

    void Register(RouteTable& routes) override;

    // Checks a message an operator wants to post. Items are {type, amount} with
    // type 1 = money (a decimal number of whole cents), 2 = chips (whole);
    // task messages carry {"slots": rounds} in data.
    // Gives an explanation, or empty text when the message is acceptable.
    static std::string CheckNewMessage(const std::string& type, const nlohmann::json& items,
                                       const nlohmann::json& data);
    // The items as the inbox keeps them, from items CheckNewMessage accepted:
    // {type, units}, the units in cents for money and whole otherwise.
    static nlohmann::json StoredItems(const nlohmann::json& checkedItems);

private:
    nlohmann::json Mark(RequestContext& ctx) const;

    const Services& services_;
};

}  // namespace gameserver
