/*
 * Answers the dependency check from a configured flag on a worker thread and appends events to a
 * file while collection is on. The object owns one worker at a time, joined before the next check
 * and before destruction. LogEvent does not look at the check's answer.
 */
#include "platform/desktop/AnalyticsStandIn.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace platform {

AnalyticsStandIn::Options AnalyticsStandIn::FromSettings(const engine::Settings& settings,
                                                         const std::filesystem::path& dataDir) {
    Options options;
    options.dependenciesAvailable = settings.GetBool("analytics.available", true);
    if (!dataDir.empty()) {
        options.file = dataDir / "analytics.jsonl";
    }
    return options;
}

// The parameter is already moved from when file_ is built, so the path comes from options_, which
// must stay declared before file_.
AnalyticsStandIn::AnalyticsStandIn(Options options, std::shared_ptr<const engine::WallClock> clock)
    : options_(std::move(options)), file_(options_.file, std::move(clock)) {}

AnalyticsStandIn::~AnalyticsStandIn() { WaitForDependencyCheck(); }

void AnalyticsStandIn::CheckDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    // Assigning to a std::thread that is still joinable would terminate the process.
    WaitForDependencyCheck();
    // Worked out on the calling thread, so the worker uses its own copies and touches no member.
    DependencyStatus status =
        options_.dependenciesAvailable ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    worker_ = std::thread([status, continuation = std::move(continuation)] {
        if (continuation) {
            continuation(status);
        }
    });
}

// Returns at once before the first check and after a join. The continuation must not call it, as a
// thread cannot join itself.
void AnalyticsStandIn::WaitForDependencyCheck() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

bool AnalyticsStandIn::LogEvent(const std::string& name) {
    if (!collectionEnabled_) {
        if (!errorsOnly_) {
            engine::Log::Info(">>>>>analytics collection off, event dropped: " + name);
        }
        return false;
    }
    return file_.Append("analytics", name, {});
}

}  // namespace platform
