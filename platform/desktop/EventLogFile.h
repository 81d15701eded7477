#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/CurrentWallClock.h"
#include "engine/Time.h"

namespace platform {

// A JSON-lines file a tester can read: one object per reported event,
// {"time": local ISO time, "sdk": ..., "event": name, "values": {...}}.
// The time is the given clock's (by default the running engine's wall clock).
// An empty path writes nothing (the stand-in only keeps its own state).
class EventLogFile {
public:
    explicit EventLogFile(std::filesystem::path file = {},
                          std::shared_ptr<const engine::WallClock> clock = engine::CurrentWallClock::Shared());

    // Appends one line; false (and a log line) when the file cannot be written.
    bool Append(const std::string& sdk, const std::string& event, const std::map<std::string, std::string>& values);
    const std::filesystem::path& File() const { return file_; }

    // The clock's local time to the second, with its zone, e.g. "2026-12-23T07:15:02+01:00".
    static std::string LocalIsoTime(const engine::WallClock& clock);

private:
    std::filesystem::path file_;
    std::shared_ptr<const engine::WallClock> clock_;
    std::mutex lock_;
};

}  // namespace platform
