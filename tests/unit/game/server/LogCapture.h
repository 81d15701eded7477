#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

// Collects the diagnostic lines written while it lives, with the log switched
// on; restores the previous switch and the stderr sink afterwards.
class LogCapture {
public:
    LogCapture() : wasEnabled_(engine::Log::Enabled()) {
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() {
        engine::Log::SetSink({});
        engine::Log::SetEnabled(wasEnabled_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }

    bool Contains(std::string_view part) const {
        for (const auto& line : lines_) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    bool wasEnabled_;
    std::vector<std::string> lines_;
};

}  // namespace testsupport
