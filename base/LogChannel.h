#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace base {

enum class LogLevel { Debug, Info, Warning, Error, Off };

// One destination of diagnostic lines. Lines below the threshold are
// dropped; the others go to the sink when one is installed (a test's or a
// tool's), else to stderr, one line each in the channel's own format. Line
// breaks inside a line are written as spaces there, so text that came from
// outside cannot forge lines. Safe to use from any thread.
class LogChannel {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    // The stderr form of a line, without the line break.
    using Format = std::string (*)(LogLevel, std::string_view);

    LogChannel(Format format, LogLevel threshold) : format_(format), threshold_(threshold) {}

    void SetThreshold(LogLevel threshold) { threshold_ = threshold; }
    LogLevel Threshold() const { return threshold_; }
    bool Accepts(LogLevel level) const { return level != LogLevel::Off && level >= threshold_.load(); }

    // Replaces the sink; an empty function restores stderr.
    void SetSink(Sink sink);
    void Write(LogLevel level, std::string_view line);

private:
    Format format_;
    std::atomic<LogLevel> threshold_;
    std::mutex mutex_;
    Sink sink_;
};

}  // namespace base
