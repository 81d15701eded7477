/*
 * Turns down each rewarded-ad request with a log line, an event and a tip.
 */
#include "game/ads/KLADExtension.h"

#include "game/analytics/EventReportManager.h"
#include "game/analytics/GameToolEvents.h"
#include "game/core/Debuger.h"
#include "game/server/ServerHooks.h"

namespace game {

bool KLADExtension::OnPlayHigherEcpmVideo(const std::string& AdKey) {
    Debuger::Log(">>>>>no rewarded ad is ready for key " + AdKey);
    GameTool::SendEvent(EventReportManager::Ad_not_ready);
    // The hook may be unset; the tip is then skipped and the answer is the same.
    if (const auto& openTips = ServerHooks::Get().openTips) {
        openTips("str_dialog_des_noad");
    }
    return false;
}

}  // namespace game
