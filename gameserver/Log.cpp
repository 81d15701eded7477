#include "gameserver/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace gameserver::Log {
namespace {

std::atomic<int> currentLevel{static_cast<int>(Level::Info)};
std::mutex writeMutex;

const char* Name(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
        case Level::Off:
            break;
    }
    return "";
}

}  // namespace

void SetLevel(Level level) {
    currentLevel.store(static_cast<int>(level));
}

Level GetLevel() {
    return static_cast<Level>(currentLevel.load());
}

void Write(Level level, std::string_view text) {
    if (static_cast<int>(level) < currentLevel.load() || level == Level::Off)
        return;
    std::string line = "[reelhouse-server] ";
    line.append(Name(level)).append(": ");
    // Control characters from request input must not forge log lines.
    for (char c : text)
        line.push_back((c == '\n' || c == '\r') ? ' ' : c);
    line.push_back('\n');
    std::lock_guard<std::mutex> lock(writeMutex);
    std::fputs(line.c_str(), stderr);
}

}  // namespace gameserver::Log
