/*
 * Sends the server's messages through one shared base::LogChannel, which the level functions also
 * adjust. ServerFormat builds each line: Info with "ready" becomes "[reelhouse-server] info:
 * ready".
 */
#include "gameserver/Log.h"

#include <string>

namespace gameserver::Log {
namespace {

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

std::string ServerFormat(Level level, std::string_view text) {
    return "[reelhouse-server] " + std::string(Name(level)) + ": " + std::string(text);
}

// Built on first use, which C++ makes thread-safe, so logging works even during another file's
// static initialisation.
base::LogChannel& Channel() {
    static base::LogChannel channel(ServerFormat, Level::Info);
    return channel;
}

}  // namespace

void SetLevel(Level level) {
    Channel().SetThreshold(level);
}

Level GetLevel() {
    return Channel().Threshold();
}

void Write(Level level, std::string_view text) {
    Channel().Write(level, text);
}

}  // namespace gameserver::Log
