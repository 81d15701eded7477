#pragma once

#include <string>

namespace game::NativeTool {

// A thin facade over the native bridge (KLUtils), unchanged calls.
std::string GetTimeZone();
std::string GetLanguage();
// The engine's device unique identifier.
std::string GetUDID();
std::string GetPackageName();
void SetMopubAdsUnitId(const std::string& rewardUnit, const std::string& intersUnit);
bool IsNetworkAvailable();
bool HasNotchInScreen();
std::string GetDeviceInfo();
void Vibrate(long long milliseconds);

}  // namespace game::NativeTool
