#include "game/analytics/ThirdSdks.h"

#include "engine/Settings.h"

namespace game {

std::shared_ptr<platform::AnalyticsStandIn>& ThirdSdks::Analytics() {
    static std::shared_ptr<platform::AnalyticsStandIn> slot;
    return slot;
}

std::shared_ptr<platform::AttributionStandIn>& ThirdSdks::Attribution() {
    static std::shared_ptr<platform::AttributionStandIn> slot;
    return slot;
}

std::shared_ptr<platform::CrashReporterStandIn>& ThirdSdks::CrashReporter() {
    static std::shared_ptr<platform::CrashReporterStandIn> slot;
    return slot;
}

std::shared_ptr<platform::PushStandIn>& ThirdSdks::Push() {
    static std::shared_ptr<platform::PushStandIn> slot;
    return slot;
}

void ThirdSdks::UseDesktop(const engine::Settings& settings, const std::filesystem::path& dataDir) {
    if (!Analytics()) {
        Analytics() =
            std::make_shared<platform::AnalyticsStandIn>(platform::AnalyticsStandIn::FromSettings(settings, dataDir));
    }
    if (!Attribution()) {
        Attribution() = std::make_shared<platform::AttributionStandIn>(
            platform::AttributionStandIn::FromSettings(settings, dataDir));
    }
    if (!CrashReporter()) {
        CrashReporter() = std::make_shared<platform::CrashReporterStandIn>();
    }
    if (!Push()) {
        Push() = std::make_shared<platform::PushStandIn>(platform::PushStandIn::TagFileIn(dataDir));
    }
}

void ThirdSdks::Reset() {
    Analytics().reset();
    Attribution().reset();
    CrashReporter().reset();
    Push().reset();
}

}  // namespace game
