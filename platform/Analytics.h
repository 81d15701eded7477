#pragma once

#include <functional>
#include <string>

namespace platform {

// What the analytics dependency check reports.
enum class DependencyStatus { Available, UnavailableOther };

// The analytics service the game reports named events to. Nothing is
// collected until the game has seen the dependency check succeed and turned
// collection on.
class Analytics {
public:
    virtual ~Analytics() = default;

    // The service's own log keeps to errors.
    virtual void SetLogLevelErrorsOnly() = 0;
    // Calls the continuation once with the result. It may run on a thread of
    // the service, so the caller hands the answer to the main thread itself.
    virtual void CheckDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    // Reports one event; false when it was dropped (collection off) or could not be recorded.
    virtual bool LogEvent(const std::string& name) = 0;
};

}  // namespace platform
