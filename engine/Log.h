#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

// The one diagnostic sink of the process. Silent until enabled; when enabled,
// lines go to stderr unless a test or tool installs its own sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void SetEnabled(bool enabled);
    static bool Enabled();

    static void Info(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink; an empty function restores stderr.
    static void SetSink(Sink sink);
};

}  // namespace engine
