#include "gameserver/http/AccountLocks.h"

namespace gameserver {

std::unique_lock<std::mutex> AccountLocks::Lock(std::int64_t userId) {
    // Ids are handed out in sequence, so neighbours fall into different stripes.
    auto stripe = static_cast<std::size_t>(static_cast<std::uint64_t>(userId) % kStripes);
    return std::unique_lock<std::mutex>(stripes_[stripe]);
}

}  // namespace gameserver
