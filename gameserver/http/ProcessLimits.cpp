#include "gameserver/http/ProcessLimits.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <thread>

namespace gameserver::ProcessLimits {
namespace {

// An unlimited hard limit is refused for open files; the kernel's own
// ceiling (fs.nr_open) is at least this much on every current system.
constexpr rlim_t kCeiling = 1 << 20;

OpenFiles Read() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return {};
    return {static_cast<std::uint64_t>(limit.rlim_cur), static_cast<std::uint64_t>(limit.rlim_max)};
}

}  // namespace

OpenFiles RaiseOpenFiles() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return {};
    rlim_t wanted = limit.rlim_max == RLIM_INFINITY ? kCeiling : limit.rlim_max;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted)
        return Read();
    // Halve the step until the system takes it, in case the hard limit is
    // above what the kernel allows.
    for (rlim_t target = wanted; target > limit.rlim_cur; target = std::max(limit.rlim_cur, target / 2)) {
        rlimit raised = limit;
        raised.rlim_cur = target;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0)
            break;
    }
    return Read();
}

unsigned UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return static_cast<unsigned>(CPU_COUNT(&cores));
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace gameserver::ProcessLimits
