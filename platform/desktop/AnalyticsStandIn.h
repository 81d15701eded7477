#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/CurrentWallClock.h"
#include "engine/Time.h"
#include "platform/Analytics.h"
#include "platform/desktop/EventLogFile.h"

namespace engine {
class Settings;
}

namespace platform {

// The analytics service on the desktop: events are written to a JSON-lines
// file (sdk "analytics") once collection is enabled, stamped by the given
// clock. Its dependency check answers on a worker thread of its own, as the
// service does, so the caller must hand the answer to the main thread itself.
class AnalyticsStandIn final : public Analytics {
public:
    struct Options {
        std::filesystem::path file;          // empty: nothing is written
        bool dependenciesAvailable = true;   // setting "analytics.available"
    };
    // Settings read: "analytics.available" (default true); the file is dataDir/analytics.jsonl.
    static Options FromSettings(const engine::Settings& settings, const std::filesystem::path& dataDir);

    explicit AnalyticsStandIn(Options options,
                              std::shared_ptr<const engine::WallClock> clock = engine::CurrentWallClock::Shared());
    ~AnalyticsStandIn() override;
    AnalyticsStandIn(const AnalyticsStandIn&) = delete;
    AnalyticsStandIn& operator=(const AnalyticsStandIn&) = delete;

    void SetLogLevelErrorsOnly() override { errorsOnly_ = true; }
    bool ErrorsOnly() const { return errorsOnly_; }
    // Runs the continuation once, on a worker thread. A check already running is waited for first.
    void CheckDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    // Blocks until a started check has called its continuation (tests, shutdown).
    void WaitForDependencyCheck();
    void SetCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
    bool CollectionEnabled() const { return collectionEnabled_; }
    // Written while collection is enabled; dropped (false) otherwise.
    bool LogEvent(const std::string& name) override;

    const std::filesystem::path& File() const { return file_.File(); }

private:
    Options options_;
    EventLogFile file_;
    std::atomic<bool> errorsOnly_ = false;
    std::atomic<bool> collectionEnabled_ = false;
    std::thread worker_;
};

}  // namespace platform
