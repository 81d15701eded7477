#include "game/slots/SlotsEntry.h"

#include "game/analytics/GameToolEvents.h"
#include "game/core/Debuger.h"
#include "game/server/ServerHooks.h"

namespace game::SlotsEntry {
namespace {

constexpr long kNotSent = 1000;

void LogMissing(const std::string& what) {
    Debuger::Log(">>>>>" + what + ": the round controller is not in this build");
}

}  // namespace

bool OpenMachine(int theme) {
    LogMissing("open the machine of theme " + std::to_string(theme));
    return false;
}

bool PlayRewardedVideo(const std::string& key) {
    // No ad source is in this build: the asking screen takes its no-show path.
    Debuger::Log(">>>>>rewarded ad " + key + " asked for: no ad is ready");
    GameTool::SendEvent("Ad_not_ready");
    if (auto& tips = ServerHooks::Get().openTips) {
        tips("str_dialog_des_noad");
    }
    return false;
}

void TryToSyncGame() { LogMissing("sync the played rounds"); }

APIRequestPtr EnterLockedTheme(const std::string&, const std::string&, int theme, APIRequest::SuccessHandler,
                               APIRequest::FailureHandler onFailure) {
    LogMissing("enter theme " + std::to_string(theme) + " by ad");
    if (onFailure) {
        onFailure(kNotSent, "");
    }
    return nullptr;
}

APIRequestPtr RequestNewPlayerReward(APIRequest::SuccessHandler, APIRequest::FailureHandler onFailure) {
    LogMissing("the new player's prize");
    if (onFailure) {
        onFailure(kNotSent, "");
    }
    return nullptr;
}

APIRequestPtr OrganicBuy(int type, APIRequest::SuccessHandler, APIRequest::FailureHandler onFailure) {
    LogMissing("buy rounds (type " + std::to_string(type) + ")");
    if (onFailure) {
        onFailure(kNotSent, "");
    }
    return nullptr;
}

}  // namespace game::SlotsEntry
