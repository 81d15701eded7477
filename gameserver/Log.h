#pragma once

#include <string_view>

#include "base/LogChannel.h"

// The server's diagnostic log on stderr, its own channel beside the process
// log, on at Info level from the start. Callers pass texts without secrets:
// no signing secret, token or password is ever handed to it.
namespace gameserver::Log {

using Level = base::LogLevel;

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
