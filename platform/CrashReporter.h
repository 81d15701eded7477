#pragma once

#include <string>

namespace platform {

// The crash reporter: once its handler is enabled, a crash of the process
// leaves a report behind.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    virtual void SetDebug(bool on) = 0;
    // The app id names the app to the service; it is only checked for presence.
    virtual void Init(const std::string& appId) = 0;
    // Installs the crash handler for the whole process; false when it could not
    // (Init not called, or the system refused).
    virtual bool EnableExceptionHandler() = 0;
};

}  // namespace platform
