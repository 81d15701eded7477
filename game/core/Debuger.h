#pragma once

#include <string_view>

namespace game {

// The game's diagnostic log. Lines are written only while the switch is on
// (the build's debug flag, or --log); the switch is the engine log's.
class Debuger {
public:
    static bool EnableLog();
    static void SetEnableLog(bool enabled);
    static void Log(std::string_view line);
    static void LogError(std::string_view line);
};

}  // namespace game
