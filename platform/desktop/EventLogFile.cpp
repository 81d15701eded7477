/*
 * Turns each reported event into one line of JSON, stamped with the clock's local time, and
 * appends it to the file under a lock.
 */
#include "platform/desktop/EventLogFile.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/FileUtil.h"
#include "base/JsonDump.h"
#include "engine/Log.h"

namespace platform {

EventLogFile::EventLogFile(std::filesystem::path file, std::shared_ptr<const engine::WallClock> clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : engine::CurrentWallClock::Shared()) {}

bool EventLogFile::Append(const std::string& sdk, const std::string& event,
                          const std::map<std::string, std::string>& values) {
    // Having no file counts as success, so callers need no special case.
    if (file_.empty()) {
        return true;
    }
    // The ordered type keeps the keys as inserted, with the time first on each line.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = LocalIsoTime(*clock_);
    line["sdk"] = sdk;
    line["event"] = event;
    line["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        line["values"][key] = value;
    }
    // Taken once the line is built, so threads sharing this object wait only for the write.
    std::lock_guard<std::mutex> guard(lock_);
    if (!base::AppendToFile(file_, base::DumpJson(line) + "\n", 0600)) {
        engine::Log::Error(">>>>>event file could not be written: " + file_.string());
        return false;
    }
    return true;
}

std::string EventLogFile::LocalIsoTime(const engine::WallClock& clock) {
    double utc = clock.UtcSeconds();
    int offset = clock.ZoneOffsetSeconds(utc);
    // The offset is added first and the sum broken down as if it were UTC, which keeps the
    // process's own time zone out: 06:15:02 UTC with offset 3600 gives 07:15:02.
    auto local = static_cast<std::time_t>(std::llround(utc) + offset);
    std::tm parts{};
    gmtime_r(&local, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &parts);
    // The sign is printed separately, so -12600 becomes 12600 and then "-03:30".
    int magnitude = offset < 0 ? -offset : offset;
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 3600, (magnitude % 3600) / 60);
    return std::string(stamp) + zone;
}

}  // namespace platform
