#pragma once

#include <filesystem>
#include <memory>

#include "platform/AnalyticsStandIn.h"
#include "platform/AttributionStandIn.h"
#include "platform/CrashReporterStandIn.h"
#include "platform/PushStandIn.h"

namespace engine {
class Settings;
}

namespace game {

// The services behind analytics, attribution, crash reports and push. The
// game reaches them only here; an empty slot means the service is absent and
// every call to it is skipped (and logged by the caller).
class ThirdSdks {
public:
    ThirdSdks() = delete;

    static std::shared_ptr<platform::AnalyticsStandIn>& Analytics();
    static std::shared_ptr<platform::AttributionStandIn>& Attribution();
    static std::shared_ptr<platform::CrashReporterStandIn>& CrashReporter();
    static std::shared_ptr<platform::PushStandIn>& Push();

    // Fills every empty slot with the desktop service, configured from the
    // settings, writing into dataDir (nothing is written when it is empty).
    static void UseDesktop(const engine::Settings& settings, const std::filesystem::path& dataDir);
    // Empties every slot (tests).
    static void Reset();
};

}  // namespace game
