#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Task.h"
#include "engine/Timers.h"
#include "engine/Transform.h"
#include "game/core/Interactable.h"

// Shared helpers; other files add more functions to this namespace.
namespace game::GameTool {

// ---- delays and interface guards ----

// Runs callback once after delay seconds of real time (also while the time scale is 0).
// Returns the timer, or 0 (and a log line) when no engine runs.
engine::TimerId DelayAction(std::function<void()> callback, double delay);
// The same in game time: stands still while the time scale is 0.
engine::TimerId DelayNoUpdateAction(std::function<void()> action, double delay);
// A task that waits delaySeconds of game time and then runs action; the caller starts it.
engine::Task DelayToInvoke(std::function<void()> action, double delaySeconds);
// Makes button not interactable at once and interactable again after delay
// seconds of real time (unless it has been destroyed by then).
void PreventMultipleClicks(Interactable& button, double delay);
void PauseGame();
void RestartGame();

// ---- texts and hashing ----

// MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits.
std::string EncryptString(std::string_view text);
// SHA-1 of the UTF-8 bytes as 40 lower-case hexadecimal digits.
std::string SHA1_Encrypt(std::string_view text);
// Base64 applied twice; Base64Decode undoes both steps (nothing for text that is not that).
std::string Base64Encode(std::string_view text);
std::optional<std::string> Base64Decode(std::string_view text);
// Length drawn from min..max inclusive, characters from "0".."9" and "a".."z".
std::string GetRandomString(int min, int max);
// Four bytes of the cryptographic generator read as a 32-bit integer.
std::int32_t GetRandomSeed();
// src unchanged when it has at most length characters (UTF-8 code points),
// otherwise its first length characters followed by "...".
std::string FormatStr(std::string_view src, int length);

// ---- screen and device ----

// Twice the main camera's orthographic size (0 without a main camera).
float ScreenHeight();
// ScreenHeight scaled by the screen's width-to-height ratio in pixels.
float ScreenWidth();
// 1920 divided by the screen height in pixels (1 while the height is unknown).
float GetFitScale();
engine::Vec2 Polar(float rx, float ry, float rad, float dis);
bool IsFloatEqual(float a, float b);
// False on the operating-system levels API-21 and API-22.
bool IsAndroidAPILevelEnough();
// The device with the special notch ("LM-V405(9)").
bool IsSpecialNotchInScreen();

}  // namespace game::GameTool
