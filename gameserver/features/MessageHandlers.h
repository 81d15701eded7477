#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "gameserver/http/Handlers.h"

// The player's inbox: listing open messages and marking one, which pays it.
namespace gameserver::MessageHandlers {

void Register(RouteTable& routes, const Services& services);

// Checks a message an operator wants to post. Items are {type, amount} with
// type 1 = money, 2 = chips; task messages carry {"slots": rounds} in data.
// Gives an explanation, or empty text when the message is acceptable.
std::string CheckNewMessage(const std::string& type, const nlohmann::json& items, const nlohmann::json& data);

}  // namespace gameserver::MessageHandlers
