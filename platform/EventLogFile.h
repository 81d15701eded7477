#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace platform {

// A JSON-lines file a tester can read: one object per reported event,
// {"time": local ISO time, "sdk": ..., "event": name, "values": {...}}.
// An empty path writes nothing (the stand-in only keeps its own state).
class EventLogFile {
public:
    EventLogFile() = default;
    explicit EventLogFile(std::filesystem::path file) : file_(std::move(file)) {}

    // Appends one line; false (and a log line) when the file cannot be written.
    bool Append(const std::string& sdk, const std::string& event, const std::map<std::string, std::string>& values);
    const std::filesystem::path& File() const { return file_; }

    // The device's local wall-clock time, e.g. "2026-12-23T07:15:02+01:00",
    // from the running engine's wall clock (the system clock without one).
    static std::string LocalIsoTime();

private:
    std::filesystem::path file_;
    std::mutex lock_;
};

}  // namespace platform
