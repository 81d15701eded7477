/*
 * Passes log lines, while enabled, to a replaceable sink, or to stderr when none is set. The flag
 * is atomic and read without the lock; the mutex is held while the sink runs, so a sink must not
 * log or call SetSink.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {
namespace {

std::atomic<bool> g_enabled{false};
std::mutex g_sinkMutex;
Log::Sink g_sink;

}  // namespace

void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::Enabled() { return g_enabled; }

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    if (!g_enabled) {
        return;
    }
    std::lock_guard lock(g_sinkMutex);
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    // A string_view need not end in a zero byte, which %s requires.
    std::string text(line);
    std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "[error] " : "", text.c_str());
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink);
}

}  // namespace engine
