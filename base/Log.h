#pragma once

#include <string_view>

#include "base/LogChannel.h"

namespace base {

// The one diagnostic log of the process, silent until enabled. The engine's
// log is this one (engine/Log.h), and base's own diagnostics go here. Lines
// reach stderr as they are, errors behind "[error] ", unless a test or tool
// installs its own sink.
class Log {
public:
    using Sink = LogChannel::Sink;

    static void SetEnabled(bool enabled);
    static bool Enabled();

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink; an empty function restores stderr.
    static void SetSink(Sink sink);
};

}  // namespace base
