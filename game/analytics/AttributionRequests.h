#pragma once

#include "game/server/APIRequest.h"

namespace game {

// The two game-server requests that carry attribution facts.
class AttributionRequests {
public:
    AttributionRequests() = delete;

    static constexpr const char* kFlyerIdPath = "support/idfa_appsflyer_id";
    static constexpr const char* kOrganicPath = "support/set_user_organic";
    static constexpr double kTimeout = 10;

    // The advertising and attribution ids, once per process, as soon as the
    // client is logged in, the advertising id is usable and the attribution id
    // is known; also logs in to the general back end. Nothing (no request) otherwise.
    static APIRequestPtr PostFlyerID();
    // The final organic verdict and the install's media source.
    static APIRequestPtr PostAFOrganic();
    // Forgets that the ids were posted (a new process; tests).
    static void ResetForTests();

private:
    static inline bool s_posted = false;
};

}  // namespace game
