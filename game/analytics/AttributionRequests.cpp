/*
 * Sends the two attribution posts through the game-server client and returns the request, or null
 * when nothing was sent. PostFlyerID is held back by its conditions and by s_posted, while
 * PostAFOrganic needs only the client and posts on each call.
 */
#include "game/analytics/AttributionRequests.h"

#include "game/analytics/GameToolEvents.h"
#include "game/analytics/NetworkManager.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/GameDeviceInfo.h"
#include "game/server/APIManager.h"
#include "game/server/ServerPlayerData.h"

namespace game {

APIRequestPtr AttributionRequests::PostFlyerID() {
    auto* api = APIManager::Instance();
    // The null test on api must come before its state is read. A refused call leaves s_posted
    // false, so a later call can still post once the conditions hold.
    if (s_posted || !api || api->API_State() < APIState::login || !GameDeviceInfo::idfaEnabled() ||
        !GameTool::HasAppsFlayerID()) {
        return nullptr;
    }
    if (auto* network = NetworkManager::Instance()) {
        network->SendLogin(nullptr);
    }
    auto request = api->CreateRequest(kFlyerIdPath, APIManager::method_post);
    request->AddParam("idfa", GameDeviceInfo::IDFA());
    request->AddParam("appsflyer_id", GameTool::GetAppsFlyerId());
    request->Send(kTimeout);
    // Set without looking at the outcome of the request, so later calls return null whatever the
    // server answers.
    s_posted = true;
    api->isPostIDFA = true;
    Debuger::Log(">>>>>attribution ids posted");
    return request;
}

APIRequestPtr AttributionRequests::PostAFOrganic() {
    auto* api = APIManager::Instance();
    if (!api) {
        Debuger::Log(">>>>>no game-server client; organic verdict not posted");
        return nullptr;
    }
    auto request = api->CreateRequest(kOrganicPath, APIManager::method_post);
    request->AddParam("is_organic", api->PlayerData().IsRealOrganic() ? "1" : "0");
    request->AddParam("organic_media_source", GameData::MediaSource());
    request->Send(kTimeout);
    return request;
}

void AttributionRequests::ResetForTests() { s_posted = false; }

}  // namespace game
