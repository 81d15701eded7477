#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "gameserver/Clock.h"
#include "gameserver/OperatorSwitches.h"
#include "gameserver/http/FaultInjection.h"
#include "gameserver/storage/Storage.h"

// The operator and test endpoint under "/admin/": post an inbox message,
// expire tokens, read a player's state, set credentials, switch maintenance,
// shift the clock and set faults. Only loopback peers may use it.
namespace gameserver::AdminHandlers {

struct AdminContext {
    Storage& storage;
    FaultInjector& faults;
    OperatorSwitches& switches;  // maintenance and the clock offset, shared by every process
    ServerClock& clock;
};

struct AdminAnswer {
    int code = 0;
    std::string message;
    nlohmann::json data = nlohmann::json::object();
};

// True for 127.0.0.0/8, ::1 and IPv4-mapped loopback addresses.
bool IsLoopbackPeer(const std::string& address);

// `action` is the path below "/admin/"; `input` the JSON body (POST) or the
// query parameters (GET) as an object.
AdminAnswer Handle(AdminContext& context, const std::string& action, const nlohmann::json& input);

}  // namespace gameserver::AdminHandlers
