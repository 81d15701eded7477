/*
 * Forwards calls to KLUtils with arguments and results unchanged, and keeps no state between them,
 * so order and failure behaviour are those of the bridge.
 */
#include "game/core/NativeTool.h"

#include "game/core/KLUtils.h"

namespace game::NativeTool {

std::string GetTimeZone() { return KLUtils::GetTimeZone(); }
std::string GetLanguage() { return KLUtils::GetLanguage(); }
// The names differ across the layers: what callers here know as the UDID is the bridge's UUID.
std::string GetUDID() { return KLUtils::GetUUID(); }
std::string GetPackageName() { return KLUtils::GetPackageName(); }
void SetMopubAdsUnitId(const std::string& rewardUnit, const std::string& intersUnit) {
    KLUtils::SetMopubAdsUnitId(rewardUnit, intersUnit);
}
bool IsNetworkAvailable() { return KLUtils::IsNetworkAvailable(); }
bool HasNotchInScreen() { return KLUtils::HasNotchInScreen(); }
std::string GetDeviceInfo() { return KLUtils::GetDeviceInfo(); }
void Vibrate(long long milliseconds) { KLUtils::Vibrate(milliseconds); }

}  // namespace game::NativeTool
