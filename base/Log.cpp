/*
 * Forwards the static log calls to one shared LogChannel, which holds the threshold and the sink
 * and is created on first use.
 */
#include "base/Log.h"

#include <string>

namespace base {
namespace {

std::string ProcessFormat(LogLevel level, std::string_view line) {
    const char* label = "";
    switch (level) {
        case LogLevel::Debug:
            label = "[debug] ";
            break;
        case LogLevel::Warning:
            label = "[warning] ";
            break;
        case LogLevel::Error:
            label = "[error] ";
            break;
        case LogLevel::Info:
        case LogLevel::Off:
            break;
    }
    return label + std::string(line);
}

LogChannel& ProcessChannel() {
    // A function-local static is built once even if several threads log first, and is ready for
    // calls made before main.
    static LogChannel channel(ProcessFormat, LogLevel::Off);
    return channel;
}

}  // namespace

void Log::SetEnabled(bool enabled) {
    // Debug is the lowest level, so enabling drops no line.
    ProcessChannel().SetThreshold(enabled ? LogLevel::Debug : LogLevel::Off);
}

bool Log::Enabled() {
    return ProcessChannel().Threshold() != LogLevel::Off;
}

void Log::Write(LogLevel level, std::string_view line) {
    ProcessChannel().Write(level, line);
}

void Log::SetSink(Sink sink) {
    ProcessChannel().SetSink(std::move(sink));
}

}  // namespace base
