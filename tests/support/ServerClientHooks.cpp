/*
 * Replaces each hook set with a default-made one. The sets are reached through static Get() calls
 * and outlive a test, so a handler left behind could refer to destroyed objects.
 */
#include "support/ServerClientHooks.h"

#include "game/server/AdsHooks.h"
#include "game/server/AnalyticsHooks.h"
#include "game/server/LanguageHooks.h"
#include "game/server/RedeemHooks.h"
#include "game/server/ServerHooks.h"
#include "game/server/SlotsHooks.h"
#include "game/slots/SlotsVisitHooks.h"

namespace testsupport {

void ResetServerClientHooks() {
    game::ServerHooks::Get() = {};
    game::SlotsHooks::Get() = {};
    game::AdsHooks::Get() = {};
    game::RedeemHooks::Get() = {};
    game::AnalyticsHooks::Get() = {};
    game::LanguageHooks::Get() = {};
    game::SlotsVisitHooks::Get() = {};
}

}  // namespace testsupport
