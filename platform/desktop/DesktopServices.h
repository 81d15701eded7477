#pragma once

#include <filesystem>
#include <memory>

#include "platform/desktop/AnalyticsStandIn.h"
#include "platform/desktop/AttributionStandIn.h"
#include "platform/desktop/CrashReporterStandIn.h"
#include "platform/desktop/PushStandIn.h"

namespace engine {
class Settings;
}

namespace platform {

// The desktop stand-ins of the analytics, attribution, crash-report and push
// services, built together the way the app runs them: configured from the
// settings, their files in the data folder, time from the running engine's clocks.
struct DesktopServices {
    std::shared_ptr<AnalyticsStandIn> analytics;
    std::shared_ptr<AttributionStandIn> attribution;
    std::shared_ptr<CrashReporterStandIn> crashReporter;
    std::shared_ptr<PushStandIn> push;

    // Settings read: each stand-in's FromSettings (and "crash.dir"). An empty
    // dataDir writes no event, id or tag file.
    static DesktopServices FromSettings(const engine::Settings& settings, const std::filesystem::path& dataDir);
};

}  // namespace platform
