/*
 * Passes the models' requests on to hooks looked up at each call, to the notification centre or to
 * the API manager, with a fallback where a hook or the manager is absent.
 */
#include "game/server/ModelReactions.h"

#include "game/core/Debuger.h"
#include "game/core/NotificationExtansion.h"
#include "game/server/APIManager.h"
#include "game/server/ServerHooks.h"
#include "game/server/SlotsHooks.h"

namespace game::ModelReactions {

void ShowConnectionLost() {
    const auto& show = ServerHooks::Get().showConnectionLost;
    // Calling an empty std::function throws, hence the test.
    if (show) {
        show();
        return;
    }
    Debuger::Log(">>>>>connection-lost dialog requested (no screen attached)");
}

void PostNotification(std::string_view name) {
    NotificationExtansion::PostNotification(nullptr, name);
}

int CurrentSlotsType() {
    const auto& current = SlotsHooks::Get().currentSlotsType;
    // The fallback 1 is returned without a log line.
    return current ? current() : 1;
}

std::int64_t PassDayTimestamp() {
    auto* api = APIManager::Instance();
    if (!api) {
        Debuger::LogError(">>>>>no APIManager: pass-day time read as 0");
        return 0;
    }
    return api->GetPassDayTimestamp();
}

}  // namespace game::ModelReactions
