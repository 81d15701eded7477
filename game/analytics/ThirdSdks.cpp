/*
 * Holds one shared set of service pointers that callers fetch at each use. The getters return
 * references into that set, so Use and Reset also change what an already held reference shows.
 */
#include "game/analytics/ThirdSdks.h"

#include <utility>

namespace game {

ThirdSdks::Services& ThirdSdks::Slots() {
    // Built on first call, so it is ready even when used during static initialization.
    static Services slots;
    return slots;
}

const std::shared_ptr<platform::Analytics>& ThirdSdks::Analytics() { return Slots().analytics; }

const std::shared_ptr<platform::Attribution>& ThirdSdks::Attribution() { return Slots().attribution; }

const std::shared_ptr<platform::CrashReporter>& ThirdSdks::CrashReporter() { return Slots().crashReporter; }

const std::shared_ptr<platform::Push>& ThirdSdks::Push() { return Slots().push; }

void ThirdSdks::Use(Services services) { Slots() = std::move(services); }

void ThirdSdks::Reset() { Slots() = {}; }

}  // namespace game
