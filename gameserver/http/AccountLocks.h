#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace gameserver {

// Serializes the state changes of one account inside this server process.
// A change is decided on a snapshot and applied only over the account
// version it read, so two changes of one account at once would make one of
// them run again; under many at once, one could keep losing. Holding the
// account's lock from before its snapshot until its write has committed lets
// them take turns instead, while changes of other accounts go on in parallel.
// Conflicts with other processes on the same database stay possible and are
// still caught by the version check.
class AccountLocks {
public:
    // Held for one change of the account; the accounts of one stripe share it.
    std::unique_lock<std::mutex> Lock(std::int64_t userId);

private:
    static constexpr std::size_t kStripes = 1024;
    std::array<std::mutex, kStripes> stripes_;
};

}  // namespace gameserver
