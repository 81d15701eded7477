#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/CurrentWallClock.h"
#include "engine/Time.h"
#include "platform/CrashReporter.h"

namespace engine {
class Settings;
}

namespace platform {

// The crash reporter on the desktop: for the fatal signals (SIGSEGV, SIGABRT,
// SIGBUS, SIGFPE, SIGILL) it writes crash-<seconds since 1970>.txt into its
// folder with the signal and a backtrace, then lets the signal end the process
// as it would have. The seconds are the given clock's at the crash. The handler
// uses only async-signal-safe calls; the engine's wall clocks are safe to read
// there (they read memory or clock_gettime), and so must be any other clock
// given to it.
class CrashReporterStandIn final : public CrashReporter {
public:
    // The report folder: setting "crash.dir", else dataDir/crashes (empty when dataDir is).
    static std::filesystem::path FolderFromSettings(const engine::Settings& settings,
                                                    const std::filesystem::path& dataDir);

    // An empty folder means the working directory.
    explicit CrashReporterStandIn(std::filesystem::path reportFolder,
                                  std::shared_ptr<const engine::WallClock> clock = engine::CurrentWallClock::Shared());

    void SetDebug(bool on) override { debug_ = on; }
    // Prepares the folder (created now, not in the handler). The id is only checked for presence.
    void Init(const std::string& appId) override;
    // Installs the handlers for the whole process; false when Init was not
    // called, the folder path is too long or a handler could not be set. The
    // handlers and this reporter's clock stay in place for the rest of the process.
    bool EnableExceptionHandler() override;

private:
    std::filesystem::path reportFolder_;
    std::shared_ptr<const engine::WallClock> clock_;
    bool debug_ = false;
    bool initialised_ = false;
};

}  // namespace platform
