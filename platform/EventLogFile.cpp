/*
 * Appends reported events to a log file as single JSON lines, stamped with local time and its UTC
 * offset. The line is built before the lock is taken, so only opening and writing the file are
 * serialised between threads sharing one object. With an empty path, Append reports success
 * without building anything.
 */
#include "platform/EventLogFile.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace platform {

bool EventLogFile::Append(const std::string& sdk, const std::string& event,
                          const std::map<std::string, std::string>& values) {
    if (file_.empty()) {
        return true;
    }
    // The ordered JSON type keeps insertion order, so time stays first in the line and values
    // last.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = LocalIsoTime();
    line["sdk"] = sdk;
    line["event"] = event;
    line["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        line["values"][key] = value;
    }
    std::lock_guard<std::mutex> guard(lock_);
    std::ofstream out(file_, std::ios::app);
    out << line.dump() << '\n';
    if (!out) {
        engine::Log::Error(">>>>>event file could not be written: " + file_.string());
        return false;
    }
    return true;
}

std::string EventLogFile::LocalIsoTime() {
    engine::SystemWallClock system;
    const engine::WallClock* wall = &system;
    if (auto* running = engine::Engine::Current()) {
        wall = &running->Clock().Wall();
    }
    double utc = wall->UtcSeconds();
    int offset = wall->ZoneOffsetSeconds(utc);
    // Adding the offset first makes the UTC breakdown of gmtime_r yield local fields.
    auto local = static_cast<std::time_t>(std::llround(utc) + offset);
    std::tm parts{};
    gmtime_r(&local, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &parts);
    // The sign is printed apart, so the divisions work on a positive number: -12600 gives 3 hours
    // and 30 minutes, "-03:30".
    int magnitude = offset < 0 ? -offset : offset;
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 3600, (magnitude % 3600) / 60);
    return std::string(stamp) + zone;
}

}  // namespace platform
