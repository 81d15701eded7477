#pragma once

#include <memory>

#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/CrashReporter.h"
#include "platform/Push.h"

namespace game {

// The services behind analytics, attribution, crash reports and push. The
// game reaches them only here; the app hands them in (Use) before
// InstallAnalytics. An empty slot means the service is absent and every call
// to it is skipped (and logged by the caller).
class ThirdSdks {
public:
    struct Services {
        std::shared_ptr<platform::Analytics> analytics;
        std::shared_ptr<platform::Attribution> attribution;
        std::shared_ptr<platform::CrashReporter> crashReporter;
        std::shared_ptr<platform::Push> push;
    };

    ThirdSdks() = delete;

    static const std::shared_ptr<platform::Analytics>& Analytics();
    static const std::shared_ptr<platform::Attribution>& Attribution();
    static const std::shared_ptr<platform::CrashReporter>& CrashReporter();
    static const std::shared_ptr<platform::Push>& Push();

    // Replaces every slot; a service left empty is absent.
    static void Use(Services services);
    // Empties every slot (tests).
    static void Reset();

private:
    static Services& Slots();
};

}  // namespace game
