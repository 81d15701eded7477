#include "platform/desktop/DesktopServices.h"

#include "engine/Settings.h"

namespace platform {

DesktopServices DesktopServices::FromSettings(const engine::Settings& settings, const std::filesystem::path& dataDir) {
    DesktopServices services;
    services.analytics = std::make_shared<AnalyticsStandIn>(AnalyticsStandIn::FromSettings(settings, dataDir));
    services.attribution = std::make_shared<AttributionStandIn>(AttributionStandIn::FromSettings(settings, dataDir));
    services.crashReporter =
        std::make_shared<CrashReporterStandIn>(CrashReporterStandIn::FolderFromSettings(settings, dataDir));
    services.push = std::make_shared<PushStandIn>(PushStandIn::TagFileIn(dataDir));
    return services;
}

}  // namespace platform
