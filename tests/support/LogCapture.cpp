/*
 * Registers itself as the engine log's sink and stores the lines under a mutex. Searches work on a
 * copy of the list, so they do not hold up threads that are logging.
 */
#include "support/LogCapture.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

namespace testsupport {

LogCapture::LogCapture()
    : wasEnabled_(engine::Log::Enabled()), echo_(std::getenv("REELHOUSE_TEST_TRACE") != nullptr) {
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { Keep(line); });
    engine::Log::SetEnabled(true);
}

LogCapture::~LogCapture() {
    // The sink captured this object, so it must be replaced before the members are destroyed.
    engine::Log::SetSink({});
    engine::Log::SetEnabled(wasEnabled_);
}

void LogCapture::Keep(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
    if (echo_) {
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::LinesWith(std::string_view part) const {
    std::vector<std::string> found;
    for (auto& line : Lines()) {
        if (line.find(part) != std::string::npos) {
            // Moving is fine because Lines() returned a copy; lines_ keeps its text.
            found.push_back(std::move(line));
        }
    }
    return found;
}

int LogCapture::Count(std::string_view part) const {
    return static_cast<int>(LinesWith(part).size());
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace testsupport
