/*
 * Gives Unix seconds as a base reading plus an offset; both sources are asked again at each Now,
 * so a change in either shows at once.
 */
#include "gameserver/Clock.h"

#include <chrono>

namespace gameserver {

ServerClock::ServerClock(Source source, Source offset)
    : source_(std::move(source)), offset_(std::move(offset)) {}

std::int64_t ServerClock::Now() const {
    std::int64_t base = source_ ? source_() : SystemNow();
    return base + Offset();
}

std::int64_t ServerClock::SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace gameserver
