/*
 * Passes events, purchases and id queries on to the services in ThirdSdks, where a service may be
 * absent. The two senders catch standard exceptions and log them, so a failed report does not stop
 * the game code that made it.
 */
#include "game/analytics/GameToolEvents.h"

#include <exception>

#include "game/analytics/ThirdHelper.h"
#include "game/analytics/ThirdSdks.h"
#include "game/core/Debuger.h"

namespace game::GameTool {

void SendEvent(const std::string& eventName, const std::string& /*value*/) {
    Debuger::Log(">>>>>SendEvent: " + eventName);
    try {
        const auto& analytics = ThirdSdks::Analytics();
        // Analytics needs both the ready flag and the service. Neither affects the attribution
        // send below, which has its own test.
        if (ThirdHelper::mInitFireBaseSuccess && analytics) {
            analytics->LogEvent(eventName);
        } else {
            Debuger::Log(">>>>>analytics not ready, event not logged there: " + eventName);
        }
        if (const auto& attribution = ThirdSdks::Attribution()) {
            attribution->SendEvent(eventName, {});
        }
    } catch (const std::exception& error) {
        Debuger::LogError(">>>>>SendEvent failed: " + eventName + ": " + error.what());
    }
}

void SendAfPurchase(const std::string& value) {
    try {
        const auto& attribution = ThirdSdks::Attribution();
        if (!attribution) {
            Debuger::Log(">>>>>no attribution service, purchase not sent: " + value);
            return;
        }
        // The amount goes out as the text it came in, without parsing or rounding.
        attribution->SendEvent("af_purchase", {{"af_currency", "USD"}, {"af_revenue", value}, {"af_quantity", "1"}});
    } catch (const std::exception& error) {
        Debuger::LogError(std::string(">>>>>SendAfPurchase failed: ") + error.what());
    }
}

std::string GetAppsFlyerId() {
    const auto& attribution = ThirdSdks::Attribution();
    return attribution ? attribution->GetDeviceId() : std::string();
}

// False without a service and also while the service gives an empty id; PostFlyerID refuses to
// post until this turns true.
bool HasAppsFlayerID() { return !GetAppsFlyerId().empty(); }

}  // namespace game::GameTool
