/*
 * Passes each accepted line, one at a time under the mutex, to the sink or to stderr.
 */
#include "base/LogChannel.h"

#include <cstdio>

namespace base {

void LogChannel::SetSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void LogChannel::Write(LogLevel level, std::string_view line) {
    if (!Accepts(level)) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (sink_) {
        // Runs with mutex_ held, so a sink must not log to this channel.
        sink_(level, line);
        return;
    }
    std::string text = format_(level, line);
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    text.push_back('\n');
    std::fputs(text.c_str(), stderr);
}

}  // namespace base
