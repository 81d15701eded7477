#pragma once

#include <string_view>

// The server's diagnostic log on stderr. Callers pass texts without secrets:
// no signing secret, token or password is ever handed to it.
namespace gameserver::Log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

void SetLevel(Level level);
Level GetLevel();

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) {
    Write(Level::Info, text);
}
inline void Warning(std::string_view text) {
    Write(Level::Warning, text);
}
inline void Error(std::string_view text) {
    Write(Level::Error, text);
}
inline void Debug(std::string_view text) {
    Write(Level::Debug, text);
}

}  // namespace gameserver::Log
