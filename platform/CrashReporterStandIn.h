#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Settings;
}

namespace platform {

// The crash reporter on the desktop: for the fatal signals (SIGSEGV, SIGABRT,
// SIGBUS, SIGFPE, SIGILL) it writes crash-<seconds since 1970>.txt into its
// folder with the signal and a backtrace, then lets the signal end the process
// as it would have. The handler uses only async-signal-safe calls.
class CrashReporterStandIn {
public:
    // The report folder: setting "crash.dir", else dataDir/crashes.
    static std::filesystem::path FolderFromSettings(const engine::Settings& settings,
                                                    const std::filesystem::path& dataDir);

    void SetDebug(bool on) { debug_ = on; }
    // Remembers the folder (created now, not in the handler). The id is only checked for presence.
    void Init(const std::string& appId, const std::filesystem::path& reportFolder);
    // Installs the handlers for the whole process; false when Init was not
    // called, the folder path is too long or a handler could not be set.
    bool EnableExceptionHandler();

private:
    bool debug_ = false;
    bool initialised_ = false;
};

}  // namespace platform
