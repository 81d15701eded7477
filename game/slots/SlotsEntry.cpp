/*
 * Forwards calls to the round controller, the machine's panel and the ad layer, keeping no state
 * of its own. The controller is looked up on every call; when there is none, the call is logged by
 * name. The request functions then report through the failure handler and return a null request,
 * and otherwise move both handlers into the controller.
 */
#include "game/slots/SlotsEntry.h"

#include "game/ads/KLADExtension.h"
#include "game/core/Debuger.h"
#include "game/slots/SlotsManager.h"
#include "game/slots/SlotsUI.h"
#include "game/ui/UIManager.h"

namespace game::SlotsEntry {
namespace {

// The code a failure handler receives, with an empty string, when no request could be made.
constexpr long kNotSent = 1000;

// The round controller, or none (and a log line naming what was asked).
SlotsManager* Manager(const std::string& what) {
    auto* manager = SlotsManager::Instance();
    if (!manager) {
        Debuger::LogError(">>>>>" + what + ": no round controller");
    }
    return manager;
}

// Calls the handler before returning, so a caller sees the failure before it holds the null
// result.
APIRequestPtr NotSent(const APIRequest::FailureHandler& onFailure) {
    if (onFailure) {
        onFailure(kNotSent, "");
    }
    return nullptr;
}

}  // namespace

bool OpenMachine(int theme) {
    auto* panel = UIManager::FindPanel<SlotsUI>();
    if (!panel) {
        return false;
    }
    panel->OpenUI(theme);
    // A panel still on its way to being open counts as open.
    return panel->IsOpen() || panel->IsOpening();
}

bool PlayRewardedVideo(const std::string& key) { return KLADExtension::OnPlayHigherEcpmVideo(key); }

void TryToSyncGame() {
    if (auto* manager = Manager("sync the played rounds")) {
        APIRequestPtr request;
        manager->TryToSyncGame(request);
    }
}

APIRequestPtr EnterLockedTheme(const std::string& network_name, const std::string& network_id, int theme,
                               APIRequest::SuccessHandler onSuccess, APIRequest::FailureHandler onFailure) {
    auto* manager = Manager("enter theme " + std::to_string(theme) + " by ad");
    // Only the chosen branch is evaluated, so NotSent gets an intact onFailure although the other
    // branch moves from it.
    return manager ? manager->WatchAd_EnterSlots(network_name, network_id, theme, std::move(onSuccess),
                                                 std::move(onFailure))
                   : NotSent(onFailure);
}

APIRequestPtr RequestNewPlayerReward(APIRequest::SuccessHandler onSuccess, APIRequest::FailureHandler onFailure) {
    auto* manager = Manager("the new player's prize");
    return manager ? manager->RequestNewPlayerReward(std::move(onSuccess), std::move(onFailure))
                   : NotSent(onFailure);
}

APIRequestPtr OrganicBuy(int type, APIRequest::SuccessHandler onSuccess, APIRequest::FailureHandler onFailure) {
    auto* manager = Manager("buy rounds");
    return manager ? manager->OrganicBuy(type, std::move(onSuccess), std::move(onFailure)) : NotSent(onFailure);
}

}  // namespace game::SlotsEntry
