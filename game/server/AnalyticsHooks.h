#pragma once

#include <functional>
#include <string>

namespace game {

// What the server client asks of events, attribution, push and the social
// link (game/analytics/ fills it when it is installed); an empty hook is
// skipped, and the permission reads as granted.
struct AnalyticsHooks {
    // Analytics events named by server envelopes and the player model.
    std::function<void(const std::string& name)> sendEvent;
    // Chain step after the login: the attribution ids to the server.
    std::function<void()> postFlyerID;
    // The organic verdict to the server.
    std::function<void()> postAFOrganic;
    // Chain step after the configuration: the A/B groups; empty = the player model reports them itself.
    std::function<void()> reportABTestInfo;
    // Push tags from server envelopes, and the notification permission (2 = authorised).
    std::function<void(const std::string& tag, const std::string& value)> setPushTag;
    std::function<int()> notificationPermission;
    // The social-login entry of the main screen.
    std::function<void()> refreshFacebookEntry;

    static AnalyticsHooks& Get() {
        static AnalyticsHooks hooks;
        return hooks;
    }
};

}  // namespace game
