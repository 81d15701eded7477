#pragma once

#include <string>

// Event reporting helpers of the shared GameTool namespace.
namespace game::GameTool {

// Reports an event by its bare name to the analytics service (once it is
// ready; dropped there before) and to the attribution service. value is not
// sent. Never fails towards the caller: service errors are logged.
void SendEvent(const std::string& eventName, const std::string& value = "");
// Reports ad revenue (decimal text in US dollars) to the attribution service
// as the purchase event "af_purchase".
void SendAfPurchase(const std::string& value);
// The attribution service's device id; empty without the service.
std::string GetAppsFlyerId();
bool HasAppsFlayerID();

}  // namespace game::GameTool
